/*
 * Tests of the program's first start, driven through its modal windows: with no installation,
 * FirstStart asks for an access password twice in the "ElsoInditas" window, lays out the
 * installation and names its folder in the "TelepitesKesz" box. Refused passwords are asked for
 * again in the same window, and cancelling or an installation folder that cannot be made ends the
 * program. An existing installation is left untouched, even when its password file is gone, which
 * keeps the program locked. Each test lists the windows it expects in a ModalDriver before calling
 * FirstStart, and checks the driver's failures afterwards.
 */
#include "app/elsoinditas.h"
#include "app/sdimain.h"
#include "app/startup.h"
#include "gui_test.h"
#include "modal_driver.h"
#include "runtime/cp1250.h"
#include "runtime/installation.h"
#include "runtime/password_file.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"
#include "ui/forms.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// Six characters with accented letters, within the nine the window allows; the tests expect it
// stored as its CP1250 bytes.
const QString kChosen = QStringLiteral("Őrző7é");

// Types as the keyboard does, accented letters included.
void Type(QWidget* edit, const QString& text)
{
    // Each character goes as the text of a key click with no key code, so letters that have no key
    // of their own arrive as typed text.
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

QLineEdit* Edit(QWidget* question, const char* name)
{
    return question->findChild<QLineEdit*>(QLatin1String(name));
}

// Fills the password and its repetition, then presses OK; the window itself decides whether it
// closes.
void Answer(QWidget* question, const QString& first, const QString& second)
{
    Type(Edit(question, "Edit1"), first);
    Type(Edit(question, "Edit2"), second);
    ClickButton(question, "OKButton");
}

// Every file below a folder with its bytes.
QMap<QString, QByteArray> Files(const QString& folder)
{
    // Keyed by full path, so two snapshots of the same folder compare file by file, contents
    // included.
    QMap<QString, QByteArray> files;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        file.open(QIODevice::ReadOnly);
        files.insert(file.fileName(), file.readAll());
    }
    return files;
}

class FirstStartTest : public GuiTest {
protected:
    // Cleaned so that appending a "/..." segment yields exactly one separator between the parts.
    QString dataFolder() const { return QDir::cleanPath(QString::fromStdString(dataPath(""))); }

    // Start-up after the first-start step, as the program goes on.
    void startProgram()
    {
        CreateForms();
        forms().SDIAppForm->show();
    }

    // Cleared first so that earlier typing does not prefix the new text; unlocking is read right
    // after typing, with no button pressed.
    bool unlocksWith(const QString& typed)
    {
        auto* gate = forms().SDIAppForm->findChild<QLineEdit*>(QStringLiteral("Edit2"));
        gate->clear();
        Type(gate, typed);
        return forms().SDIAppForm->IsUnlocked();
    }
};

