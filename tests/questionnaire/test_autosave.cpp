// The recovery copy that the answer window writes after every answer.
#include "app/sdimain.h"
#include "app/startup.h"
#include "examination/answer_times.h"
#include "examination/autosave.h"
#include "examination/examination_file.h"
#include "examination/examination_record.h"
#include "examination/nyit.h"
#include "examination/save_dialog.h"
#include "examination/save_load.h"
#include "gui_test.h"
#include "modal_driver.h"
#include "questionnaire/item_rule.h"
#include "questionnaire/vizsgal.h"
#include "reports/ered.h"
#include "runtime/cp1250.h"
#include "runtime/whole_file.h"
#include "sample_subject.h"
#include "subject/szem_ad.h"
#include "ui/forms.h"
#include "ui/hatter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

const int kArrowKeys[] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_Right};

// The subject's key for an item: any fixed pattern that uses all four.
int KeyFor(int item)
{
    return kArrowKeys[(item * 3 + item / 5) % 4];
}

void PressArrow(int item)
{
    QKeyEvent press(QEvent::KeyPress, KeyFor(item), Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, KeyFor(item), Qt::NoModifier);
    QApplication::sendEvent(forms().vizsg, &press);
    QApplication::sendEvent(forms().vizsg, &release);
}

std::optional<std::string> FileBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll().toStdString();
}

std::string FirstLine(const std::string& bytes)
{
    return bytes.substr(0, bytes.find("\r\n"));
}

// A slow disk under the copies of the answers: each copy waits at a gate
// (for at most a second), then takes 50 ms. Records the item counter of
// every copy written, in order. Other files are written as usual.
class SlowCopies {
public:
    enum Gate { Closed, Open };
    explicit SlowCopies(Gate gate)
        : open_(gate == Open),
          previous_(SetWholeFileWriter([this](QIODevice& file, const std::string& bytes) { return write(file, bytes); }))
    {
    }
    ~SlowCopies()
    {
        openGate();
        FlushAutosave();
        SetWholeFileWriter(previous_);
    }

    void openGate()
    {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        gate_.notify_all();
    }
    std::vector<int> counters()
    {
        std::lock_guard lock(mutex_);
        return counters_;
    }
    bool waitedInVain()
    {
        std::lock_guard lock(mutex_);
        return waitedInVain_;
    }

private:
    bool write(QIODevice& file, const std::string& bytes)
    {
        if (static_cast<QFileDevice&>(file).fileName().endsWith(QStringLiteral("_automentes.plr"))) {
            {
                std::unique_lock lock(mutex_);
                if (!gate_.wait_for(lock, std::chrono::seconds(1), [this] { return open_; }))
                    waitedInVain_ = true;
                counters_.push_back(std::stoi(FirstLine(bytes)));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
    }

    std::mutex mutex_;
    std::condition_variable gate_;
    bool open_;
    bool waitedInVain_ = false;
    std::vector<int> counters_;
    WholeFileWriter previous_;
};

// The program started on an installation with its archive and report
// folders, unlocked, a female subject with education "g" entered and an
// opinion in the results sheet.
class AutosaveTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        writeDataFile("meridon/pulmar/standard.dat", PasswordFileWith("01234567890123456789" "3abc"));
        for (const char* folder : {"meridon/pulmar/archivum", "meridon/pulmar/html"})
            QDir().mkpath(QString::fromStdString(dataPath(folder)));
        start();
    }

    void start()
    {
        CreateForms();
        forms().SDIAppForm->show();
        forms().SDIAppForm->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("abc"));
        ASSERT_TRUE(forms().SDIAppForm->IsUnlocked());
    }

    void enterSubject()
    {
        ResetForNewExamination();
        ExaminationRecord& record = Examination();
        SetSampleSubject(record);
        // The personal-data window mirrors the record, as after the examiner closed it.
        forms().SzemAd->ControlsFromRecord(record);
        record.ReportPath = P("previous.htm");
        forms().EredmenyLap->Memo1->setPlainText(QStringLiteral("Első bekezdés.\n\nMásodik <sor>."));
    }

    // "Kérdőív": the action runs on the answer window and must close it.
    void questionnaire(const std::function<void(Tvizsg*)>& action)
    {
        ModalDriver driver(5000);
        driver.expect(QStringLiteral("vizsg"), [action](QWidget* window) { action(static_cast<Tvizsg*>(window)); });
        forms().SDIAppForm->Krdv1Click();
        EXPECT_EQ(driver.failures(), QStringList());
    }

    std::string autosavePath() const { return dataPath("meridon/pulmar/archivum/_automentes.plr"); }
    // The copy once every copy on its way has landed.
    std::optional<std::string> autosave() const
    {
        FlushAutosave();
        return FileBytes(autosavePath());
    }
    std::string timesPath() const { return dataPath("meridon/pulmar/archivum/_automentes.ido"); }
    bool noReports() const { return QDir(QString::fromStdString(dataPath("meridon/pulmar/html"))).isEmpty(); }
};

