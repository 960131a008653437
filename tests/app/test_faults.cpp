// Faults of the disk under the real program, one table: a folder missing, a
// target read-only, a disk that fails in the middle of a write. In each row
// the examiner does one thing; the program shows the runtime's message where
// one is due and nothing where the failure is silent (a missing help file, a
// failed shell launch, the recovery copy), every file that was there stays as
// it was, and once the fault is gone the same window or command works again.
#include "app/sdimain.h"
#include "app/startup.h"
#include "examination/autosave.h"
#include "examination/examination_file.h"
#include "examination/examination_record.h"
#include "examination/save_dialog.h"
#include "examination/save_load.h"
#include "gui_test.h"
#include "modal_driver.h"
#include "questionnaire/vizsgal.h"
#include "reports/ered.h"
#include "reports/opinion.h"
#include "runtime/cp1250.h"
#include "runtime/installation.h"
#include "runtime/paths.h"
#include "runtime/whole_file.h"
#include "subject/list_files.h"
#include "subject/szem_ad.h"
#include "subject/vv.h"
#include "ui/fmxutils.h"
#include "ui/forms.h"
#include "ui/help.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDevice>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

class FaultsTest;

// How the disk fails, and how it comes right again.
struct Fault {
    std::function<void(FaultsTest&)> apply;
    std::function<void(FaultsTest&)> repair;
};

// What the examiner does. `atFailure` runs where the program stands after the
// failure (the window still open, or the command returned); the operation
// then finishes with the fault repaired, as an examiner would try again.
struct Operation {
    const char* name;
    std::function<void(FaultsTest&, const std::function<void()>& atFailure)> run;
    bool keepsTheRecord;  // false: the examiner's typing changes it on the way
};

struct FaultRow {
    const char* name;
    Fault fault;
    Operation operation;
    std::function<std::vector<std::string>()> messages;  // none: silent
    std::vector<const char*> written;  // files the operation writes before its failure
};

// A failing row names itself.
void PrintTo(const FaultRow& row, std::ostream* out)
{
    *out << row.name;
}

using Files = std::map<QString, QByteArray>;

class FaultsTest : public GuiTest, public ::testing::WithParamInterface<FaultRow> {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        LayOutInstallation(QStringLiteral("abc"));
        writeDataFile("elsewhere/KV.plr", "5\r\nKV7\r\nKiss Vera\r\n\r\n\r\n\r\na\r\n1\r\n1:te:ke,ga,ad\r\n<velemeny>\r\n");
        CreateForms();
        main()->show();
        main()->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("abc"));
        previousDialog_ = SetSaveDialogHandler([this](QWidget*, const SaveDialogSettings&) {
            return std::optional<QString>(archive().shown());
        });
        previousLaunch_ = SetLaunchHandler([this](const QUrl&) {
            ++launches;
            return false;  // the desktop finds nothing to open
        });
        SaveEarlierFiles();
        // What the examiner has now differs from every file on disk.
        Examination().Opinion = {Cp1250("Új vélemény.")};
        forms().EredmenyLap->OpinionToMemo();
        Examination().CurrentItem = 4;
    }

    void TearDown() override
    {
        restoreWriter();
        SetSaveDialogHandler(previousDialog_);
        SetLaunchHandler(previousLaunch_);
        GuiTest::TearDown();
    }

    // An examination saved with its report, and the side files of a load and
    // of the results sheet.
    void SaveEarlierFiles()
    {
        ExaminationRecord& record = Examination();
        record.CurrentItem = 3;
        record.SubjectCode = "AB12";
        record.SubjectName = Cp1250("Kovács Éva");
        record.BirthDate = "1990.01.02";
        record.Education = Cp1250("g: gimnázium");
        for (const char* line : {"1:mi:te,ke,ga", "2:mi:el,hu,ad"}) {
            record.Answers.append(line);
            ScoreAnswer(record, StoredAnswerCodes(line));
        }
        record.Opinion = {Cp1250("Régi vélemény.")};
        forms().SzemAd->Edit4->setText(QStringLiteral("AB12"));
        ASSERT_TRUE(SaveExamination());
        WriteAnswersSideFile(record);
        WriteOpinionSideFile(record.Opinion);
        QueueAutosave(record);
        FlushAutosave();
        ASSERT_TRUE(errors.empty());
    }

