// The examiner's work is never thrown away unasked: a changed examination is
// offered for saving before a new one or an opened one takes its place, the
// recovery copy follows the windows where it changes, and the classes follow
// the sex and education that the personal-data window closes with.
#include "app/sdimain.h"
#include "app/startup.h"
#include "examination/autosave.h"
#include "examination/changes.h"
#include "examination/examination_file.h"
#include "examination/examination_record.h"
#include "examination/nyit.h"
#include "examination/save_dialog.h"
#include "gui_test.h"
#include "modal_driver.h"
#include "questionnaire/answer_line.h"
#include "questionnaire/item_rule.h"
#include "questionnaire/statement_bank.h"
#include "reports/ered.h"
#include "runtime/cp1250.h"
#include "sample_subject.h"
#include "subject/szem_ad.h"
#include "ui/forms.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

const QString kQuestion = QStringLiteral("MentesKerdes");
const std::string kOpinionTyped = Cp1250("Gyakorlati irányba terelendő.");

// The line a subject records by choosing a position of an item.
std::string AnswerLine(int item, int position)
{
    const auto entries = ItemEntries(*ItemBase(static_cast<std::uint8_t>(item)));
    std::array<std::string, 4> codes;
    for (int p = 0; p < 4; ++p)
        codes[p] = BankEntry(entries[p]).areaCode;
    return BuildAnswerLine(item, ChoiceCodes(codes, position));
}

// Items 1 to `last` answered as the questionnaire records them, with the
// norm group of the record at each answer.
void Answer(int last)
{
    ExaminationRecord& record = Examination();
    for (int item = 1; item <= last; ++item) {
        const std::string line = AnswerLine(item, item % 4);
        record.Answers.append(line);
        ScoreAnswer(record, StoredAnswerCodes(line));
        record.CurrentItem = static_cast<std::uint8_t>(item + 1);
    }
}

ExaminationRecord Saved(const std::string& name)
{
    ExaminationRecord record;
    record.CurrentItem = 3;
    SetSampleSubject(record);
    record.SubjectName = name;
    record.Answers.append(AnswerLine(1, 1));
    record.Answers.append(AnswerLine(2, 2));
    record.Opinion = {Cp1250("Műszaki érdeklődés.")};
    return record;
}

class UnsavedWorkTest : public GuiTest {
protected:
    static void SetUpTestSuite() { LoadStatementBank(); }

    void SetUp() override
    {
        GuiTest::SetUp();
        writeDataFile("meridon/pulmar/standard.dat", PasswordFileWith("01234567890123456789" "3abc"));
        QDir().mkpath(QString::fromStdString(dataPath("meridon/pulmar/html")));
        fileA = archived("A.plr", Saved("Anna"));
        fileB = archived("B.plr", Saved("Bella"));
        realDialog = SetSaveDialogHandler([this](QWidget*, const SaveDialogSettings&) {
            ++dialogsShown;
            return saveAs;
        });
        CreateForms();
        forms().SDIAppForm->show();
    }

    void TearDown() override
    {
        SetSaveDialogHandler(realDialog);
        GuiTest::TearDown();
    }

    std::string archived(const std::string& name, const ExaminationRecord& record)
    {
        writeDataFile("meridon/pulmar/archivum/" + name, ExaminationFileBytes(record));
        return dataPath("meridon/pulmar/archivum/" + name);
    }

    std::string bytesOf(const std::string& path) const
    {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "(missing)";
    }

    // The load's two windows, closed as they are, or with an opinion typed.
    static void expectLoadWindows(ModalDriver& driver, const std::string& opinion = {})
    {
        driver.expect(QStringLiteral("SzemAd"), [](QWidget* w) { ClickButton(w, "BitBtn1"); });
        driver.expect(QStringLiteral("EredmenyLap"), [opinion](QWidget* w) {
            if (!opinion.empty())
                static_cast<TEredmenyLap*>(w)->Memo1->setPlainText(FromCp1250(opinion));
            ClickButton(w, "BitBtn1");
        });
    }