// After every answer the copy holds the whole examination as a save would
// write it now: the next item on line 1, every answer so far, the opinion.
// Nothing else changes: no caption, no report path, no report, no message.
TEST_F(AutosaveTest, AfterEveryAnswerTheCopyIsTheFileASaveWouldWrite)
{
    enterSubject();
    const QString caption = forms().SDIAppForm->windowTitle();
    std::vector<std::string> copies, timeCopies;
    std::vector<std::string> expected, expectedTimes;
    questionnaire([&](Tvizsg*) {
        for (int item = 1; item <= kItemCount; ++item) {
            PressArrow(item);
            FlushAutosave();
            copies.push_back(autosave().value_or("(missing)"));
            expected.push_back(ExaminationFileBytes(Examination()));
            timeCopies.push_back(FileBytes(timesPath()).value_or("(missing)"));
            expectedTimes.push_back(AnswerTimesFileBytes(Examination().Times));
        }
        ClickButton(forms().vizsg, "StopGomb");
    });
    ASSERT_EQ(copies.size(), static_cast<std::size_t>(kItemCount));
    for (int item = 1; item <= kItemCount; ++item) {
        EXPECT_EQ(copies[item - 1], expected[item - 1]) << "after item " << item;
        EXPECT_EQ(FirstLine(copies[item - 1]), std::to_string(item + 1)) << "after item " << item;
        // The answer times beside it: one line per answer so far.
        EXPECT_EQ(timeCopies[item - 1], expectedTimes[item - 1]) << "after item " << item;
        EXPECT_EQ(std::count(timeCopies[item - 1].begin(), timeCopies[item - 1].end(), '\n'), item);
    }
    EXPECT_NE(copies.back().find("\r\n162:"), std::string::npos);
    EXPECT_NE(copies.back().find(Cp1250("<velemeny>\r\nElső bekezdés.\r\n\r\nMásodik <sor>.\r\n")), std::string::npos);

    EXPECT_EQ(forms().SDIAppForm->windowTitle(), caption);
    EXPECT_EQ(Examination().ReportPath, "previous.htm");
    EXPECT_TRUE(noReports());
    EXPECT_TRUE(errors.empty());

    // The real save, now, writes the very same bytes.
    const std::string saved = dataPath("meridon/pulmar/archivum/AB12.plr");
    const SaveDialogHandler real =
        SetSaveDialogHandler([&](QWidget*, const SaveDialogSettings&) { return QString::fromStdString(saved); });
    SaveExamination();
    SetSaveDialogHandler(real);
    EXPECT_EQ(FileBytes(saved), autosave());
    EXPECT_EQ(FileBytes(dataPath("meridon/pulmar/archivum/AB12.ido")), FileBytes(timesPath()));
}