public:
    using GuiTest::inModal;
    using GuiTest::pressKey;
    using GuiTest::type;
    using GuiTest::dataPath;
    TSDIAppForm* main() { return forms().SDIAppForm; }
    Path archive() const { return paths::ArchiveDir() / "AB12.plr"; }

    // Every file below the data folder with its bytes.
    Files files() const
    {
        Files all;
        const QString root = QString::fromStdString(dataPath(""));
        QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            all[QDir(root).relativeFilePath(file.fileName())] = file.open(QIODevice::ReadOnly) ? file.readAll() : "<unreadable>";
        }
        return all;
    }

    void rename(const std::string& relative, const std::string& to)
    {
        ASSERT_TRUE(QDir().rename(QString::fromStdString(dataPath(relative)), QString::fromStdString(dataPath(to))));
    }

    void setMode(const std::string& relative, QFileDevice::Permissions mode)
    {
        ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(dataPath(relative)), mode));
    }

    // A disk that takes a few bytes of the named files and then fails.
    void failWritesOf(const QString& suffix)
    {
        previousWriter_ = SetWholeFileWriter([suffix](QIODevice& file, const std::string& bytes) {
            if (!static_cast<QFileDevice&>(file).fileName().endsWith(suffix))
                return file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
            file.write(bytes.data(), std::min<qint64>(3, static_cast<qint64>(bytes.size())));
            return false;
        });
    }
    void restoreWriter()
    {
        if (previousWriter_)
            SetWholeFileWriter(*std::exchange(previousWriter_, std::nullopt));
    }

    int launches = 0;

private:
    std::optional<WholeFileWriter> previousWriter_;  // while the disk fails
    SaveDialogHandler previousDialog_;
    LaunchHandler previousLaunch_;
};

// --- faults ---------------------------------------------------------------

// A folder gone (a drive unplugged, a folder moved away), back on repair.
Fault Missing(const char* folder)
{
    const std::string relative = std::string("meridon/pulmar") + folder;
    return {[relative](FaultsTest& t) { t.rename(relative, relative + ".away"); },
            [relative](FaultsTest& t) { t.rename(relative + ".away", relative); }};
}

Fault ReadOnly(const char* file)
{
    const std::string relative = std::string("meridon/pulmar/") + file;
    return {[relative](FaultsTest& t) { t.setMode(relative, QFileDevice::ReadOwner); },
            [relative](FaultsTest& t) { t.setMode(relative, QFileDevice::ReadOwner | QFileDevice::WriteOwner); }};
}

Fault FailingDiskFor(const char* suffix)
{
    return {[suffix](FaultsTest& t) { t.failWritesOf(QLatin1String(suffix)); },
            [](FaultsTest& t) { t.restoreWriter(); }};
}

// --- operations -----------------------------------------------------------

using AtFailure = std::function<void()>;

void Save(FaultsTest& t, const AtFailure& atFailure)
{
    EXPECT_FALSE(SaveExamination());
    atFailure();
    EXPECT_TRUE(SaveExamination());
    EXPECT_EQ(LoadFileText(t.archive()), ExaminationFileBytes(Examination()));
}

// An examination file from outside the installation.
void Load(FaultsTest& t, const AtFailure& atFailure)
{
    const Path file = P(t.dataPath("elsewhere/KV.plr"));
    EXPECT_FALSE(LoadExamination(file));
    atFailure();
    ModalDriver driver;
    driver.expect(QStringLiteral("SzemAd"), [](QWidget* window) { ClickButton(window, "BitBtn1"); });
    driver.expect(QStringLiteral("EredmenyLap"), [](QWidget* window) { ClickButton(window, "BitBtn1"); });
    EXPECT_TRUE(LoadExamination(file));
    EXPECT_TRUE(driver.failures().isEmpty()) << driver.failures().join(", ").toStdString();
    EXPECT_EQ(Examination().SubjectName, "Kiss Vera");
}

