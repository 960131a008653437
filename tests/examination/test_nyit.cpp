/*
 * GUI tests of the open window and of opening a file from the command line. SetUp writes a
 * password file and the report folder, start creates and shows the forms, and unlock types the
 * password. A ModalDriver queues the expected modal windows by object name with handlers that act
 * inside them: OpenItemClick shows NyitForm, and a file that loads then shows SzemAd and
 * EredmenyLap, which expectLoadWindows closes. The tests check which files are listed, the
 * preview, how the button follows the selection, folder changes and error messages. They also
 * check the password pair on the command line and an unfinished examination that continues and
 * saves whole.
 */
#include "examination/nyit.h"

#include "app/sdimain.h"
#include "app/startup.h"
#include "examination/changes.h"
#include "examination/examination_file.h"
#include "examination/examination_record.h"
#include "examination/save_dialog.h"
#include "examination/save_load.h"
#include "gui_test.h"
#include "modal_driver.h"
#include "questionnaire/answer_line.h"
#include "questionnaire/item_rule.h"
#include "questionnaire/statement_bank.h"
#include "runtime/cp1250.h"
#include "runtime/textfile.h"
#include "sample_subject.h"
#include "ui/forms.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

const std::string kPassword = "abc";
const QString kNameAndBirth = QStringLiteral("Kovács Éva, 1990.01.02");

// The line a subject records by choosing a position of an item.
std::string AnswerLine(int item, Position position)
{
    // The four area codes shown for the item are read from the statement bank in Left to Right
    // order, and the chosen position picks the answer codes, as the answer window builds the line.
    const auto entries = ItemEntries(*ItemBase(static_cast<std::uint8_t>(item)));
    std::array<std::string, 4> codes;
    for (int p = Left; p <= Right; ++p)
        codes[p] = BankEntry(entries[p]).areaCode;
    return BuildAnswerLine(item, ChoiceCodes(codes, position));
}

// The subject of the saved examinations: always the arrow of (item mod 4).
Position Choice(int item)
{
    // Item 80 gives 0, which kArrowKeys maps to the left arrow.
    return static_cast<Position>(item % 4);
}

const int kArrowKeys[] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_Right};  // by Position

// A saved examination: female, "g", answered up to (not including) `next`.
ExaminationRecord SavedExamination(int next)
{
    ExaminationRecord record;
    record.CurrentItem = static_cast<std::uint8_t>(next);
    SetSampleSubject(record);
    // SavedExamination(3) holds answers to items 1 and 2; the limit at kItemCount lets kItemCount
    // + 1 mean every item answered.
    for (int item = 1; item < next && item <= kItemCount; ++item)
        record.Answers.append(AnswerLine(item, Choice(item)));
    record.Opinion = {Cp1250("Műszaki érdeklődés.")};
    return record;
}

class NyitTest : public GuiTest {
protected:
    static void SetUpTestSuite() { LoadStatementBank(); }

    void SetUp() override
    {
        GuiTest::SetUp();
        std::string passwordFile;
        // Nineteen filler lines; the twentieth holds twenty digits, the password length and the
        // password.
        for (int i = 1; i < 20; ++i)
            passwordFile += "line\r\n";
        writeDataFile("meridon/pulmar/standard.dat",
                      passwordFile + "01234567890123456789" + std::to_string(kPassword.size()) + kPassword + "\r\n");
        // The report folder exists before any load, since a successful load uses it.
        QDir().mkpath(QString::fromStdString(dataPath("meridon/pulmar/html")));
    }

    void start(const std::vector<std::string>& arguments = {})
    {
        CreateForms(arguments);
        forms().SDIAppForm->show();
        // Kept so tests can check that a cancelled or failed open leaves the main caption as it
        // was.
        captionsBefore = forms().SDIAppForm->windowTitle();
    }