    // Opens a file through the open window, driving whatever comes after;
    // whether the open window stayed open (it is closed then).
    bool open(const std::string& name, const std::function<void(ModalDriver&)>& then)
    {
        bool stayedOpen = false;
        ModalDriver driver;
        driver.expect(QStringLiteral("NyitForm"), [name, &stayedOpen](QWidget* w) {
            auto* window = static_cast<TNyitForm*>(w);
            window->FileListBox1->setCurrentItem(
                window->FileListBox1->findItems(QString::fromStdString(name), Qt::MatchExactly).value(0));
            ClickButton(w, "Button1");
            stayedOpen = window->isVisible();
            window->reject();
        });
        then(driver);
        forms().SDIAppForm->OpenItemClick();
        EXPECT_EQ(driver.failures(), QStringList()) << name;
        return stayedOpen;
    }

    // File A loaded, then an opinion typed into its results sheet.
    void loadAAndTypeAnOpinion()
    {
        open("A.plr", [](ModalDriver& driver) { expectLoadWindows(driver, kOpinionTyped); });
        ASSERT_EQ(Examination().Opinion, std::vector<std::string>{kOpinionTyped});
    }

    std::string fileA, fileB;
    std::optional<QString> saveAs;
    int dialogsShown = 0;
    SaveDialogHandler realDialog;
};

// The question's button by its caption.
std::function<void(QWidget*)> Answering(const QString& caption)
{
    return [caption](QWidget* w) {
        auto* box = static_cast<QMessageBox*>(w);
        for (QAbstractButton* button : box->buttons())
            if (button->text() == caption)
                return button->click();
        ADD_FAILURE() << "no button " << caption.toStdString();
        box->reject();
    };
}

TEST_F(UnsavedWorkTest, TheQuestionIsHungarianWithItsThreeAnswers)
{
    loadAAndTypeAnOpinion();
    QString text;
    QStringList captions;
    open("B.plr", [&](ModalDriver& driver) {
        driver.expect(kQuestion, [&](QWidget* w) {
            auto* box = static_cast<QMessageBox*>(w);
            text = box->text();
            for (QAbstractButton* button : box->buttons())
                captions << button->text();
            Answering(QStringLiteral("Mégse"))(w);
        });
    });
    EXPECT_EQ(text, QStringLiteral("Az aktuális vizsgálat változásai nincsenek elmentve.\n"
                                   "Elmenti a vizsgálatot, mielőtt másikat kezd?"));
    captions.sort();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Mentés"), QStringLiteral("Mentés nélkül"),
                                     QStringLiteral("Mégse")}));
}

// An opinion typed after a load, then another file opened: each answer to
// the question, and what is left of the opinion and of both files.
TEST_F(UnsavedWorkTest, AnOpinionTypedAfterALoadIsOfferedForSavingBeforeTheNextOpen)
{
    struct Case {
        const char* name;
        QString answer;
        std::optional<QString> saveAs;  // the save dialog's answer
        bool opened;                    // B took A's place
        bool savedToA;                  // A.plr holds the opinion
        bool reported;                  // a failure was reported
    };
    const QString aPath = QString::fromStdString(fileA);
    const QString nowhere = QString::fromStdString(dataPath("meridon/pulmar/nincs/A.plr"));
    const Case cases[] = {
        {"save", QStringLiteral("Mentés"), aPath, true, true, false},
        {"save dialog cancelled", QStringLiteral("Mentés"), std::nullopt, false, false, false},
        {"save failed", QStringLiteral("Mentés"), nowhere, false, false, true},
        {"discard", QStringLiteral("Mentés nélkül"), aPath, true, false, false},
        {"cancel", QStringLiteral("Mégse"), aPath, false, false, false},
    };
    const std::string originalA = bytesOf(fileA);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeDataFile("meridon/pulmar/archivum/A.plr", originalA);
        errors.clear();
        MarkExaminationUnchanged();  // the last round's work is let go
        loadAAndTypeAnOpinion();
        saveAs = c.saveAs;
        const bool stayedOpen = open("B.plr", [&](ModalDriver& driver) {
            driver.expect(kQuestion, Answering(c.answer));
            if (c.opened)
                expectLoadWindows(driver);
        });
        EXPECT_EQ(stayedOpen, !c.opened);
        EXPECT_EQ(Examination().SubjectName, c.opened ? "Bella" : "Anna");
        EXPECT_EQ(Examination().Opinion == std::vector<std::string>{kOpinionTyped}, !c.opened);
        EXPECT_EQ(bytesOf(fileA).find(kOpinionTyped) != std::string::npos, c.savedToA);
        EXPECT_EQ(errors.size(), c.reported ? 1u : 0u);
    }
}