// A copy that cannot be written (a full disk) is not the subject's concern:
// no message, the answers go on, the last copy stays whole, and the next
// answer that can be written brings it up to date.
TEST_F(AutosaveTest, AFailingWriteIsSilentAndTheQuestionnaireGoesOn)
{
    enterSubject();
    std::optional<std::string> afterThree, afterSix;
    QString captionAfterSix;
    std::vector<std::string> errorsWhileFailing;
    questionnaire([&](Tvizsg* window) {
        for (int item = 1; item <= 3; ++item)
            PressArrow(item);
        FlushAutosave();
        afterThree = autosave();
        const WholeFileWriter real = SetWholeFileWriter([](QIODevice&, const std::string&) { return false; });
        for (int item = 4; item <= 6; ++item)
            PressArrow(item);
        FlushAutosave();
        SetWholeFileWriter(real);
        errorsWhileFailing = errors;
        afterSix = autosave();
        captionAfterSix = window->windowTitle();
        PressArrow(7);
        window->StopGombClick();
    });

    ASSERT_TRUE(afterThree);
    EXPECT_EQ(FirstLine(*afterThree), "4");
    EXPECT_TRUE(errorsWhileFailing.empty());
    EXPECT_EQ(afterSix, afterThree);
    EXPECT_EQ(captionAfterSix, QStringLiteral("Vizsgálat - 7 / 162"));
    EXPECT_EQ(Examination().Answers.size(), 7u);
    EXPECT_EQ(autosave(), ExaminationFileBytes(Examination()));
    EXPECT_TRUE(errors.empty());
}

// Saving and starting a new examination leave the copy as it is; the first
// answer of the new examination replaces it.
TEST_F(AutosaveTest, SaveAndNewExaminationLeaveTheCopyUntilTheNextAnswer)
{
    enterSubject();
    questionnaire([](Tvizsg* window) {
        for (int item = 1; item <= 5; ++item)
            PressArrow(item);
        window->StopGombClick();
    });
    const std::optional<std::string> copy = autosave();
    ASSERT_TRUE(copy);

    const SaveDialogHandler real = SetSaveDialogHandler([this](QWidget*, const SaveDialogSettings&) {
        return QString::fromStdString(dataPath("meridon/pulmar/archivum/AB12.plr"));
    });
    SaveExamination();
    SetSaveDialogHandler(real);
    EXPECT_EQ(autosave(), copy);

    ModalDriver driver(5000);
    driver.expect(QStringLiteral("SzemAd"), [](QWidget* w) { ClickButton(w, "BitBtn1"); });
    forms().SDIAppForm->jvizsglat1Click();
    EXPECT_EQ(driver.failures(), QStringList());
    EXPECT_EQ(autosave(), copy);

    questionnaire([](Tvizsg* window) {
        PressArrow(1);
        window->StopGombClick();
    });
    const std::string now = autosave().value_or("");
    EXPECT_EQ(FirstLine(now), "2");
    EXPECT_EQ(now, ExaminationFileBytes(Examination()));
    EXPECT_TRUE(errors.empty());
}

// After a crash at item 40 (the windows gone, nothing saved), the examiner
// opens the copy through the open window like any examination and the
// subject goes on at item 41, after the 40 answers already given.
TEST_F(AutosaveTest, AfterACrashTheCopyOpensAndContinuesAtTheNextItem)
{
    enterSubject();
    // The crash: the showing ends without any closing of the window.
    questionnaire([](Tvizsg* window) {
        for (int item = 1; item <= 40; ++item)
            PressArrow(item);
        window->hide();
    });
    const std::vector<std::string> answered = Examination().Answers.lines();
    const AnswerTimes times = Examination().Times;
    ASSERT_EQ(times.size(), 40u);
    DestroyForms();
    Examination() = ExaminationRecord();

    start();
    ModalDriver driver(5000);
    QStringList files;
    driver.expect(QStringLiteral("NyitForm"), [&](QWidget*) {
        QListWidget* list = forms().NyitForm->FileListBox1;
        for (int row = 0; row < list->count(); ++row)
            files << list->item(row)->text();
        const auto found = list->findItems(QStringLiteral("_automentes.plr"), Qt::MatchExactly);
        if (found.size() == 1)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
        QTest::mouseClick(forms().NyitForm->Button1, Qt::LeftButton);
    });
    driver.expect(QStringLiteral("SzemAd"), [](QWidget* w) { ClickButton(w, "BitBtn1"); });
    driver.expect(QStringLiteral("EredmenyLap"), [](QWidget* w) { ClickButton(w, "BitBtn1"); });
    forms().SDIAppForm->OpenItemClick();
    EXPECT_EQ(driver.failures(), QStringList());
    EXPECT_EQ(files, QStringList{QStringLiteral("_automentes.plr")});
    EXPECT_EQ(forms().SDIAppForm->windowTitle().toStdString(), autosavePath());
    EXPECT_EQ(Examination().SubjectName, Cp1250("Kovács Éva"));
    EXPECT_EQ(Examination().Times, times);

    QString caption;
    questionnaire([&](Tvizsg* window) {
        caption = window->windowTitle();
        PressArrow(41);
        window->StopGombClick();
    });
    EXPECT_EQ(caption, QStringLiteral("Vizsgálat - 41 / 162"));
    const std::vector<std::string>& lines = Examination().Answers.lines();
    ASSERT_EQ(lines.size(), 41u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end() - 1), answered);
    EXPECT_EQ(lines.back().substr(0, 3), "41:");
    EXPECT_EQ(autosave(), ExaminationFileBytes(Examination()));
    // Continuing adds the new answer's time to the 40 read back.
    ASSERT_EQ(Examination().Times.size(), 41u);
    EXPECT_TRUE(std::equal(times.begin(), times.end(), Examination().Times.begin()));
    EXPECT_EQ(FileBytes(timesPath()), AnswerTimesFileBytes(Examination().Times));
    EXPECT_TRUE(errors.empty());
}


