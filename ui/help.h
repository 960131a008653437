#pragma once
// The help window: a help file in an editable memo, above the other windows
// and usable beside whatever modal window is open. It always shows the file
// of the help file path and writes the text back when it was edited.
#include <QWidget>
#include <string>

class QPlainTextEdit;
class QWindow;

class THelpAblak : public QWidget {
    Q_OBJECT
public:
    explicit THelpAblak(QWidget* parent = nullptr);

    // Shows the file of the help file path (set it first) and returns at once.
    void ShowHelp();
    // The close of the answer and personal-data windows: the help window's
    // own close runs whether it is shown or not. False when an edited text
    // could not be written; the window then stays as it was.
    bool CloseHelp();

    QPlainTextEdit* Memo1 = nullptr;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormActivate();
    // Writes an edited text; false when it could not be written.
    bool FormClose();
    // A modal window has opened: the help window stays usable and above it.
    void StayBeside(QWindow* modal);
    void Report(const std::string& message);

    bool reporting_ = false;
    // Deactivated by the program's own error message: coming back from it is
    // no new activation, so the text that could not be written stays.
    bool awayForOwnMessage_ = false;
};