TEST_F(FirstStartTest, WithoutAnInstallationAsksForThePasswordAndLaysOutTheInstallationWithIt)
{
    ModalDriver driver;
    QString title, cancel, where;
    bool masked = false;
    driver.expect(QStringLiteral("ElsoInditas"), [&](QWidget* question) {
        title = question->windowTitle();
        // Both fields must hide what is typed.
        masked = Edit(question, "Edit1")->echoMode() == QLineEdit::Password &&
                 Edit(question, "Edit2")->echoMode() == QLineEdit::Password;
        cancel = question->findChild<QPushButton*>(QStringLiteral("CancelButton"))->text();
        Answer(question, kChosen, kChosen);
    });
    driver.expect(QStringLiteral("TelepitesKesz"), [&](QWidget* box) {
        where = static_cast<QMessageBox*>(box)->text();
        static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    EXPECT_TRUE(FirstStart());
    EXPECT_TRUE(driver.failures().isEmpty()) << driver.failures().join(", ").toStdString();
    EXPECT_EQ(title, QStringLiteral("Vortaka – első indítás"));
    EXPECT_TRUE(masked);
    EXPECT_EQ(cancel, QStringLiteral("Mégse"));
    // The box shows the path in the platform's own separators, so the expected folder is converted
    // the same way.
    EXPECT_TRUE(where.contains(QDir::toNativeSeparators(dataFolder() + QStringLiteral("/meridon/pulmar/"))))
        << where.toStdString();

    EXPECT_EQ(ReadAccessPassword(paths::PasswordFile()), ToCp1250(kChosen));
    // The side files laid out with the installation, each checked to exist.
    for (const Path& file : {paths::InstructionsHelp(), paths::PersonalDataHelp(), paths::ExaminersList(),
                                    paths::EducationList(), paths::HeaderPicture()})
        EXPECT_TRUE(FileExists(file)) << Bytes(file);
    EXPECT_TRUE(QFileInfo(paths::ArchiveDir().shown()).isDir());

    startProgram();
    // The demo password no longer opens the program once one has been chosen.
    EXPECT_FALSE(unlocksWith(QStringLiteral("vortaka")));
    EXPECT_TRUE(unlocksWith(kChosen));
    EXPECT_TRUE(errors.empty());
}

TEST_F(FirstStartTest, APasswordNotTypedTheSameOrNotHoldableIsAskedForAgain)
{
    const struct {
        QString first, second, reason;
    } cases[] = {
        {QStringLiteral("titok1"), QStringLiteral("titok2"), QStringLiteral("A két jelszó nem egyezik.")},
        {QStringLiteral("titok1"), QString(), QStringLiteral("A két jelszó nem egyezik.")},
        {QString(), QString(), QStringLiteral("A jelszó nem lehet üres.")},
        {QStringLiteral("tízbetűs12"), QStringLiteral("tízbetűs12"), QStringLiteral("A jelszó legfeljebb 9 karakter lehet.")},
        {QStringLiteral("señor"), QStringLiteral("señor"), QStringLiteral("A jelszó 3. karaktere nem lehet benne")},
    };
    ModalDriver driver;
    QStringList problems;
    driver.expect(QStringLiteral("ElsoInditas"), [&](QWidget* question) {
        // All cases go through one showing of the window, each refusal leaving it open for the
        // next try.
        for (const auto& c : cases) {
            Answer(question, c.first, c.second);
            const auto* reason = question->findChild<QLabel*>(QStringLiteral("Hiba"));
            // A refusal must keep the window up, show the expected reason and empty both fields.
            if (!question->isVisible() || !reason->isVisible() || !reason->text().startsWith(c.reason) ||
                !Edit(question, "Edit1")->text().isEmpty() || !Edit(question, "Edit2")->text().isEmpty())
                problems << c.first + QLatin1Char('/') + c.second + QStringLiteral(": ") + reason->text();
            // Once the window has closed, typing into it would act on nothing, so the loop stops
            // and the problem is already recorded.
            if (!question->isVisible())
                return;
        }
        // A valid answer at the end lets FirstStart finish and write the password.
        Answer(question, kChosen, kChosen);
    });
    driver.expect(QStringLiteral("TelepitesKesz"), [](QWidget* box) { static_cast<QMessageBox*>(box)->accept(); });
    EXPECT_TRUE(FirstStart());
    EXPECT_TRUE(driver.failures().isEmpty()) << driver.failures().join(", ").toStdString();
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(ReadAccessPassword(paths::PasswordFile()), ToCp1250(kChosen));
}

TEST_F(FirstStartTest, CancellingEndsTheProgramAndCreatesNothing)
{
    const struct {
        const char* name;
        std::function<void(QWidget*)> cancel;
    } ways[] = {
        {"Mégse", [](QWidget* question) { ClickButton(question, "CancelButton"); }},
        {"Esc", [](QWidget* question) { QTest::keyClick(Edit(question, "Edit1"), Qt::Key_Escape); }},
        {"after a refusal", [](QWidget* question) {
             // A mismatch is refused first, so cancelling is tried from the window's error state.
             Answer(question, QStringLiteral("a"), QStringLiteral("b"));
             ClickButton(question, "CancelButton");
         }},
    };
    for (const auto& way : ways) {
        ModalDriver driver;
        driver.expect(QStringLiteral("ElsoInditas"), [&](QWidget* question) {
            // The fields hold a valid password when cancelling, so nothing may be saved from them.
            Type(Edit(question, "Edit1"), kChosen);
            Type(Edit(question, "Edit2"), kChosen);
            way.cancel(question);
        });
        EXPECT_FALSE(FirstStart()) << way.name;
        EXPECT_TRUE(driver.failures().isEmpty()) << way.name << ": " << driver.failures().join(", ").toStdString();
        // Nothing at all is created, not even an empty folder.
        EXPECT_TRUE(QDir(dataFolder()).isEmpty()) << way.name;
    }
}

TEST_F(FirstStartTest, AnInstallationThatCannotBeLaidOutIsReportedAndTheProgramEnds)
{
    // A plain file takes the name of the installation's top folder, so the folder cannot be
    // created.
    writeDataFile("meridon", "a file where the installation's folder would be");
    ModalDriver driver;
    driver.expect(QStringLiteral("ElsoInditas"), [](QWidget* question) { Answer(question, kChosen, kChosen); });
    EXPECT_FALSE(FirstStart());
    EXPECT_TRUE(driver.failures().isEmpty()) << driver.failures().join(", ").toStdString();
    EXPECT_EQ(errors, std::vector<std::string>{FailureMessage(FileTask::Install, Bytes(paths::InstallDir()),
                                                              "Cannot create file " + Bytes(paths::InstallDir()))});
}

TEST_F(FirstStartTest, WithAnInstallationNothingChanges)
{
    // The edited list and the deleted help file show that the first start neither rewrites nor
    // restores files of an existing installation.
    LayOutInstallation(QStringLiteral("titok"));
    SaveFileText(paths::ExaminersList(), Cp1250("Saját Név"));
    QFile::remove(paths::InstructionsHelp().shown());
    const QMap<QString, QByteArray> before = Files(dataFolder());

    // No window is expected here; any that opens is recorded as a failure.
    ModalDriver driver(500);
    EXPECT_TRUE(FirstStart());
    QTest::qWait(600);  // a question would be shown and recorded within this time
    EXPECT_TRUE(driver.failures().isEmpty()) << driver.failures().join(", ").toStdString();
    EXPECT_EQ(Files(dataFolder()), before);
}

// No installed program opens with a password it was not given: an
// installation whose password file is gone stays locked, the demo password
// and the empty text included.
TEST_F(FirstStartTest, AnInstallationWithoutItsPasswordFileStaysLocked)
{
    LayOutInstallation(QStringLiteral("titok"));
    QFile::remove(paths::PasswordFile().shown());

    ModalDriver driver(500);
    EXPECT_TRUE(FirstStart());
    EXPECT_TRUE(driver.failures().isEmpty()) << driver.failures().join(", ").toStdString();
    // The first start does not recreate the lost password file.
    EXPECT_FALSE(FileExists(paths::PasswordFile()));

    startProgram();
    // Reading the missing password file at start-up is reported once.
    EXPECT_EQ(errors,
              std::vector<std::string>{FailureMessage(FileTask::ReadPassword, paths::PasswordFile(), "File not found")});
    EXPECT_FALSE(unlocksWith(QStringLiteral("vortaka")));
    EXPECT_FALSE(unlocksWith(QStringLiteral("titok")));
    // The empty text does not unlock either.
    EXPECT_FALSE(unlocksWith(QString()));
}

}
