#pragma once
// The list editor: one window for both reference lists. The list selector
// (subject/list_files.h) tells it which list to show and write back. The
// file is written at the close only when the examiner has typed something.
#include <QDialog>

class QPlainTextEdit;

class TVV_lista : public QDialog {
    Q_OBJECT
public:
    explicit TVV_lista(QWidget* parent = nullptr);

    // Every close ends here; when writing the list fails the window stays open
    // with the text, so the edit is not lost.
    void done(int result) override;
    // Esc and the window system's close requests: only "Kész" closes.
    void reject() override {}

public slots:
    void FormActivate();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // False when the list could not be written.
    bool FormClose();

    QPlainTextEdit* Memo1;
    // Any typing, deletion or pasting since the showing; undo does not clear it.
    bool modified_ = false;
};
