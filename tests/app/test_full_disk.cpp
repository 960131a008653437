// A full disk for real, under the real program and its tools: the data folder
// is a small file system of its own (a tmpfs in a private mount namespace),
// filled up to the free space of the row, so the system itself refuses the
// write, wherever in the write that comes. Where nothing can be mounted (not
// root), the system's file-size limit (RLIMIT_FSIZE) refuses the write past
// the free space instead. In every row the file the action would replace
// stays byte for byte as it was, no temporary copy is left, and "Disk full"
// is said where the action reports failures.
#include "ui/forms.h"
#include "ui/help.h"
#include "runtime/messages.h"
#include "runtime/password_file.h"
#include "runtime/installation.h"
#include "app/kilep.h"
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
#include "runtime/paths.h"
#include "subject/list_files.h"
#include "subject/szem_ad.h"
#include "subject/vv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

// Mounts are made private to this process before any thread starts: the
// test's file systems are seen by it and its children only.
const bool kOwnMounts = [] {
    return ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 &&
           ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}();

// The data folder's disk, which can be filled up to a given free space.
class SmallDisk {
public:
    // A tmpfs over the (empty) folder when this process may mount one.
    explicit SmallDisk(const QString& folder) : folder_(folder)
    {
        mounted_ = kOwnMounts && ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=4m") == 0;
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
    }
    ~SmallDisk()
    {
        release();
        if (mounted_)
            ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }

    const char* kind() const { return mounted_ ? "a full tmpfs" : "a file-size limit"; }

    // Leaves `free` bytes (whole pages) for new data.
    void fill(off_t free)
    {
        if (!mounted_) {
            const rlimit limit{static_cast<rlim_t>(free), RLIM_INFINITY};
            ::getrlimit(RLIMIT_FSIZE, &saved_);
            ::setrlimit(RLIMIT_FSIZE, &limit);
            limited_ = true;
            return;
        }
        filler_ = ::open(QFile::encodeName(folder_ + QStringLiteral("/filler")).constData(),
                         O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        static const char block[4096] = {};
        off_t size = 0;
        for (ssize_t n; (n = ::write(filler_, block, sizeof block)) > 0;)
            size += n;
        ASSERT_EQ(::ftruncate(filler_, size - free), 0) << "the free space left";
    }

    void release()
    {
        if (limited_)
            ::setrlimit(RLIMIT_FSIZE, &saved_);
        limited_ = false;
        if (filler_ >= 0) {
            ::close(filler_);
            QFile::remove(folder_ + QStringLiteral("/filler"));
        }
        filler_ = -1;
    }

private:
    QString folder_;
    bool mounted_ = false;
    int filler_ = -1;
    bool limited_ = false;
    rlimit saved_{};
};

class FullDiskTest;

struct FullDiskRow {
    const char* name;
    off_t free;                // bytes left on the disk
    const char* file;          // below the installation folder: stays as it was (or absent)
    std::function<std::vector<std::string>(FullDiskTest&)> act;   // what was said
    std::function<std::vector<std::string>(FullDiskTest&)> said;  // what is to be said
};

void PrintTo(const FullDiskRow& row, std::ostream* out)
{
    *out << row.name;
}

class FullDiskTest : public GuiTest, public ::testing::WithParamInterface<FullDiskRow> {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        disk_.emplace(QString::fromStdString(dataPath("")));
        LayOutInstallation(QStringLiteral("abc"));
        CreateForms();
        main()->show();
        main()->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("abc"));
        previousDialog_ = SetSaveDialogHandler([this](QWidget*, const SaveDialogSettings&) { return answer; });
        previousEnd_ = SetApplicationEnd([this] { ++ended; });
        SaveEarlierFiles();
    }

    void TearDown() override
    {
        disk_->release();
        SetSaveDialogHandler(previousDialog_);
        SetApplicationEnd(previousEnd_);
        GuiTest::TearDown();
        disk_.reset();
    }

    // An examination with its report, the side files, the lists and a recovery copy.
    void SaveEarlierFiles()
    {
        ExaminationRecord& record = Examination();
        record.CurrentItem = 3;
        record.SubjectCode = "AB12";
        record.SubjectName = Cp1250("Kovács Éva");
        record.Education = Cp1250("g: gimnázium");
        for (const char* line : {"1:mi:te,ke,ga", "2:mi:el,hu,ad"}) {
            record.Answers.append(line);
            ScoreAnswer(record, StoredAnswerCodes(line));
        }
        record.Opinion = {Cp1250("Régi vélemény.")};
        forms().SzemAd->Edit4->setText(QStringLiteral("AB12"));
        forms().EredmenyLap->OpinionToMemo();
        answer = QString::fromStdString(archive("AB12.plr"));
        ASSERT_TRUE(SaveExamination());
        QueueAutosave(record);
        FlushAutosave();
        WriteOpinionSideFile(record.Opinion);
        QFile csv(QString::fromStdString(dataPath("old.csv")));
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
        csv.write("file,code\r\nAB12.plr,AB12\r\n");
        csv.close();
        ASSERT_TRUE(errors.empty());
        // What the examiner has now differs from every file on disk.
        record.Opinion = {Cp1250("Új vélemény.")};
        forms().EredmenyLap->OpinionToMemo();
    }