    // Setting the text alone is enough for the window to check the password, as the retry test
    // relies on.
    void unlock() { passwordBox()->setText(QString::fromStdString(kPassword)); }
    QLineEdit* passwordBox() { return forms().SDIAppForm->findChild<QLineEdit*>(QStringLiteral("Edit2")); }

    std::string archived(const std::string& name, const ExaminationRecord& record)
    {
        writeDataFile("meridon/pulmar/archivum/" + name, ExaminationFileBytes(record));
        return archivePath(name);
    }
    std::string archivePath(const std::string& name) const { return dataPath("meridon/pulmar/archivum/" + name); }
    QString archiveDir() const { return QString::fromStdString(dataPath("meridon/pulmar/archivum")); }

    static TNyitForm* window() { return forms().NyitForm; }

    // Selects a file of the list by name, as a click on it does.
    static void select(const QString& name)
    {
        const auto found = window()->FileListBox1->findItems(name, Qt::MatchExactly);
        // The ASSERT only returns from this helper, but the failure is still recorded against the
        // test.
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        window()->FileListBox1->setCurrentItem(found.front());
    }

    // The load's two windows, closed as the examiner closes them.
    static void expectLoadWindows(ModalDriver& driver)
    {
        driver.expect(QStringLiteral("SzemAd"), [](QWidget* w) { ClickButton(w, "BitBtn1"); });
        driver.expect(QStringLiteral("EredmenyLap"), [](QWidget* w) { ClickButton(w, "BitBtn1"); });
    }

    void openWindow(ModalDriver& driver)
    {
        // OpenItemClick runs the modal loop, and the driver's handlers act inside it; any window
        // that did not match shows up in failures.
        forms().SDIAppForm->OpenItemClick();
        EXPECT_EQ(driver.failures(), QStringList());
    }

    QString captionsBefore;
};

TEST_F(NyitTest, OpensInTheArchiveListingOnlyExaminationFilesAndPreviewsTheSelectedOne)
{
    const std::string path = archived("kovacs.plr", SavedExamination(3));
    archived("Árvai.plr", SavedExamination(1));
    writeDataFile("meridon/pulmar/archivum/notes.txt", "x");
    // OLD.PLR is listed despite its upper-case suffix and being no valid examination; notes.txt
    // and the 2023 folder are not.
    writeDataFile("meridon/pulmar/archivum/OLD.PLR", "1\r\n");
    QDir().mkpath(archiveDir() + QStringLiteral("/2023"));
    start();
    unlock();

    ModalDriver driver;
    QStringList files;
    QString caption, preview, folderShown;
    bool enabledBeforeSelection = false;
    driver.expect(QStringLiteral("NyitForm"), [&](QWidget*) {
        folderShown = window()->Directory();
        for (int row = 0; row < window()->FileListBox1->count(); ++row)
            files << window()->FileListBox1->item(row)->text();
        // The button is enabled before any selection; a click then only closes the window, as the
        // next test shows.
        enabledBeforeSelection = window()->Button1->isEnabled();
        select(QStringLiteral("kovacs.plr"));
        caption = window()->windowTitle();
        preview = window()->Memo1->toPlainText();
        window()->reject();
    });
    openWindow(driver);

    EXPECT_EQ(folderShown, archiveDir());
    // Upper-case OLD.PLR sorts after lower-case kovacs.plr, so the list is not in plain code-point
    // order.
    EXPECT_EQ(files, (QStringList{QStringLiteral("Árvai.plr"), QStringLiteral("kovacs.plr"), QStringLiteral("OLD.PLR")}));
    EXPECT_TRUE(enabledBeforeSelection);
    EXPECT_EQ(caption, QString::fromStdString(path));
    // The preview is the file decoded from CP1250 with CRLF turned into LF and the final newline
    // cut off.
    EXPECT_EQ(preview, FromCp1250(ExaminationFileBytes(SavedExamination(3))).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).chopped(1));
    EXPECT_TRUE(preview.contains(QStringLiteral("Kovács Éva\n1990.01.02")));
    EXPECT_TRUE(errors.empty());
}