// The subject never waits for the disk: with the disk held up, five answers
// go through and the sixth item shows. The copies land in the order given,
// the newest last (a copy that waits is replaced by a newer one), and
// closing the window lands the last one before it returns.
TEST_F(AutosaveTest, TheDiskNeverHoldsUpTheSubjectAndTheNewestCopyLandsLast)
{
    enterSubject();
    SlowCopies disk(SlowCopies::Closed);
    QString caption;
    questionnaire([&](Tvizsg* window) {
        for (int item = 1; item <= 5; ++item)
            PressArrow(item);
        caption = window->windowTitle();
        disk.openGate();
        window->StopGombClick();
    });
    EXPECT_EQ(caption, QStringLiteral("Vizsgálat - 6 / 162"));
    EXPECT_EQ(autosave(), ExaminationFileBytes(Examination()));

    EXPECT_FALSE(disk.waitedInVain()) << "an answer waited for the disk";
    const std::vector<int> counters = disk.counters();
    ASSERT_FALSE(counters.empty());
    EXPECT_LT(counters.size(), 5u) << "a copy that waits is replaced by the newer one";
    EXPECT_TRUE(std::is_sorted(counters.begin(), counters.end()) &&
                std::adjacent_find(counters.begin(), counters.end()) == counters.end())
        << "copies out of order";
    EXPECT_EQ(counters.back(), 6);
    EXPECT_TRUE(errors.empty());
}

// What reads or replaces the copy waits for the copy on its way: the
// questionnaire left without closing (a crash), on a slow disk.
class AutosaveOnTheWayTest : public AutosaveTest {
protected:
    void answerThreeAndCrash()
    {
        enterSubject();
        questionnaire([](Tvizsg* window) {
            for (int item = 1; item <= 3; ++item)
                PressArrow(item);
            window->hide();
        });
        forms().HatterForm->hide();
    }
    SlowCopies disk{SlowCopies::Open};
};

TEST_F(AutosaveOnTheWayTest, OpeningTheCopyReadsTheLastAnswer)
{
    answerThreeAndCrash();
    ModalDriver driver(5000);
    driver.expect(QStringLiteral("SzemAd"), [](QWidget* w) { ClickButton(w, "BitBtn1"); });
    driver.expect(QStringLiteral("EredmenyLap"), [](QWidget* w) { ClickButton(w, "BitBtn1"); });
    EXPECT_TRUE(LoadExamination(P(autosavePath())));
    EXPECT_EQ(driver.failures(), QStringList());
    EXPECT_EQ(Examination().Answers.size(), 3u);
    EXPECT_EQ(Examination().CurrentItem, 4);
    EXPECT_TRUE(errors.empty());
}

TEST_F(AutosaveOnTheWayTest, AnExaminationSavedUnderTheCopysNameStays)
{
    answerThreeAndCrash();
    Examination().SubjectName = Cp1250("Kovács Éva Anna");
    const SaveDialogHandler real =
        SetSaveDialogHandler([this](QWidget*, const SaveDialogSettings&) { return QString::fromStdString(autosavePath()); });
    EXPECT_TRUE(SaveExamination());
    SetSaveDialogHandler(real);
    FlushAutosave();
    EXPECT_EQ(autosave(), ExaminationFileBytes(Examination()));
    EXPECT_TRUE(errors.empty());
}

}