public:
    using GuiTest::dataPath;
    using GuiTest::errors;
    using GuiTest::inModal;
    using GuiTest::pressKey;
    using GuiTest::type;
    TSDIAppForm* main() { return forms().SDIAppForm; }
    std::string archive(const char* name) const { return Bytes(paths::ArchiveDir() / name); }
    std::string installed(const char* relative) const { return dataPath(std::string("meridon/pulmar/") + relative); }

    // A tool of the installation, run in this disk's namespace; its error output.
    std::vector<std::string> runTool(const char* program, const QStringList& arguments, const QByteArray& input,
                                     int expectedStatus)
    {
        QProcess tool;
        tool.start(QString::fromUtf8(program), arguments);
        tool.write(input);
        tool.closeWriteChannel();
        EXPECT_TRUE(tool.waitForFinished(30000));
        EXPECT_EQ(tool.exitCode(), expectedStatus) << program;
        const QString err = QString::fromUtf8(tool.readAllStandardError());
        std::vector<std::string> lines;
        for (const QString& line : err.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            lines.push_back(line.toStdString());
        return lines;
    }

    // Where the action stands once the disk has refused it: the watched file
    // and its folder are taken as they are then, and the disk is freed, as
    // an examiner would free it and try again.
    void atFailure()
    {
        if (fileAtFailure)
            return;
        fileAtFailure = Contents(watched);
        entriesAtFailure = Entries(watched);
        disk_->release();
    }

    static std::optional<std::string> Contents(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll().toStdString();
    }

    // The temporary copies (NAME.XXXXXX) and anything else new in a folder.
    static QStringList Entries(const std::string& path)
    {
        QStringList entries = QDir(QFileInfo(QString::fromStdString(path)).path()).entryList(QDir::Files | QDir::Hidden);
        entries.removeAll(QStringLiteral("filler"));
        return entries;
    }

    SmallDisk& disk() { return *disk_; }
    std::string watched;
    std::optional<std::optional<std::string>> fileAtFailure;
    QStringList entriesAtFailure;

    std::optional<QString> answer;
    int ended = 0;

private:
    std::optional<SmallDisk> disk_;
    SaveDialogHandler previousDialog_;
    ApplicationEnd previousEnd_;
};

// --- the actions ----------------------------------------------------------

std::vector<std::string> SaveOverTheExamination(FullDiskTest& t)
{
    EXPECT_FALSE(SaveExamination());
    EXPECT_NE(t.main()->windowTitle(), (paths::HtmlDir() / "AB12.htm").shown())
        << "the caption does not show the report as after a good save";
    return t.errors;
}

std::vector<std::string> SaveOnExit(FullDiskTest& t)
{
    FullDiskTest::inModal("KilepForm", [&t] { t.main()->close(); }, [](QWidget* kilep) {
        ClickButton(kilep, "BitBtn1");
        EXPECT_TRUE(kilep->isVisible()) << "the confirmation stays open";
        ClickButton(kilep, "BitBtn2");
    });
    EXPECT_EQ(t.ended, 0) << "the program goes on";
    return t.errors;
}

std::vector<std::string> SaveALongOpinionAsNew(FullDiskTest& t)
{
    Examination().Opinion.assign(90, std::string(100, 'x'));
    t.answer = QString::fromStdString(t.archive("UJ.plr"));
    EXPECT_FALSE(SaveExamination());
    EXPECT_FALSE(FullDiskTest::Contents(Bytes(paths::HtmlDir() / "UJ.htm"))) << "no report";
    return t.errors;
}

std::vector<std::string> CloseTheResultsSheet(FullDiskTest& t)
{
    FullDiskTest::inModal("EredmenyLap", [&t] { t.main()->Eredmnyek1Click(); }, [&](QWidget* sheet) {
        FullDiskTest::type(forms().EredmenyLap->Memo1, QStringLiteral(" Kész."));
        ClickButton(sheet, "BitBtn1");
        EXPECT_TRUE(sheet->isVisible()) << "the sheet stays open";
        t.atFailure();
        ClickButton(sheet, "BitBtn1");
    });
    return t.errors;
}

std::vector<std::string> CloseTheListEditor(FullDiskTest& t)
{
    ListSelector() = "vv";
    FullDiskTest::inModal("VV_lista", [] { forms().VV_lista->exec(); }, [&](QWidget* editor) {
        FullDiskTest::type(editor->findChild<QPlainTextEdit*>(QStringLiteral("Memo1")), QStringLiteral("Új Név"));
        ClickButton(editor, "BitBtn2");
        EXPECT_TRUE(editor->isVisible()) << "the editor stays open";
        t.atFailure();
        ClickButton(editor, "BitBtn2");
    });
    return t.errors;
}