// The results sheet closed after a word of opinion: the sheet stays open once
// when velemeny.txt cannot be written.
void ResultsSheet(FaultsTest& t, const AtFailure& atFailure)
{
    FaultsTest::inModal("EredmenyLap", [&t] { t.main()->Eredmnyek1Click(); }, [&](QWidget* sheet) {
        FaultsTest::type(forms().EredmenyLap->Memo1, QStringLiteral(" Kész."));
        ClickButton(sheet, "BitBtn1");
        EXPECT_TRUE(sheet->isVisible()) << "the sheet stays open";
        FlushAutosave();  // the recovery copy of the new opinion has landed
        atFailure();
        ClickButton(sheet, "BitBtn1");
    });
    EXPECT_EQ(LoadFileText(paths::OpinionSideFile()), Cp1250("Új vélemény. Kész."));
}

// The subject's instructions opened, edited and closed: the window stays open
// with the text when it cannot be written.
void Instructions(FaultsTest& t, const AtFailure& atFailure)
{
    THelpAblak* help = forms().HelpAblak;
    t.main()->N4Click();
    ASSERT_TRUE(QTest::qWaitFor([help] { return QApplication::activeWindow() == help; }));
    FaultsTest::type(help->Memo1, QStringLiteral("Új sor."));
    EXPECT_FALSE(help->close());
    EXPECT_TRUE(help->isVisible()) << "the help window stays open";
    atFailure();
    EXPECT_TRUE(help->close());
    EXPECT_TRUE(LoadFileText(paths::InstructionsHelp()).ends_with(Cp1250("Új sor.")));
}

// The examiners' list edited in the list editor: it stays open with the text
// when the list cannot be written.
void ExaminersList(FaultsTest&, const AtFailure& atFailure)
{
    ListSelector() = "vv";
    FaultsTest::inModal("VV_lista", [] { forms().VV_lista->exec(); }, [&](QWidget* editor) {
        FaultsTest::type(editor->findChild<QPlainTextEdit*>(QStringLiteral("Memo1")), QStringLiteral("Új Név"));
        ClickButton(editor, "BitBtn2");
        EXPECT_TRUE(editor->isVisible()) << "the editor stays open";
        atFailure();
        ClickButton(editor, "BitBtn2");
    });
    EXPECT_TRUE(LoadFileText(paths::ExaminersList()).ends_with(Cp1250("Új Név")));
}

// The examiner box's drop-down list, which reads vv.txt every time.
void ExaminerDropDown(FaultsTest&, const AtFailure& atFailure)
{
    QComboBox* box = forms().SzemAd->ComboBox1;
    box->addItem(QStringLiteral("Eddigi Név"));
    forms().SzemAd->ComboBox1DropDown();
    EXPECT_EQ(box->itemText(0), QStringLiteral("Eddigi Név")) << "the list keeps its items";
    atFailure();
    forms().SzemAd->ComboBox1DropDown();
    EXPECT_EQ(box->itemText(0), QStringLiteral("Dr. Kovács Éva"));
}

// "Nyomtat-olvas": the report handed to the desktop, which cannot open it.
void PrintReport(FaultsTest& t, const AtFailure& atFailure)
{
    t.main()->Nyomtatolvas1Click();
    EXPECT_EQ(t.launches, 1);
    atFailure();
}

// The document hand-off: the template handed to the desktop.
void Document(FaultsTest& t, const AtFailure& atFailure)
{
    t.main()->SpeedButton1Click();
    EXPECT_EQ(t.launches, 1);
    atFailure();
}

// The subject answers one item in the questionnaire, then the next: the
// recovery copy after an answer is silent whatever becomes of it.
void Answer(FaultsTest&, const AtFailure& atFailure)
{
    const auto press = [](int key) { FaultsTest::pressKey(forms().vizsg, key); };
    FaultsTest::inModal("vizsg", [] { forms().SDIAppForm->Krdv1Click(); }, [&](QWidget*) {
        press(Qt::Key_Left);
        EXPECT_EQ(Examination().CurrentItem, 5) << "the questionnaire goes on";
        FlushAutosave();  // the copy's write has met the fault
        atFailure();
        press(Qt::Key_Up);
        forms().vizsg->StopGombClick();
    });
    EXPECT_EQ(LoadFileText(paths::AutosaveFile()), ExaminationFileBytes(Examination()));
}