TEST_F(UnsavedWorkTest, NothingChangedAsksNothing)
{
    // After start-up, after a load, after a save, after a new examination
    // closed untouched: the driver fails on any question.
    open("A.plr", [](ModalDriver& driver) { expectLoadWindows(driver); });
    open("B.plr", [](ModalDriver& driver) { expectLoadWindows(driver); });
    loadAAndTypeAnOpinion();
    saveAs = QString::fromStdString(fileA);
    forms().SDIAppForm->SaveItemClick();
    open("B.plr", [](ModalDriver& driver) { expectLoadWindows(driver); });
    {
        ModalDriver driver;
        driver.expect(QStringLiteral("SzemAd"), [](QWidget* w) { ClickButton(w, "BitBtn1"); });
        forms().SDIAppForm->jvizsglat1Click();
        EXPECT_EQ(driver.failures(), QStringList());
    }
    open("A.plr", [](ModalDriver& driver) { expectLoadWindows(driver); });
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Each kind of work counts: the answers, each personal field, the opinion.
// "Új vizsgálat" asks as well, and "Mégse" leaves the examination as it is.
TEST_F(UnsavedWorkTest, EveryKindOfWorkIsOfferedForSavingBeforeANewExamination)
{
    struct Change {
        const char* name;
        std::function<void(TSzemAd*)> personal;  // typed into the personal-data window
        std::function<void()> record;             // or done to the record
    };
    const Change changes[] = {
        {"answer", nullptr, [] { Answer(3); }},
        {"opinion", nullptr, [] { forms().EredmenyLap->Memo1->setPlainText(QStringLiteral("x")); }},
        {"code", [](TSzemAd* w) { w->Edit4->setText(QStringLiteral("X1")); }, nullptr},
        {"name", [](TSzemAd* w) { w->Edit1->setText(QStringLiteral("Kiss")); }, nullptr},
        {"birth date", [](TSzemAd* w) { w->Edit2->setText(QStringLiteral("1990")); }, nullptr},
        {"examination date", [](TSzemAd* w) { w->Edit3->setText(QStringLiteral("2024")); }, nullptr},
        {"examiner", [](TSzemAd* w) { w->ComboBox1->setEditText(QStringLiteral("Dr. X")); }, nullptr},
        {"education", [](TSzemAd* w) { w->ComboBox2->setEditText(QStringLiteral("a: 8 általános")); }, nullptr},
        {"sex", [](TSzemAd* w) { w->RadioButton1->setChecked(true); }, nullptr},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        MarkExaminationUnchanged();  // the last round's work is let go
        open("A.plr", [](ModalDriver& driver) { expectLoadWindows(driver); });
        const std::string loaded = ExaminationFileBytes(Examination());
        if (change.record)
            change.record();
        if (change.personal) {
            ModalDriver driver;
            driver.expect(QStringLiteral("SzemAd"), [&](QWidget* w) {
                change.personal(static_cast<TSzemAd*>(w));
                ClickButton(w, "BitBtn1");
            });
            forms().SDIAppForm->Szemadatok1Click();
        }
        const std::string changed = ExaminationFileBytes(Examination());
        EXPECT_NE(changed, loaded);
        ModalDriver driver;
        driver.expect(kQuestion, Answering(QStringLiteral("Mégse")));
        forms().SDIAppForm->jvizsglat1Click();
        EXPECT_EQ(driver.failures(), QStringList());
        EXPECT_EQ(ExaminationFileBytes(Examination()), changed);
    }
}

// The recovery copy after the personal-data window and the results sheet
// close, not only after answers, so typed work survives a crash.
TEST_F(UnsavedWorkTest, ClosingThePersonalDataWindowOrTheResultsSheetWritesTheRecoveryCopy)
{
    const std::string copy = dataPath("meridon/pulmar/archivum/_automentes.plr");
    open("A.plr", [](ModalDriver& driver) { expectLoadWindows(driver); });
    FlushAutosave();
    EXPECT_EQ(bytesOf(copy), "(missing)");  // the file holds all of it

    {
        ModalDriver driver;
        driver.expect(QStringLiteral("EredmenyLap"), [](QWidget* w) {
            static_cast<TEredmenyLap*>(w)->Memo1->setPlainText(FromCp1250(kOpinionTyped));
            ClickButton(w, "BitBtn3");
        });
        forms().SDIAppForm->Eredmnyek1Click();
    }
    FlushAutosave();
    EXPECT_EQ(bytesOf(copy), ExaminationFileBytes(Examination()));
    EXPECT_NE(bytesOf(copy).find(kOpinionTyped), std::string::npos);

    {
        ModalDriver driver;
        driver.expect(QStringLiteral("SzemAd"), [](QWidget* w) {
            static_cast<TSzemAd*>(w)->Edit2->setText(QStringLiteral("1991.03.04"));
            ClickButton(w, "BitBtn1");
        });
        forms().SDIAppForm->Szemadatok1Click();
    }
    FlushAutosave();
    EXPECT_EQ(bytesOf(copy), ExaminationFileBytes(Examination()));
    EXPECT_NE(bytesOf(copy).find("1991.03.04"), std::string::npos);
}

// The examiner forgets the education before the questionnaire (the new
// examination empties it), chooses it afterwards, or corrects the sex: the
// results sheet, the record and the saved report show the classes that a
// fresh load of the saved file gives; the raw points and the matrix stay.
TEST_F(UnsavedWorkTest, ClassesFollowTheSexAndEducationTheWindowClosesWith)
{
    struct Case {
        const char* name;
        QString educationBefore;
        bool maleBefore;
        QString educationAfter;
        bool maleAfter;
    };
    const Case cases[] = {
        {"education forgotten", QString(), true, QStringLiteral("a: 8 általános"), true},
        {"sex corrected", QStringLiteral("a: 8 általános"), true, QStringLiteral("a: 8 általános"), false},
        {"education corrected", QStringLiteral("g: gimnázium"), false, QStringLiteral("a: 8 általános"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fill = [](const QString& education, bool male) {
            return [education, male](QWidget* w) {
                auto* szemAd = static_cast<TSzemAd*>(w);
                szemAd->Edit1->setText(QStringLiteral("Kiss Péter"));
                szemAd->ComboBox2->setEditText(education);
                (male ? szemAd->RadioButton1 : szemAd->RadioButton2)->setChecked(true);
                ClickButton(w, "BitBtn1");
            };
        };
        {
            ModalDriver driver;  // the last round ended with a save: no question
            driver.expect(QStringLiteral("SzemAd"), fill(c.educationBefore, c.maleBefore));
            forms().SDIAppForm->jvizsglat1Click();
            EXPECT_EQ(driver.failures(), QStringList());
        }
        Answer(162);
        const ScoreTables answered = Examination().Scores;
        {
            ModalDriver driver;
            driver.expect(QStringLiteral("SzemAd"), fill(c.educationAfter, c.maleAfter));
            forms().SDIAppForm->Szemadatok1Click();
        }
        saveAs = QString::fromStdString(dataPath("meridon/pulmar/archivum/K.plr"));
        forms().SDIAppForm->SaveItemClick();
        const ScoreTables reloaded = ReadExaminationFile(Path::FromQString(*saveAs)).Scores;

        const ScoreTables& shown = Examination().Scores;
        EXPECT_EQ(shown.AreaClass, reloaded.AreaClass);
        EXPECT_NE(shown.AreaClass, answered.AreaClass);  // the case is one that changes them
        EXPECT_EQ(shown.ChosenCount, answered.ChosenCount);
        EXPECT_EQ(shown.ChoiceMatrix, answered.ChoiceMatrix);
        {
            ModalDriver driver;
            driver.expect(QStringLiteral("EredmenyLap"), [](QWidget* w) { ClickButton(w, "BitBtn1"); });
            forms().SDIAppForm->Eredmnyek1Click();
        }
        for (int area = 0; area < 9; ++area)
            EXPECT_EQ(forms().EredmenyLap->CellText(2, area + 1), std::to_string(reloaded.AreaClass[area]));
    }
    EXPECT_TRUE(errors.empty());
}

}