std::vector<std::string> CloseTheHelpWindow(FullDiskTest& t)
{
    THelpAblak* help = forms().HelpAblak;
    forms().SzemAd->BitBtn2Click();
    EXPECT_TRUE(QTest::qWaitFor([help] { return help->isVisible(); }));
    FullDiskTest::type(help->Memo1, QStringLiteral("Új sor."));
    EXPECT_FALSE(help->close()) << "the help window stays open";
    const std::vector<std::string> said = t.errors;
    t.atFailure();
    EXPECT_TRUE(help->close());
    return said;
}

std::vector<std::string> AnswerTwoItems(FullDiskTest& t)
{
    const auto press = [](int key) { FullDiskTest::pressKey(forms().vizsg, key); };
    FullDiskTest::inModal("vizsg", [] { forms().SDIAppForm->Krdv1Click(); }, [&](QWidget*) {
        press(Qt::Key_Left);
        press(Qt::Key_Up);
        FlushAutosave();
        EXPECT_EQ(Examination().CurrentItem, 5) << "the questionnaire goes on";
        forms().vizsg->StopGombClick();
    });
    return t.errors;
}

std::vector<std::string> ChangeThePassword(FullDiskTest& t)
{
    const std::vector<std::string> said = t.runTool(VORTAKA_PASSWORD_TOOL, {}, "uj1\nuj1\n", 1);
    EXPECT_EQ(ReadAccessPassword(paths::PasswordFile()), "abc") << "the program still opens";
    return said;
}

std::vector<std::string> ExportTheArchive(FullDiskTest& t)
{
    return t.runTool(VORTAKA_ARCHIVE_TOOL,
                     {QStringLiteral("export"), QStringLiteral("-o"), QString::fromStdString(t.dataPath("old.csv")),
                      paths::ArchiveDir().shown()},
                     {}, 1);
}

std::function<std::vector<std::string>(FullDiskTest&)> Says(std::vector<std::string> said)
{
    return [said](FullDiskTest&) { return said; };
}

const auto kDiskFull = Says({"Disk full"});

// The program's own windows say it in the examiner's words, naming the file.
std::function<std::vector<std::string>(FullDiskTest&)> DiskFullWhile(FileTask task)
{
    return [task](FullDiskTest& t) { return std::vector<std::string>{FailureMessage(task, t.watched, "Disk full")}; };
}

std::vector<std::string> ArchiveToolSaysDiskFull(FullDiskTest& t)
{
    return {"vortaka-archive: " + Bytes(paths::AutosaveFile()) + ": skipped, a recovery copy and no examination of record",
            "vortaka-archive: " + t.dataPath("old.csv") + ": Disk full"};
}

const FullDiskRow kRows[] = {
    {"SaveOverAnExamination", 0, "archivum/AB12.plr", SaveOverTheExamination, DiskFullWhile(FileTask::WriteExamination)},
    {"SaveOnExitOverAnExamination", 0, "archivum/AB12.plr", SaveOnExit, DiskFullWhile(FileTask::WriteExamination)},
    {"EightKilobytesFreeALongOpinion", 8192, "archivum/UJ.plr", SaveALongOpinionAsNew, DiskFullWhile(FileTask::WriteExamination)},
    {"ResultsSheetClosed", 0, "velemeny.txt", CloseTheResultsSheet, DiskFullWhile(FileTask::WriteOpinion)},
    {"ListEditorClosed", 0, "vv.txt", CloseTheListEditor, DiskFullWhile(FileTask::WriteList)},
    {"HelpWindowClosed", 0, "help/szemad.txt", CloseTheHelpWindow, DiskFullWhile(FileTask::WriteHelp)},
    {"Answering", 0, "archivum/_automentes.plr", AnswerTwoItems, Says({})},  // the recovery copy is silent
    {"PasswordTool", 0, "standard.dat", ChangeThePassword, kDiskFull},
    {"ArchiveExport", 0, "../../old.csv", ExportTheArchive, ArchiveToolSaysDiskFull},
};

TEST_P(FullDiskTest, KeepsTheOldFileWholeAndSaysDiskFull)
{
    const FullDiskRow& row = GetParam();
    SCOPED_TRACE(disk().kind());
    watched = installed(row.file);
    const std::optional<std::string> before = Contents(watched);
    const QStringList entries = Entries(watched);
    disk().fill(row.free);

    const std::vector<std::string> said = row.act(*this);
    atFailure();

    ASSERT_TRUE(fileAtFailure);
    EXPECT_EQ(*fileAtFailure, before) << row.file << " as it was";
    EXPECT_EQ(entriesAtFailure, entries) << "no temporary copy left";
    EXPECT_EQ(said, row.said(*this));
}

INSTANTIATE_TEST_SUITE_P(FullDisk, FullDiskTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<FullDiskRow>& info) { return std::string(info.param.name); });

}
