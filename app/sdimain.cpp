/*
 * Builds the main window, which starts locked: menus disabled, the button bar and background
 * hidden, and only a password field showing. ReadAccessPassword and then ApplyCommandLine must run
 * after construction. Typing the stored password unlocks the window, after loading any examination
 * file named on the command line. Once unlocked, menu items and buttons open the shared windows
 * from forms() modally, and every close of the window is turned into the exit confirmation.
 */
#include "app/sdimain.h"

#include "app/about.h"
#include "app/kilep.h"
#include "examination/changes.h"
#include "examination/examination_record.h"
#include "examination/nyit.h"
#include "examination/save_load.h"
#include "examination/save_question.h"
#include "questionnaire/vizsgal.h"
#include "reports/ered.h"
#include "runtime/command_line.h"
#include "runtime/cp1250.h"
#include "runtime/help_file.h"
#include "runtime/password_file.h"
#include "runtime/paths.h"
#include "runtime/report.h"
#include "runtime/whole_file.h"
#include "subject/szem_ad.h"
#include "tools/archive/profile_report.h"
#include "ui/fmxutils.h"
#include "ui/forms.h"
#include "ui/hatter.h"
#include "ui/help.h"
#include "ui/look.h"
#include "ui/pictures.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A picture in a raised frame, like a push button; not flat.
QToolButton* SpeedButton(QWidget* panel, const char* name, int left, QStyle::StandardPixmap icon,
                         const QString& tooltip)
{
    auto* button = new QToolButton(panel);
    button->setObjectName(QLatin1String(name));
    // Each button sits at its given x, 2 pixels from the top, 25 pixels square, inside the
    // 30-pixel panel.
    button->setGeometry(left, 2, 25, 25);
    button->setIcon(StandardIcon(icon));
    button->setToolTip(tooltip);
    return button;
}

}

TSDIAppForm::TSDIAppForm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("SDIAppForm"));
    setWindowTitle(QStringLiteral("Meridon \"Vortaka-féle érdeklődési kérdőív\""));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(client);

    CreateMenus();
    CreateSpeedPanel();
    // The background label fills the layout below the button bar. It stays hidden and empty until
    // unlock.
    Panel1 = new QLabel(client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setScaledContents(true);
    Panel1->setMinimumSize(1, 1);
    Panel1->hide();
    layout->addWidget(SpeedPanel);
    layout->addWidget(Panel1, 1);
    // The password panel is not added to the layout. It keeps its fixed place at (5, 36) and is
    // raised above the layout's widgets.
    CreatePasswordPanel();
    // Maximised also where no window manager maximises it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
}

void TSDIAppForm::CreateMenus()
{
    FileMenu = menuBar()->addMenu(QStringLiteral("&Fájlműveletek"));
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    FileMenu->addAction(QStringLiteral("Új &vizsgálat"), this, &TSDIAppForm::jvizsglat1Click)
        ->setObjectName(QStringLiteral("jvizsglat1"));
    FileMenu->addSeparator();
    FileMenu->addAction(QStringLiteral("&Betolt"), this, &TSDIAppForm::OpenItemClick)
        ->setObjectName(QStringLiteral("OpenItem"));
    FileMenu->addSeparator();
    FileMenu->addAction(QStringLiteral("&Ment..."), this, &TSDIAppForm::SaveItemClick)
        ->setObjectName(QStringLiteral("SaveItem"));
    FileMenu->addSeparator();
    FileMenu->addAction(QStringLiteral("Nyomtat-olvas (internet böngészővel)"), this,
                        &TSDIAppForm::Nyomtatolvas1Click)
        ->setObjectName(QStringLiteral("Nyomtatolvas1"));
    FileMenu->addAction(QStringLiteral("Profil és érvényesség (böngészővel)"), this, &TSDIAppForm::Profil1Click)
        ->setObjectName(QStringLiteral("Profil1"));
    FileMenu->addSeparator();
    QAction* exitItem = FileMenu->addAction(QStringLiteral("&Kilép"), this, &TSDIAppForm::ExitItemClick);
    exitItem->setObjectName(QStringLiteral("ExitItem"));
    exitItem->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    // Alt+X reaches the close query while the menus are still disabled.
    addAction(exitItem);

    Vizsglat1 = menuBar()->addMenu(QStringLiteral("Vizsgálat"));
    Vizsglat1->setObjectName(QStringLiteral("Vizsglat1"));
    Vizsglat1->addAction(QStringLiteral("Szem. adatok"), this, &TSDIAppForm::Szemadatok1Click)
        ->setObjectName(QStringLiteral("Szemadatok1"));
    Vizsglat1->addSeparator();
    Vizsglat1->addAction(QStringLiteral("instrukció a VSZ-nek"), this, &TSDIAppForm::N4Click)
        ->setObjectName(QStringLiteral("N4"));
    Vizsglat1->addSeparator();
    Vizsglat1->addAction(QStringLiteral("Kérdőív"), this, &TSDIAppForm::Krdv1Click)
        ->setObjectName(QStringLiteral("Krdv1"));
    Vizsglat1->addSeparator();
    Vizsglat1->addAction(QStringLiteral("Eredmények"), this, &TSDIAppForm::Eredmnyek1Click)
        ->setObjectName(QStringLiteral("Eredmnyek1"));

    Help1 = menuBar()->addMenu(QStringLiteral("&Súgó"));
    Help1->setObjectName(QStringLiteral("Help1"));
    Help1->addAction(QStringLiteral("&Programinfó"), this, &TSDIAppForm::About1Click)
        ->setObjectName(QStringLiteral("About1"));

    // All three menus start disabled, and only Unlock enables them.
    for (QMenu* menu : {FileMenu, Vizsglat1, Help1})
        menu->menuAction()->setEnabled(false);
}