// Names as an archive holds them: letters beyond code page 1250, two names
// one letter apart, and Latin-2 bytes from an old Windows machine. Each row
// previews and opens its own file; the Latin-2 one from the command line too.
TEST_F(NyitTest, EveryFileIsListedPreviewedAndOpenedUnderItsOwnName)
{
    const std::pair<const char*, const char*> files[] = {
        {"Søren Ștefan.plr", "S1"}, {"Såren Ștefan.plr", "S2"}, {"K\xF5szeg.plr", "K3"}};
    QDir().mkpath(archiveDir());
    for (const auto& [name, code] : files) {
        ExaminationRecord record = SavedExamination(3);
        record.SubjectCode = code;
        // By its bytes: Qt would spell the Latin-2 name as another file.
        std::ofstream(archivePath("") + name, std::ios::binary) << ExaminationFileBytes(record);
    }
    // The raw byte in the third name is not valid UTF-8 and is shown as U+FFFD, but that row must
    // still open the file with the real name.
    const QString latin2 = QStringLiteral("K\uFFFDszeg.plr");
    start();
    unlock();

    ModalDriver driver;
    QStringList shown, captions, previews;
    driver.expect(QStringLiteral("NyitForm"), [&](QWidget*) {
        for (int row = 0; row < window()->FileListBox1->count(); ++row)
            shown << window()->FileListBox1->item(row)->text();
        for (const QString& name : {QStringLiteral("Søren Ștefan.plr"), QStringLiteral("Såren Ștefan.plr"), latin2}) {
            select(name);
            captions << window()->windowTitle();
            previews << window()->Memo1->toPlainText().section(QLatin1Char('\n'), 1, 1);
        }
        // Opens the row selected last, the raw-byte one, so the loaded code K3 proves the real
        // file was read.
        window()->Button1Click();
    });
    expectLoadWindows(driver);
    openWindow(driver);

    const QString folder = archiveDir() + QLatin1Char('/');
    EXPECT_EQ(shown, (QStringList{latin2, QStringLiteral("Såren Ștefan.plr"), QStringLiteral("Søren Ștefan.plr")}));
    EXPECT_EQ(captions, (QStringList{folder + QStringLiteral("Søren Ștefan.plr"), folder + QStringLiteral("Såren Ștefan.plr"),
                                     folder + latin2}));
    EXPECT_EQ(previews, (QStringList{QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("K3")}));
    EXPECT_EQ(Examination().SubjectCode, "K3");
    EXPECT_EQ(forms().SDIAppForm->windowTitle(), folder + latin2);
    EXPECT_TRUE(errors.empty());
    DestroyForms();

    // Clearing the global record first means a code of K3 afterwards can only come from the
    // command-line load.
    Examination() = ExaminationRecord{};
    ModalDriver commandLine;
    expectLoadWindows(commandLine);
    start({archivePath("") + "K\xF5szeg.plr"});
    unlock();
    EXPECT_EQ(commandLine.failures(), QStringList());
    EXPECT_EQ(Examination().SubjectCode, "K3");
    EXPECT_TRUE(errors.empty());
    std::filesystem::remove(archivePath("") + "K\xF5szeg.plr");
}

TEST_F(NyitTest, ButtonBeforeAnySelectionClosesAndLoadsNothing)
{
    archived("kovacs.plr", SavedExamination(3));
    start();
    unlock();
    const std::string nameBefore = Examination().SubjectName;

    ModalDriver driver;
    // A real click with nothing selected; the subject name and the caption must stay as they were.
    driver.expect(QStringLiteral("NyitForm"), [](QWidget*) { QTest::mouseClick(window()->Button1, Qt::LeftButton); });
    openWindow(driver);

    EXPECT_FALSE(window()->isVisible());
    EXPECT_EQ(Examination().SubjectName, nameBefore);
    EXPECT_EQ(forms().SDIAppForm->windowTitle(), captionsBefore);
}

