#pragma once
#include <QMainWindow>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

// The main window. It starts locked: only the password box is usable and the
// three menus are disabled. The access password unlocks it for good. Closing
// it in any way asks the exit confirmation instead.
class TSDIAppForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TSDIAppForm(QWidget* parent = nullptr);

    // Start-up: reads the access password from the password file. When the
    // file is missing or unreadable the failure is reported and the gate stays
    // closed for the whole run.
    void ReadAccessPassword();
    // Start-up: the command line's arguments, and the password among them
    // typed into the password box.
    void ApplyCommandLine(const std::vector<std::string>& arguments);

    bool IsUnlocked() const;

public slots:
    void jvizsglat1Click();
    void Szemadatok1Click();
    void OpenItemClick();
    void SaveItemClick();
    void Nyomtatolvas1Click();
    void Profil1Click();
    void ExitItemClick();
    void N4Click();
    void Krdv1Click();
    void Eredmnyek1Click();
    void About1Click();
    void SpeedButton1Click();
    void Edit2Change();

protected:
    // Every close of the window runs the close query.
    void closeEvent(QCloseEvent* event) override;

private:
    // The close query: every close is refused and the exit confirmation shown.
    void FormCloseQuery(QCloseEvent* event);
    void CreateMenus();
    void CreateSpeedPanel();
    void CreatePasswordPanel();
    void Unlock();

    std::optional<std::string> accessPassword_;  // none: the gate never opens
    std::vector<std::string> arguments_;

    QMenu* FileMenu;
    QMenu* Vizsglat1;
    QMenu* Help1;
    QWidget* SpeedPanel;
    QToolButton* NewBtn;
    QToolButton* OpenBtn;
    QToolButton* SaveBtn;
    QToolButton* SpeedButton1;
    QLineEdit* Edit1;
    QLabel* Panel1;
    QFrame* Panel2;
    QLineEdit* Edit2;
};