const Operation kSave{"save", Save, true};
const Operation kLoad{"load", Load, true};
const Operation kResultsSheet{"results sheet", ResultsSheet, false};  // the typing changes the opinion
const Operation kInstructions{"instructions", Instructions, true};
const Operation kExaminersList{"examiners' list", ExaminersList, true};
const Operation kExaminerDropDown{"examiner drop-down", ExaminerDropDown, true};
const Operation kPrintReport{"print report", PrintReport, true};
const Operation kDocument{"document", Document, true};
const Operation kAnswer{"answer", Answer, false};  // the answer is recorded

// The saved examination and its report.
Path SavedFile()
{
    return paths::ArchiveDir() / "AB12.plr";
}
Path SavedReport()
{
    return paths::HtmlDir() / "AB12.htm";
}

// The examiner's message of a task on a file, with the runtime's text.
std::function<std::vector<std::string>()> Says(FileTask task, Path (*path)(), std::string message)
{
    return [=] { return std::vector<std::string>{FailureMessage(task, path(), message)}; };
}

std::function<std::vector<std::string>()> CannotCreate(FileTask task, Path (*path)())
{
    return [=] { return std::vector<std::string>{FailureMessage(task, path(), "Cannot create file " + Bytes(path()))}; };
}

std::function<std::vector<std::string>()> CannotOpen(FileTask task, Path (*path)())
{
    return [=] { return std::vector<std::string>{FailureMessage(task, path(), "Cannot open file " + Bytes(path()))}; };
}

std::vector<std::string> Silent()
{
    return {};
}