void TSDIAppForm::CreateSpeedPanel()
{
    SpeedPanel = new QWidget(centralWidget());
    SpeedPanel->setObjectName(QStringLiteral("SpeedPanel"));
    SpeedPanel->setFixedHeight(30);
    NewBtn = SpeedButton(SpeedPanel, "NewBtn", 0, QStyle::SP_FileIcon, QStringLiteral("Új vizsgálat"));
    OpenBtn = SpeedButton(SpeedPanel, "OpenBtn", 32, QStyle::SP_DialogOpenButton,
                          QStringLiteral("Megnyit egy régi vizsgálati űrlapot"));
    SaveBtn = SpeedButton(SpeedPanel, "SaveBtn", 64, QStyle::SP_DialogSaveButton, QStringLiteral("Save"));
    // This button has no tooltip; it runs the document hand-off.
    SpeedButton1 = SpeedButton(SpeedPanel, "SpeedButton1", 100, QStyle::SP_FileDialogContentsView, QString());
    connect(NewBtn, &QToolButton::clicked, this, &TSDIAppForm::jvizsglat1Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TSDIAppForm::SpeedButton1Click);
    connect(OpenBtn, &QToolButton::clicked, this, &TSDIAppForm::OpenItemClick);
    connect(SaveBtn, &QToolButton::clicked, this, &TSDIAppForm::SaveItemClick);
    // Carries the document hand-off's text to the clipboard; never shown.
    Edit1 = new QLineEdit(SpeedPanel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->move(259, 2);
    Edit1->hide();
    SpeedPanel->hide();
}

void TSDIAppForm::CreatePasswordPanel()
{
    Panel2 = new QFrame(centralWidget());
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(5, 36, 164, 40);
    Panel2->setFrameShape(QFrame::Panel);
    Panel2->setFrameShadow(QFrame::Raised);
    Panel2->setAutoFillBackground(true);
    QPalette cream = Panel2->palette();
    cream.setColor(QPalette::Window, QColor(248, 247, 199));
    Panel2->setPalette(cream);

    auto* label = new QLabel(QStringLiteral("jelszó:"), Panel2);
    label->setObjectName(QStringLiteral("Label5"));
    label->move(10, 12);
    Edit2 = new QLineEdit(Panel2);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(56, 8, 96, 24);
    Edit2->setEchoMode(QLineEdit::Password);
    // Masks with character code 42, the asterisk, instead of the style's default mask character.
    Edit2->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    // Every keystroke compares the whole text, so the window unlocks as soon as the field holds
    // the password, with no Enter needed.
    connect(Edit2, &QLineEdit::textChanged, this, &TSDIAppForm::Edit2Change);
    Panel2->raise();
    Edit2->setFocus();
}

void TSDIAppForm::ReadAccessPassword()
{
    const Path file = paths::PasswordFile();
    // When the read fails the assignment never happens, so accessPassword_ stays empty and no
    // typed text can unlock the window.
    RunReported(FileTask::ReadPassword, file, [&] { accessPassword_ = ::ReadAccessPassword(file); });
}

void TSDIAppForm::ApplyCommandLine(const std::vector<std::string>& arguments)
{
    // Stored first, because Edit2Change later takes the examination file from these arguments.
    arguments_ = arguments;
    if (!accessPassword_)
        return;
    if (const auto password = CommandLinePassword(arguments))
        Edit2->setText(ArgumentText(*password));
}

bool TSDIAppForm::IsUnlocked() const
{
    // Locked and unlocked are told apart only by whether the password panel is hidden.
    return Panel2->isHidden();
}

void TSDIAppForm::Edit2Change()
{
    // The typed text is converted by ToCp1250 before it is compared with the stored bytes. A
    // partial or wrong text just returns and leaves the window locked.
    if (!accessPassword_ || ToCp1250(Edit2->text()) != *accessPassword_)
        return;
    // A file named on the command line that does not load keeps the window
    // locked; typing the password again tries it again.
    if (const auto file = CommandLineExaminationFile(arguments_); file && !LoadExamination(Path::FromArgument(*file)))
        return;
    // Reached only with the right password and either no file on the command line or a file that
    // loaded.
    Unlock();
}

void TSDIAppForm::Unlock()
{
    for (QMenu* menu : {FileMenu, Vizsglat1, Help1})
        menu->menuAction()->setEnabled(true);
    Panel2->hide();
    // Drawn only now: the locked window never shows it.
    Panel1->setPixmap(BackgroundPicture());
    Panel1->show();
    SpeedPanel->show();
}

void TSDIAppForm::jvizsglat1Click()
{
    // Asks first whether the examination on screen may be replaced. A refusal leaves everything as
    // it was.
    if (!MayReplaceExamination(this))
        return;
    ResetForNewExamination();
    forms().SzemAd->ClearForNewExamination();
    // Marked unchanged after the clearing, so the emptied form does not count as an edit. Only
    // then does the personal-data window open.
    MarkNewExaminationUnchanged();
    forms().SzemAd->exec();
}

void TSDIAppForm::Szemadatok1Click()
{
    forms().SzemAd->exec();
}

void TSDIAppForm::OpenItemClick()
{
    forms().NyitForm->exec();
}

void TSDIAppForm::SaveItemClick()
{
    SaveExamination();
}

void TSDIAppForm::Nyomtatolvas1Click()
{
    LaunchFile(Examination().ReportPath);
}

// The profile report of the examination on screen, beside its report, in
// the browser. Nothing saved or opened yet: no report to stand beside.
void TSDIAppForm::Profil1Click()
{
    const ExaminationRecord& record = Examination();
    if (record.ReportPath.empty())
        return;
    const Path path = ProfileReportPathFor(record.ReportPath);
    // The profile is written first and opened only when the writing succeeded. The code passed is
    // the one typed in the personal-data window now.
    if (RunReported([&] { WriteWholeFile(path, ProfileReportBytes(record, ToCp1250(forms().SzemAd->Edit4->text()))); }))
        LaunchFile(path);
}

void TSDIAppForm::ExitItemClick()
{
    // Goes through closeEvent, so this too only shows the exit confirmation.
    close();
}

void TSDIAppForm::N4Click()
{
    // HelpFilePath() returns a reference that is assigned here before the help window is shown.
    HelpFilePath() = paths::InstructionsHelp();
    forms().HelpAblak->ShowHelp();
}

void TSDIAppForm::Krdv1Click()
{
    // Maximised as it is shown: the state set on the hidden window would
    // create its window-system window at start-up.
    forms().HatterForm->showMaximized();
    // exec blocks until the questionnaire dialog closes.
    forms().vizsg->exec();
}

void TSDIAppForm::Eredmnyek1Click()
{
    forms().EredmenyLap->exec();
}

void TSDIAppForm::About1Click()
{
    forms().AboutBox->exec();
}

// The document hand-off: the word processor's template finds the document's
// path on the clipboard.
void TSDIAppForm::SpeedButton1Click()
{
    // The code as it stands in the personal-data window, not the record's copy.
    Edit1->setText(paths::DocDir().shown() + forms().SzemAd->Edit4->text() + QStringLiteral(".doc"));
    // For a code K12, the text is the document folder's shown path followed directly by K12.doc.
    // Selecting it in full makes copy put the whole path on the clipboard.
    Edit1->selectAll();
    Edit1->copy();
    // The template is launched only after the clipboard holds the path.
    LaunchFile(paths::DocumentTemplate());
}

void TSDIAppForm::closeEvent(QCloseEvent* event)
{
    FormCloseQuery(event);
}

void TSDIAppForm::FormCloseQuery(QCloseEvent* event)
{
    // The close is always ignored. The window ends only through the end action the confirmation
    // calls, so Alt+X, the menu item and the title bar all lead to the same dialog.
    event->ignore();
    forms().KilepForm->exec();
}
