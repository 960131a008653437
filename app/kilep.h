#pragma once
#include <QDialog>
#include <functional>

class QPushButton;

// How the program ends: the event loops stop and the process ends. Tests put
// a recorder in its place and returns the one it replaces.
using ApplicationEnd = std::function<void()>;
ApplicationEnd SetApplicationEnd(ApplicationEnd end);

// "Nem tévedés?": the only way out of the program. Every close of the main
// window shows it.
class TKilepForm : public QDialog {
    Q_OBJECT
public:
    explicit TKilepForm(QWidget* parent = nullptr);

public slots:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

protected:
    // No button is bound to Esc.
    void reject() override {}
    void showEvent(QShowEvent* event) override;

private:
    // Every opening: "igen . . . mentés után" has the focus, so Enter saves and ends.
    void FormShow();
    void EndApplication();

    QPushButton* BitBtn1 = nullptr;
};