const FaultRow kRows[] = {
    // The installation folder gone.
    {"NoInstallationSave", Missing(""), kSave, Says(FileTask::WriteExamination, SavedFile, "Invalid filename"), {}},
    {"NoInstallationLoad", Missing(""), kLoad, Says(FileTask::WriteAnswers, paths::AnswersSideFile, "Invalid filename"), {}},
    {"NoInstallationResultsSheet", Missing(""), kResultsSheet, CannotCreate(FileTask::WriteOpinion, paths::OpinionSideFile), {}},
    {"NoInstallationInstructions", Missing(""), kInstructions, CannotCreate(FileTask::WriteHelp, paths::InstructionsHelp), {}},
    {"NoInstallationExaminersList", Missing(""), kExaminersList,
     [] {
         const std::string list = Bytes(paths::ExaminersList());
         return std::vector<std::string>{FailureMessage(FileTask::ReadList, list, "Cannot open file " + list),
                                         FailureMessage(FileTask::WriteList, list, "Cannot create file " + list)};
     },
     {}},
    {"NoInstallationExaminerDropDown", Missing(""), kExaminerDropDown, CannotOpen(FileTask::ReadList, paths::ExaminersList), {}},
    {"NoInstallationPrintReport", Missing(""), kPrintReport, Silent, {}},
    {"NoInstallationDocument", Missing(""), kDocument, Silent, {}},
    {"NoInstallationAnswer", Missing(""), kAnswer, Silent, {}},
    // One folder of it gone.
    {"NoArchiveFolderSave", Missing("/archivum"), kSave, Says(FileTask::WriteExamination, SavedFile, "Invalid filename"), {}},
    {"NoArchiveFolderAnswer", Missing("/archivum"), kAnswer, Silent, {}},
    {"NoHtmlFolderSave", Missing("/html"), kSave, Says(FileTask::WriteReport, SavedReport, "Invalid filename"), {"meridon/pulmar/archivum/AB12.plr"}},
    {"NoHtmlFolderPrintReport", Missing("/html"), kPrintReport, Silent, {}},
    {"NoHelpFolderInstructions", Missing("/help"), kInstructions, CannotCreate(FileTask::WriteHelp, paths::InstructionsHelp), {}},
    // Read-only targets.
    {"ReadOnlyExaminationFile", ReadOnly("archivum/AB12.plr"), kSave, Says(FileTask::WriteExamination, SavedFile, "File access denied"), {}},
    {"ReadOnlyReport", ReadOnly("html/AB12.htm"), kSave, Says(FileTask::WriteReport, SavedReport, "File access denied"),
     {"meridon/pulmar/archivum/AB12.plr"}},
    {"ReadOnlyAnswersSideFile", ReadOnly("felelet.txt"), kLoad, Says(FileTask::WriteAnswers, paths::AnswersSideFile, "File access denied"), {}},
    {"ReadOnlyOpinionSideFile", ReadOnly("velemeny.txt"), kResultsSheet, CannotCreate(FileTask::WriteOpinion, paths::OpinionSideFile),
     {"meridon/pulmar/archivum/_automentes.plr"}},
    {"ReadOnlyExaminersList", ReadOnly("vv.txt"), kExaminersList, CannotCreate(FileTask::WriteList, paths::ExaminersList), {}},
    {"ReadOnlyInstructions", ReadOnly("help/instr.txt"), kInstructions, CannotCreate(FileTask::WriteHelp, paths::InstructionsHelp), {}},
    {"ReadOnlyAutosave", ReadOnly("archivum/_automentes.plr"), kAnswer, Silent, {}},
    // A disk that fails in the middle of a write.
    {"FailingDiskExaminationFile", FailingDiskFor(".plr"), kSave, Says(FileTask::WriteExamination, SavedFile, "Disk full"), {}},
    {"FailingDiskReport", FailingDiskFor(".htm"), kSave, Says(FileTask::WriteReport, SavedReport, "Disk full"), {"meridon/pulmar/archivum/AB12.plr"}},
    {"FailingDiskAnswersSideFile", FailingDiskFor("felelet.txt"), kLoad, Says(FileTask::WriteAnswers, paths::AnswersSideFile, "Disk full"), {}},
    {"FailingDiskOpinionSideFile", FailingDiskFor("velemeny.txt"), kResultsSheet, Says(FileTask::WriteOpinion, paths::OpinionSideFile, "Disk full"),
     {"meridon/pulmar/archivum/_automentes.plr"}},
    {"FailingDiskExaminersList", FailingDiskFor("vv.txt"), kExaminersList, Says(FileTask::WriteList, paths::ExaminersList, "Disk full"), {}},
    {"FailingDiskInstructions", FailingDiskFor("instr.txt"), kInstructions, Says(FileTask::WriteHelp, paths::InstructionsHelp, "Disk full"), {}},
    {"FailingDiskAutosave", FailingDiskFor("_automentes.plr"), kAnswer, Silent, {}},
};

TEST_P(FaultsTest, StatesTheMessageKeepsTheEarlierFilesAndGoesOn)
{
    const FaultRow& row = GetParam();
    row.fault.apply(*this);
    const Files before = files();
    const std::string recordBefore = ExaminationFileBytes(Examination());
    const Path reportPathBefore = Examination().ReportPath;
    bool failureSeen = false;

    row.operation.run(*this, [&] {
        failureSeen = true;
        EXPECT_EQ(errors, row.messages()) << row.operation.name;
        Files now = files();
        for (const char* written : row.written) {
            EXPECT_NE(now[QLatin1String(written)], before.at(QLatin1String(written))) << written << " is written";
            now[QLatin1String(written)] = before.at(QLatin1String(written));
        }
        EXPECT_EQ(now, before) << "every earlier file as it was, and nothing new";
        EXPECT_EQ(Examination().ReportPath, reportPathBefore);
        if (row.operation.keepsTheRecord) {
            EXPECT_EQ(ExaminationFileBytes(Examination()), recordBefore) << "the examination as it was";
        }
        errors.clear();
        row.fault.repair(*this);
    });

    EXPECT_TRUE(failureSeen);
    EXPECT_TRUE(errors.empty()) << "once repaired: " << (errors.empty() ? "" : errors.front());
    EXPECT_TRUE(main()->isVisible() && main()->IsUnlocked()) << "the program goes on";
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultsTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<FaultRow>& info) { return std::string(info.param.name); });

}