TEST_F(NyitTest, ButtonFollowsTheSelection)
{
    archived("kovacs.plr", SavedExamination(3));
    start();
    unlock();

    ModalDriver driver;
    std::vector<bool> enabled;
    driver.expect(QStringLiteral("NyitForm"), [&](QWidget*) {
        select(QStringLiteral("kovacs.plr"));
        enabled.push_back(window()->Button1->isEnabled());
        window()->FileListBox1->clearSelection();
        enabled.push_back(window()->Button1->isEnabled());
        window()->reject();
    });
    openWindow(driver);
    EXPECT_EQ(enabled, (std::vector<bool>{true, false}));
}

TEST_F(NyitTest, DoubleClickSelectsAndOpensAndTheCaptionBecomesThePath)
{
    const std::string path = archived("kovacs.plr", SavedExamination(3));
    start();
    unlock();

    ModalDriver driver;
    driver.expect(QStringLiteral("NyitForm"), [](QWidget*) {
        QListWidget* list = window()->FileListBox1;
        const QRect cell = list->visualItemRect(list->item(0));
        // The first click selects the row and the double click on the same point opens it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    });
    expectLoadWindows(driver);
    openWindow(driver);

    EXPECT_FALSE(window()->isVisible());
    EXPECT_EQ(forms().SDIAppForm->windowTitle(), QString::fromStdString(path));
    EXPECT_EQ(Examination().SubjectName, Cp1250("Kovács Éva"));
    // SavedExamination(3) holds two answers.
    EXPECT_EQ(Examination().Answers.size(), 2u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(NyitTest, ReopeningStartsAgainInTheArchiveAndWantsANewSelection)
{
    const std::string path = archived("kovacs.plr", SavedExamination(3));
    const QString elsewhere = QString::fromStdString(dataPath("meridon/pulmar/html"));
    writeDataFile("meridon/pulmar/html/other.plr", ExaminationFileBytes(SavedExamination(5)));
    start();
    unlock();
    const std::string nameBefore = Examination().SubjectName;

    ModalDriver driver;
    QStringList filesElsewhere;
    QString folderAgain, captionAgain, previewAgain;
    bool buttonAgain = true;
    driver.expect(QStringLiteral("NyitForm"), [&](QWidget*) {
        select(QStringLiteral("kovacs.plr"));
        // After moving to another folder the window is cancelled, to check what a second open
        // shows.
        window()->SetDirectory(elsewhere);
        for (int row = 0; row < window()->FileListBox1->count(); ++row)
            filesElsewhere << window()->FileListBox1->item(row)->text();
        window()->reject();
    });
    openWindow(driver);
    driver.expect(QStringLiteral("NyitForm"), [&](QWidget*) {
        folderAgain = window()->Directory();
        captionAgain = window()->windowTitle();
        previewAgain = window()->Memo1->toPlainText();
        // The file chosen last time is no choice this time.
        buttonAgain = window()->Button1->isEnabled() || !window()->FileListBox1->selectedItems().isEmpty();
        window()->reject();
    });
    openWindow(driver);

    EXPECT_EQ(filesElsewhere, QStringList{QStringLiteral("other.plr")});
    // Reopening returns to the archive folder, while the caption and preview still show the file
    // chosen last.
    EXPECT_EQ(folderAgain, archiveDir());
    EXPECT_EQ(captionAgain, QString::fromStdString(path));
    EXPECT_TRUE(previewAgain.contains(QStringLiteral("Kovács Éva")));
    EXPECT_FALSE(buttonAgain);
    EXPECT_EQ(Examination().SubjectName, nameBefore);
}

TEST_F(NyitTest, AFileInAnotherFolderOpensFromThePathShown)
{
    QDir().mkpath(archiveDir());
    const QString elsewhere = QString::fromStdString(dataPath("meridon/pulmar/html"));
    writeDataFile("meridon/pulmar/html/other.plr", ExaminationFileBytes(SavedExamination(5)));
    start();
    unlock();

    ModalDriver driver;
    driver.expect(QStringLiteral("NyitForm"), [&](QWidget*) {
        // Through the folder list, as a double click on the folder does.
        window()->SetDirectory(QString::fromStdString(dataPath("meridon/pulmar")));
        QTreeWidget* folders = window()->DirectoryListBox1;
        const auto html = folders->findItems(QStringLiteral("html"), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(html.size(), 1);
        emit folders->itemActivated(html.front(), 0);
        select(QStringLiteral("other.plr"));
        QTest::mouseClick(window()->Button1, Qt::LeftButton);
    });
    expectLoadWindows(driver);
    openWindow(driver);

    EXPECT_EQ(forms().SDIAppForm->windowTitle(), QString::fromStdString(dataPath("meridon/pulmar/html/other.plr")));
    // SavedExamination(5) holds answers to items 1 to 4.
    EXPECT_EQ(Examination().Answers.size(), 4u);
}

TEST_F(NyitTest, AMissingArchiveShowsItsNearestExistingParent)
{
    start();
    unlock();
    ModalDriver driver;
    QString folderShown;
    driver.expect(QStringLiteral("NyitForm"), [&](QWidget*) {
        folderShown = window()->Directory();
        window()->reject();
    });
    openWindow(driver);
    // The archive was never created, and SetUp created meridon/pulmar by writing the password
    // file, so that is the nearest existing parent.
    EXPECT_EQ(folderShown.toStdString(), dataPath("meridon/pulmar"));
    EXPECT_GT(window()->DriveComboBox1->count(), 0);
    EXPECT_FALSE(window()->DriveComboBox1->currentText().isEmpty());
}

TEST_F(NyitTest, AFileThatDoesNotLoadKeepsTheExaminationAndTheWindowOpenInItsFolder)
{
    // The first line "abc" has no digits, so the load fails with the numeric-input message.
    writeDataFile("meridon/pulmar/archivum/rossz.plr", "abc\r\n");
    start();
    unlock();
    Examination().Answers.append("1:te:ke,ga,ad");
    MarkExaminationUnchanged();  // as saved: no question before the open

    ModalDriver driver;
    bool stillOpen = false;
    QString folder;
    driver.expect(QStringLiteral("NyitForm"), [&](QWidget*) {
        select(QStringLiteral("rossz.plr"));
        QTest::mouseClick(window()->Button1, Qt::LeftButton);
        stillOpen = window()->isVisible();
        folder = window()->Directory();
        window()->reject();
    });
    openWindow(driver);

    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(folder, archiveDir());
    // One error is reported, built from the task, the file's path and the reader's message; the
    // window stays open in the archive folder.
    EXPECT_EQ(errors, std::vector<std::string>{FailureMessage(FileTask::ReadExamination, archivePath("rossz.plr"),
                                                              "Invalid numeric input")});
    EXPECT_EQ(Examination().Answers.size(), 1u);
    EXPECT_EQ(forms().SDIAppForm->windowTitle(), captionsBefore);
}

// A device or a pipe named ".plr" is no examination: the list leaves it out,
// so one click cannot read a device that never ends.
TEST_F(NyitTest, TheListShowsOnlyRegularFiles)
{
    archived("kovacs.plr", SavedExamination(3));
    // A link to a device is left out, while a link to a regular file stays listed, as link.plr.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), QString::fromStdString(archivePath("zero.plr"))));
    ASSERT_TRUE(QFile::link(QString::fromStdString(archivePath("kovacs.plr")), QString::fromStdString(archivePath("link.plr"))));
    ASSERT_EQ(::mkfifo(archivePath("pipe.plr").c_str(), 0600), 0);
    start();
    unlock();

    ModalDriver driver;
    QStringList files;
    driver.expect(QStringLiteral("NyitForm"), [&](QWidget*) {
        for (int row = 0; row < window()->FileListBox1->count(); ++row)
            files << window()->FileListBox1->item(row)->text();
        window()->reject();
    });
    openWindow(driver);
    EXPECT_EQ(files, (QStringList{QStringLiteral("kovacs.plr"), QStringLiteral("link.plr")}));
}

// The preview shows the first 64 KiB of a file, and says when there is more.
TEST_F(NyitTest, ThePreviewShowsAtMostTheFirst64KiBMarkedAsCut)
{
    const std::string line(99, 'x');
    std::string big;
    while (big.size() < 64 * 1024)
        big += line + "\r\n";  // 101 bytes a line: the cut falls inside a line
    writeDataFile("meridon/pulmar/archivum/nagy.plr", big);
    // Exactly 65536 bytes fits the limit, so no mark is added.
    writeDataFile("meridon/pulmar/archivum/pont.plr", big.substr(0, 64 * 1024));
    start();
    unlock();

    ModalDriver driver;
    QStringList bigPreview, exactPreview;
    driver.expect(QStringLiteral("NyitForm"), [&](QWidget*) {
        select(QStringLiteral("nagy.plr"));
        bigPreview = window()->Memo1->toPlainText().split(QLatin1Char('\n'));
        select(QStringLiteral("pont.plr"));
        exactPreview = window()->Memo1->toPlainText().split(QLatin1Char('\n'));
        window()->reject();
    });
    openWindow(driver);

    const QString cut = QStringLiteral("[... a fájl folytatódik: csak az első 64 KiB látszik ...]");
    ASSERT_GE(bigPreview.size(), 2);
    EXPECT_EQ(bigPreview.constLast(), cut);
    EXPECT_EQ(bigPreview.size(), 64 * 1024 / 101 + 2) << "the whole lines, the cut one, then the mark";
    EXPECT_EQ(bigPreview.at(bigPreview.size() - 2), QString(64 * 1024 % 101, QLatin1Char('x')));
    EXPECT_NE(exactPreview.constLast(), cut) << "a file of exactly 64 KiB is shown whole";
    EXPECT_TRUE(errors.empty());
}

// Named on the command line, a pipe does not block the start, and a device
// or a huge file is refused before it is read: the window stays locked.
TEST_F(NyitTest, ACommandLineFileThatIsNoRegularFileOrTooLargeIsRefused)
{
    QDir().mkpath(archiveDir());
    ASSERT_EQ(::mkfifo(archivePath("pipe.plr").c_str(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/urandom"), QString::fromStdString(archivePath("random.plr"))));
    writeDataFile("meridon/pulmar/archivum/huge.plr", "");
    // resize makes the file one byte over 16 MiB without writing its content.
    ASSERT_TRUE(QFile(QString::fromStdString(archivePath("huge.plr"))).resize(16 * 1024 * 1024 + 1));
    const std::pair<const char*, const char*> cases[] = {
        {"pipe.plr", ": not a regular file"}, {"random.plr", ": not a regular file"}, {"huge.plr", ": larger than 16 MiB"}};
    for (const auto& [name, why] : cases) {
        // Each case starts new forms with the file on the command line, then types the password,
        // which is when the open is tried.
        start({archivePath(name)});
        unlock();
        EXPECT_EQ(errors, std::vector<std::string>{FailureMessage(FileTask::ReadExamination, archivePath(name),
                                                                  "Cannot open file " + archivePath(name) + why)});
        EXPECT_FALSE(forms().SDIAppForm->IsUnlocked());
        errors.clear();
        DestroyForms();
    }
}

TEST_F(NyitTest, APreviewThatCannotBeReadIsReported)
{
    const std::string path = archived("eltunt.plr", SavedExamination(3));
    start();
    unlock();

    ModalDriver driver;
    QString preview = QStringLiteral("unset");
    driver.expect(QStringLiteral("NyitForm"), [&](QWidget*) {
        // The file disappears after the list was filled, so the preview read fails, is reported
        // under its own task, and leaves an empty preview.
        QFile::remove(QString::fromStdString(path));  // gone after the list was filled
        select(QStringLiteral("eltunt.plr"));
        preview = window()->Memo1->toPlainText();
        window()->reject();
    });
    openWindow(driver);

    EXPECT_EQ(errors, std::vector<std::string>{
                          FailureMessage(FileTask::PreviewExamination, path, "Cannot open file " + path)});
    EXPECT_EQ(preview, QString());
}

// The command line: the file opens once the password is accepted, before the
// window unlocks; a file that does not load keeps the window locked.
TEST_F(NyitTest, CommandLineForms)
{
    struct Case {
        const char* name;
        std::vector<std::string> arguments;  // "FILE" stands for the saved examination
        bool typePassword;
        bool opens;
        bool unlocked;
        std::vector<std::string> errors;
        QString passwordBox;
    };
    const std::string file = archived("kovacs.plr", SavedExamination(3));
    const std::string missing = archivePath("nincs.plr");
    // The pair "_ass=abc;" unlocks without typing and fills the password box, and a wrong pair
    // keeps the window locked and opens nothing. A key without "=" or three arguments open
    // nothing, while the typed password still unlocks. A missing file keeps the window locked even
    // though the pair is right.
    const Case cases[] = {
        {"one argument, typed password", {file}, true, true, true, {}, QStringLiteral("abc")},
        {"password pair", {"_ass=abc;", file}, false, true, true, {}, QStringLiteral("abc")},
        {"wrong password pair", {"_ass=abd;", file}, false, false, false, {}, QStringLiteral("abd")},
        {"key without =", {"_ass", file}, true, false, true, {}, QStringLiteral("abc")},
        {"three arguments", {file, file, file}, true, false, true, {}, QStringLiteral("abc")},
        {"missing file", {"_ass=abc;", missing}, false, false, false,
         {FailureMessage(FileTask::ReadExamination, missing, "File not found")}, QStringLiteral("abc")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        Examination() = ExaminationRecord{};
        ModalDriver driver;
        // The load windows are expected only when the file opens; allMet then checks that none of
        // them was left unshown.
        if (c.opens)
            expectLoadWindows(driver);
        start(c.arguments);
        if (c.typePassword)
            unlock();
        EXPECT_EQ(driver.failures(), QStringList());
        EXPECT_TRUE(driver.allMet());
        EXPECT_EQ(Examination().SubjectName == Cp1250("Kovács Éva"), c.opens);
        EXPECT_EQ(forms().SDIAppForm->IsUnlocked(), c.unlocked);
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(passwordBox()->text(), c.passwordBox);
        if (c.opens) {
            // After a command-line open the caption shows the subject's name and birth date, not
            // the path as after opening from the window.
            EXPECT_EQ(forms().SDIAppForm->windowTitle(), kNameAndBirth);
        }
        DestroyForms();
    }
}

TEST_F(NyitTest, CommandLineLoadShowsItsWindowsWhileTheMainWindowIsStillLocked)
{
    const std::string file = archived("kovacs.plr", SavedExamination(3));
    start({file});
    ModalDriver driver;
    bool lockedDuringLoad = false;
    driver.expect(QStringLiteral("SzemAd"), [&](QWidget* w) {
        // Records whether the main window was still locked while the first load window was shown.
        lockedDuringLoad = !forms().SDIAppForm->IsUnlocked();
        ClickButton(w, "BitBtn1");
    });
    driver.expect(QStringLiteral("EredmenyLap"), [](QWidget* w) { ClickButton(w, "BitBtn1"); });
    // Typing the password triggers the pending command-line open, so both load windows run inside
    // this call.
    unlock();
    EXPECT_EQ(driver.failures(), QStringList());
    EXPECT_TRUE(lockedDuringLoad);
    EXPECT_TRUE(forms().SDIAppForm->IsUnlocked());
}

TEST_F(NyitTest, AFailedCommandLineOpenIsTriedAgainWhenThePasswordIsTypedAgain)
{
    const std::string missing = archivePath("kovacs.plr");
    QDir().mkpath(archiveDir());
    start({"_ass=abc;", missing});
    ASSERT_EQ(errors, std::vector<std::string>{FailureMessage(FileTask::ReadExamination, missing, "File not found")});
    EXPECT_FALSE(forms().SDIAppForm->IsUnlocked());

    archived("kovacs.plr", SavedExamination(3));
    ModalDriver driver;
    expectLoadWindows(driver);
    // Typing a wrong password and then the right one again retries the file that was missing at
    // the start and exists now.
    passwordBox()->setText(QStringLiteral("ab"));
    passwordBox()->setText(QStringLiteral("abc"));

    EXPECT_EQ(driver.failures(), QStringList());
    EXPECT_TRUE(forms().SDIAppForm->IsUnlocked());
    EXPECT_EQ(Examination().SubjectName, Cp1250("Kovács Éva"));
}

// An examination saved at item 80 continues there and saves whole.
TEST_F(NyitTest, AnUnfinishedExaminationContinuesWhereItStopped)
{
    archived("felbe.plr", SavedExamination(80));
    start();
    unlock();
    ModalDriver driver;
    driver.expect(QStringLiteral("NyitForm"), [](QWidget*) {
        select(QStringLiteral("felbe.plr"));
        QTest::mouseClick(window()->Button1, Qt::LeftButton);
    });
    expectLoadWindows(driver);
    openWindow(driver);
    ASSERT_EQ(Examination().CurrentItem, 80);

    QString captionAtStart;
    driver.expect(QStringLiteral("vizsg"), [&](QWidget* w) {
        captionAtStart = w->windowTitle();
        for (int item = 80; item <= kItemCount; ++item) {
            // Each item gets a press and a release of the arrow for its position, from item 80 to
            // the last.
            QKeyEvent press(QEvent::KeyPress, kArrowKeys[Choice(item)], Qt::NoModifier);
            QKeyEvent release(QEvent::KeyRelease, kArrowKeys[Choice(item)], Qt::NoModifier);
            QApplication::sendEvent(w, &press);
            QApplication::sendEvent(w, &release);
        }
        ClickButton(w, "StopGomb");
    });
    forms().SDIAppForm->Krdv1Click();
    EXPECT_EQ(driver.failures(), QStringList());
    // The caption shows the item the examination continues from, out of the 162 items.
    EXPECT_EQ(captionAtStart, QStringLiteral("Vizsgálat - 80 / 162"));

    const std::string whole = archivePath("egesz.plr");
    // The save dialog is replaced by a handler that returns a fixed path, and the previous handler
    // is put back after the save.
    const SaveDialogHandler real =
        SetSaveDialogHandler([&](QWidget*, const SaveDialogSettings&) { return QString::fromStdString(whole); });
    SaveExamination();
    SetSaveDialogHandler(real);

    const ExaminationRecord saved = ReadExaminationFile(P(whole));
    const ExaminationRecord expected = SavedExamination(kItemCount + 1);
    // After all 162 items the counter is one past the last.
    EXPECT_EQ(saved.CurrentItem, 163);
    EXPECT_EQ(saved.Answers.lines(), expected.Answers.lines());
    // The expected scores are taken by writing and reloading the expected record, so both sides go
    // through the loader's rescoring.
    EXPECT_EQ(saved.Scores, ReadExaminationFile(P(archived("expected.plr", expected))).Scores);
    EXPECT_TRUE(errors.empty());
}

}
