/*
 * Drives the TSzemAd dialog through the SubjectTest fixture: start() builds the forms, showModal
 * and ModalDriver run code while a window is modal, and QTest sends the clicks and keys. The tests
 * check that start-up puts the design values into the record, that every way of closing copies the
 * six texts and the sex into the record only at closing, and that the markers blink on each
 * Timer1Timer tick for empty fields. They also check the focus order, when the calendar opens, and
 * that the examiner and education drop-downs reread their list files at each opening. State is
 * shared through Examination(), the collected errors and the data files.
 */
#include "examination/changes.h"
#include "examination/examination_record.h"
#include "questionnaire/scoring.h"
#include "runtime/cp1250.h"
#include "subject/calendar_date.h"
#include "subject/kalendar.h"
#include "subject/list_files.h"
#include "subject/szem_ad.h"
#include "subject_test.h"
#include "test_path.h"

#include <QAbstractItemView>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

namespace {

// Byte values the record is expected to hold for the name and the education right after start-up.
const std::string kNevNelkul = "N\xE9v N\xE9lk\xFCl";
const std::string kAltalanos = "a: 8 \xE1ltal\xE1nos";

using Markers = std::array<std::string, 3>;

// szemAd() and marker() look the controls up on the live form at each call, so they always reach
// the form that start() created.
class SzemAdTest : public SubjectTest {
protected:
    TSzemAd* szemAd() { return forms().SzemAd; }
    QLabel* marker(const char* name) { return szemAd()->findChild<QLabel*>(QLatin1String(name)); }

    // The dialog's exec() runs inside showModal, which hands the dialog to action while it is
    // modal; every action here ends by closing the dialog so that exec returns.
    void showSzemAd(const std::function<void(TSzemAd*)>& action)
    {
        showModal([this] { szemAd()->exec(); }, "SzemAd", [action](QWidget* w) { action(static_cast<TSzemAd*>(w)); });
    }

    // What the markers of the name, the code and the education do over a few
    // ticks: "blinks" (shown at every second tick), "hidden" (from the first
    // tick on) or "other".
    Markers markersOverTicks(int ticks)
    {
        const char* names[] = {"Image1", "Image2", "Image3"};
        std::array<std::vector<bool>, 3> seen;
        // Timer1Timer is called directly instead of waiting for Timer1, so the number of ticks is
        // exact, and each marker's visibility is sampled after every tick.
        for (int i = 0; i < ticks; ++i) {
            szemAd()->Timer1Timer();
            for (int m = 0; m < 3; ++m)
                seen[m].push_back(marker(names[m])->isVisible());
        }
        Markers described;
        for (int m = 0; m < 3; ++m) {
            bool blinks = true;
            // A blinking marker must flip on every pair of neighbouring ticks; with 4 ticks that
            // is three flips, such as shown, hidden, shown, hidden. With 1 tick the loop is empty
            // and every marker counts as blinking, so callers pass at least 3.
            for (int i = 1; i < ticks; ++i)
                blinks = blinks && seen[m][i] != seen[m][i - 1];
            const bool hidden = std::find(seen[m].begin(), seen[m].end(), true) == seen[m].end();
            described[m] = blinks ? "blinks" : hidden ? "hidden" : "other";
        }
        return described;
    }

    // Closes the window with "Kész" as soon as it is the active modal window
    // again, and no sooner than a moment from now.
    void closeWhenActiveAgain()
    {
        auto* timer = new QTimer(szemAd());
        // The timer checks every 50 ms and does nothing while another modal window, such as the
        // calendar, is on top, so the dialog closes only after that window has gone.
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer] {
            if (QApplication::activeModalWidget() != szemAd())
                return;
            // deleteLater removes the timer, so the click is sent only once.
            timer->deleteLater();
            QTest::mouseClick(szemAd()->BitBtn1, Qt::LeftButton);
        });
        timer->start(50);
    }

    // The record as a finished, saved examination of a woman leaves it.
    void finishExamination()
    {
        ExaminationRecord& record = Examination();
        record.CurrentItem = 163;
        record.QuestionnaireDone = true;
        record.SubjectCode = "K12";
        record.SubjectName = "Kiss \xC9va";
        record.BirthDate = "1990.01.02";
        record.ExamDate = "2024.05.06.";
        record.Examiner = "Dr. Sz\xF5ke";
        record.Education = "g: gimn\xE1zium";
        record.IsMale = false;
        // One answer and its scores are put in the record, so a later reset shows in Answers and
        // Scores.
        record.Answers.append("1:te:ke,ga,ad");
        ScoreAnswer(record, {"te", {"ke", "ga", "ad"}});
        record.Opinion = {"M\xFB" "szaki"};
        record.ReportPath = P("/report.htm");
        // The record is loaded into the controls, then CheckBox1, which start-up leaves checked,
        // is cleared.
        szemAd()->ControlsFromRecord(record);
        szemAd()->CheckBox1->setChecked(false);
    }
};

// Start-up alone, without showing the dialog, already fills the record. The name and the education
// match the design texts and IsMale is true. Every field that has no control stays at its empty
// default.
TEST_F(SzemAdTest, StartUpCopiesTheDesignValuesIntoTheRecord)
{
    start();
    const ExaminationRecord& record = Examination();
    EXPECT_EQ(record.CurrentItem, 0);
    EXPECT_EQ(record.SubjectCode, "");
    EXPECT_EQ(record.SubjectName, kNevNelkul);
    EXPECT_EQ(record.BirthDate, "");
    EXPECT_EQ(record.ExamDate, "");
    EXPECT_EQ(record.Examiner, "");
    EXPECT_EQ(record.Education, kAltalanos);
    EXPECT_TRUE(record.IsMale);
    EXPECT_FALSE(record.QuestionnaireDone);
    EXPECT_EQ(record.Answers.size(), 0u);
    EXPECT_TRUE(record.Opinion.empty());
    EXPECT_EQ(record.Scores, ScoreTables{});
    EXPECT_EQ(record.ReportPath, "");
    EXPECT_TRUE(szemAd()->CheckBox1->isChecked());
    EXPECT_FALSE(szemAd()->RadioButton2->isChecked());
    EXPECT_TRUE(errors.empty());
}

// Places are taken relative to the dialog with mapTo, so a control inside a group box is written
// as the box's corner plus its own offset; for example, RadioButton1 sits at (208 + 32, 56 + 20).
TEST_F(SzemAdTest, WindowCaptionsAndLayout)
{
    start();
    EXPECT_EQ(szemAd()->windowTitle(), QStringLiteral("Vortaka személyi adatok"));
    EXPECT_EQ(szemAd()->size(), QSize(410, 331));
    EXPECT_TRUE(szemAd()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(szemAd()->windowFlags() & Qt::WindowCloseButtonHint);

    struct Control {
        const char* name;
        const char* text;  // caption, group title or design text
        QRect place;       // on the window; a width or height of 0 is not checked
    };
    const Control controls[] = {
        {"Label1", "v.sz. kód:", {9, 12, 0, 0}},
        {"Image2", "", {75, 8, 12, 24}},
        {"Edit4", "", {90, 8, 154, 0}},
        {"CheckBox1", "legyen ez a fájlnév", {252, 13, 152, 0}},
        {"GroupBox1", "A Vsz. neve", {15, 45, 185, 57}},
        {"Image1", "", {15 + 7, 45 + 22, 12, 24}},
        {"Edit1", "Név Nélkül", {38, 67, 146, 0}},
        {"GroupBox2", "Neme", {208, 56, 185, 45}},
        {"RadioButton1", "férfi", {208 + 32, 56 + 20, 0, 0}},
        {"RadioButton2", "nő", {208 + 112, 56 + 20, 0, 0}},
        {"GroupBox3", "Szül. ideje.", {14, 109, 185, 57}},
        {"Edit2", "", {14 + 16, 109 + 28, 153, 0}},
        {"GroupBox4", "A vizsg. időpontja", {210, 107, 184, 57}},
        {"Edit3", "", {210 + 20, 107 + 24, 113, 0}},
        {"SpeedButton1", "", {210 + 141, 107 + 24, 23, 22}},
        {"GroupBox5", "Vizsgálatvezető", {212, 171, 183, 101}},
        {"ComboBox1", "", {212 + 14, 171 + 28, 157, 0}},
        {"Button1", "Lista módosítása", {212 + 13, 171 + 59, 158, 33}},
        {"GroupBox6", "Isk. végzettsége", {16, 172, 187, 100}},
        {"Image3", "", {16 + 8, 172 + 26, 11, 24}},
        {"ComboBox2", "a: 8 általános", {16 + 24, 172 + 27, 152, 0}},
        {"Button2", "Lista módosítása", {16 + 12, 172 + 59, 164, 33}},
        {"Panel1", "", {0, 331 - 41, 410, 41}},
        {"BitBtn2", "&Súgó", {93, 290 + 9, 87, 28}},
        {"BitBtn1", "Kész", {281, 290 + 9, 87, 28}},
    };
    // The text read depends on the kind of widget: label text, group title, button text, line-edit
    // text or the combo's current text. Any other kind, such as an image or the panel, must show
    // an empty text.
    for (const auto& c : controls) {
        auto* widget = szemAd()->findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_TRUE(widget) << c.name;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget))
            text = label->text();
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            text = group->title();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            text = button->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            text = edit->text();
        else if (auto* box = qobject_cast<QComboBox*>(widget))
            text = box->currentText();
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.name;
        const QRect place(widget->mapTo(szemAd(), QPoint(0, 0)), widget->size());
        EXPECT_EQ(place.topLeft(), c.place.topLeft()) << c.name;
        // A zero width or height in the table skips that check and leaves the size to the style.
        if (c.place.width() > 0) {
            EXPECT_EQ(place.width(), c.place.width()) << c.name;
        }
        if (c.place.height() > 0) {
            EXPECT_EQ(place.height(), c.place.height()) << c.name;
        }
    }
    for (const char* bold : {"BitBtn1", "BitBtn2"})
        EXPECT_TRUE(szemAd()->findChild<QWidget*>(QLatin1String(bold))->font().bold()) << bold;
    EXPECT_TRUE(szemAd()->BitBtn1->isDefault());
    EXPECT_EQ(szemAd()->font().pixelSize(), 13);
    // Panel1 is the 41-pixel strip along the bottom, starting at y 290, and its window colour is
    // checked.
    const QColor strip = szemAd()->findChild<QWidget*>(QStringLiteral("Panel1"))->palette().color(QPalette::Window);
    EXPECT_EQ(strip, QColor(243, 213, 148));
}

// Runs one round for each of the seven ways of closing, switching between filled and empty values,
// so each round changes every field from the round before.
TEST_F(SzemAdTest, EveryCloseCopiesEveryFieldAndTheRecordWaitsForIt)
{
    start();
    // Kész, and Enter in each edit field, close the window.
    const std::vector<std::pair<const char*, std::function<void(TSzemAd*)>>> closeWays = {
        {"Kész", [](TSzemAd* w) { QTest::mouseClick(w->BitBtn1, Qt::LeftButton); }},
        {"Enter in Edit1", [](TSzemAd* w) { QTest::keyClick(w->Edit1, Qt::Key_Return); }},
        {"Enter in Edit2", [](TSzemAd* w) { QTest::keyClick(w->Edit2, Qt::Key_Return); }},
        {"Enter in Edit3", [](TSzemAd* w) { QTest::keyClick(w->Edit3, Qt::Key_Return); }},
        {"Enter in Edit4", [](TSzemAd* w) { QTest::keyClick(w->Edit4, Qt::Key_Enter); }},
        {"Enter in ComboBox1", [](TSzemAd* w) { QTest::keyClick(w->ComboBox1, Qt::Key_Return); }},
        {"Enter in ComboBox2", [](TSzemAd* w) { QTest::keyClick(w->ComboBox2, Qt::Key_Return); }},
    };
    struct Values {
        QString code, name, birth, examDate, examiner, education;
        bool male;
    };
    // The filled values have blanks at their ends and non-ASCII letters, which shows that texts
    // are copied untrimmed and converted with ToCp1250.
    const Values filled = {"AB12", "Kovács Ödön", " 1990. ", "2024.05.06.", "Dr. Szőke Ő", "g: gimnázium ", false};
    const Values empty = {"", "", "", "", "", "", true};
    int round = 0;
    const Values* last = nullptr;
    for (const auto& [way, closeWindow] : closeWays) {
        // Rounds 0, 2, 4 and 6 fill and the odd rounds empty; with seven ways the last round is
        // round 6, so last points to the filled values.
        const Values& v = round++ % 2 == 0 ? filled : empty;
        last = &v;
        const ExaminationRecord before = Examination();
        bool recordWaited = false;
        showSzemAd([&](TSzemAd* w) {
            w->Edit4->setText(v.code);
            w->Edit1->setText(v.name);
            w->Edit2->setText(v.birth);
            w->Edit3->setText(v.examDate);
            w->ComboBox1->setEditText(v.examiner);
            w->ComboBox2->setEditText(v.education);
            (v.male ? w->RadioButton1 : w->RadioButton2)->setChecked(true);
            // This is sampled after the controls change but before closing; if the dialog copied
            // on every edit, the record would already differ from before.
            recordWaited = Examination().SubjectName == before.SubjectName && Examination().IsMale == before.IsMale &&
                           Examination().Education == before.Education;
            closeWindow(w);
        });
        const ExaminationRecord& record = Examination();
        EXPECT_TRUE(recordWaited) << way;
        EXPECT_EQ(record.SubjectCode, ToCp1250(v.code)) << way;
        EXPECT_EQ(record.SubjectName, ToCp1250(v.name)) << way;
        EXPECT_EQ(record.BirthDate, ToCp1250(v.birth)) << way;
        EXPECT_EQ(record.ExamDate, ToCp1250(v.examDate)) << way;
        EXPECT_EQ(record.Examiner, ToCp1250(v.examiner)) << way;
        EXPECT_EQ(record.Education, ToCp1250(v.education)) << way;
        EXPECT_EQ(record.IsMale, v.male) << way;
        // By default, Enter in an editable QComboBox inserts the typed text as an item; both boxes
        // must still have no items, because no drop-down has opened yet.
        EXPECT_EQ(szemAd()->ComboBox1->count() + szemAd()->ComboBox2->count(), 0) << way << ": Enter added an item";
    }
    // Reopening shows what was closed.
    showSzemAd([&](TSzemAd* w) {
        EXPECT_EQ(w->Edit1->text(), last->name);
        EXPECT_EQ(w->ComboBox2->currentText(), last->education);
        EXPECT_EQ(w->RadioButton1->isChecked(), last->male);
        QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    });
    EXPECT_TRUE(errors.empty());
}

// Escape and a close() request must both be ignored; Kész is clicked at the end so that exec
// returns.
TEST_F(SzemAdTest, OnlyKeszCloses)
{
    start();
    bool stayedOpen = false;
    showSzemAd([&](TSzemAd* w) {
        QTest::keyClick(w->Edit2, Qt::Key_Escape);
        w->close();
        stayedOpen = w->isVisible();
        QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    });
    EXPECT_TRUE(stayedOpen);
}

TEST_F(SzemAdTest, CodeIsTypedInUpperCaseAndALoadedCodeStaysAsItIs)
{
    start();
    // type() goes through the key events, so Edit4 uppercases the letters as they are typed,
    // accented ones included.
    showSzemAd([this](TSzemAd* w) {
        type(w->Edit4, QStringLiteral("áb12"));
        EXPECT_EQ(w->Edit4->text(), QStringLiteral("ÁB12"));
        type(w->Edit4, QStringLiteral("őűéx ß"));
        QTest::keyClick(w->Edit4, Qt::Key_Return);
    });
    EXPECT_EQ(Examination().SubjectCode, "\xC1" "B12\xD5\xDB\xC9X \xDF");

    ExaminationRecord loaded = Examination();
    loaded.SubjectCode = "ab\xF5";
    // ControlsFromRecord sets Edit4 without going through typing, so a lower-case code keeps its
    // case.
    szemAd()->ControlsFromRecord(loaded);
    EXPECT_EQ(szemAd()->Edit4->text(), QStringLiteral("abő"));
}

TEST_F(SzemAdTest, ControlsFromRecordFillsTheSixTextsAndTheSex)
{
    start();
    // Both sexes are tried, so each radio button is seen set from the record while the other is
    // cleared.
    for (bool male : {false, true}) {
        ExaminationRecord loaded;
        loaded.SubjectCode = "K1";
        loaded.SubjectName = "Kiss \xC9va";
        loaded.BirthDate = "1990";
        loaded.ExamDate = "2024.05.06.";
        loaded.Examiner = "Dr. Sz\xF5ke";
        loaded.Education = "g: gimn\xE1zium";
        loaded.IsMale = male;
        szemAd()->ControlsFromRecord(loaded);
        EXPECT_EQ(szemAd()->Edit4->text(), QStringLiteral("K1"));
        EXPECT_EQ(szemAd()->Edit1->text(), QStringLiteral("Kiss Éva"));
        EXPECT_EQ(szemAd()->Edit2->text(), QStringLiteral("1990"));
        EXPECT_EQ(szemAd()->Edit3->text(), QStringLiteral("2024.05.06."));
        EXPECT_EQ(szemAd()->ComboBox1->currentText(), QStringLiteral("Dr. Szőke"));
        EXPECT_EQ(szemAd()->ComboBox2->currentText(), QStringLiteral("g: gimnázium"));
        EXPECT_EQ(szemAd()->RadioButton1->isChecked(), male);
        EXPECT_EQ(szemAd()->RadioButton2->isChecked(), !male);
    }
}

TEST_F(SzemAdTest, MarkersBlinkForEmptyFieldsAndGoForFilledOnes)
{
    start();
    // Timer1 runs every 500 ms from start-up, but the tests call Timer1Timer themselves to control
    // the ticks exactly.
    auto* timer = szemAd()->findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->interval(), 500);
    EXPECT_TRUE(timer->isActive());
    // Shown at creation; a hidden window's ticks change nothing.
    for (const char* name : {"Image1", "Image2", "Image3"})
        EXPECT_FALSE(marker(name)->isHidden()) << name;
    szemAd()->Timer1Timer();
    for (const char* name : {"Image1", "Image2", "Image3"})
        EXPECT_FALSE(marker(name)->isHidden()) << name;

    Markers atStartUp, mixed, afterFilling;
    showSzemAd([&](TSzemAd* w) {
        // Right after start-up only the code is empty.
        atStartUp = markersOverTicks(4);
        // Empty name, a blank code, an empty education.
        w->Edit1->clear();
        // A code of a single blank counts as filled, so the code marker stays hidden while the
        // name and education markers blink.
        w->Edit4->setText(QStringLiteral(" "));
        w->ComboBox2->setEditText(QString());
        mixed = markersOverTicks(4);
        w->Edit1->setText(QStringLiteral("x"));
        w->ComboBox2->setEditText(QStringLiteral("a"));
        // Once every field is filled, three ticks are enough: each marker must be hidden from the
        // first tick.
        afterFilling = markersOverTicks(3);
        QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    });
    EXPECT_EQ(atStartUp, (Markers{"hidden", "blinks", "hidden"}));
    EXPECT_EQ(mixed, (Markers{"blinks", "hidden", "blinks"}));
    EXPECT_EQ(afterFilling, (Markers{"hidden", "hidden", "hidden"}));
}

TEST_F(SzemAdTest, NewExaminationEmptiesTheFieldsAndShowsTheWindow)
{
    start();
    // The main form's Edit2 gets "abc" typed, and the form must then be unlocked before its menu
    // actions are used.
    QTest::keyClicks(forms().SDIAppForm->findChild<QLineEdit*>(QStringLiteral("Edit2")), "abc");
    ASSERT_TRUE(forms().SDIAppForm->IsUnlocked());
    // A set code and an empty code are both tried. The new-examination action keeps Edit4's code
    // and empties the other texts, so the code marker blinks only when the code is empty.
    for (const char* code : {"K12", ""}) {
        finishExamination();
        szemAd()->Edit4->setText(QString::fromLatin1(code));
        Examination().SubjectCode = code;
        MarkExaminationUnchanged();  // as saved: nothing is asked
        Markers ticks;
        bool recordResetFirst = false;
        // jvizsglat1 is triggered inside showModal, so the handler runs while the dialog it opens
        // is modal.
        showModal([] { forms().SDIAppForm->findChild<QAction*>(QStringLiteral("jvizsglat1"))->trigger(); }, "SzemAd",
                  [&](QWidget*) {
                      TSzemAd* w = szemAd();
                      EXPECT_EQ(w->Edit4->text(), QString::fromLatin1(code));
                      for (QLineEdit* edit : {w->Edit1, w->Edit2, w->Edit3})
                          EXPECT_EQ(edit->text(), QString()) << edit->objectName().toStdString();
                      EXPECT_EQ(w->ComboBox1->currentText(), QString());
                      EXPECT_EQ(w->ComboBox2->currentText(), QString());
                      EXPECT_TRUE(w->RadioButton1->isChecked());
                      EXPECT_FALSE(w->RadioButton2->isChecked());
                      EXPECT_FALSE(w->CheckBox1->isChecked());
                      // This is checked while the dialog is open, so the record must already be
                      // reset: CurrentItem is 1 and there are no answers or scores.
                      recordResetFirst = Examination().CurrentItem == 1 && Examination().Answers.size() == 0 &&
                                         Examination().Scores == ScoreTables{};
                      ticks = markersOverTicks(4);
                      QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
                  });
        const bool codeEmpty = std::string(code).empty();
        EXPECT_TRUE(recordResetFirst) << code;
        EXPECT_EQ(ticks, (Markers{"blinks", codeEmpty ? "blinks" : "hidden", "blinks"})) << code;
        // After Kész the emptied fields reach the record, while the Opinion and ReportPath set by
        // finishExamination survive the reset.
        const ExaminationRecord& record = Examination();
        EXPECT_TRUE(record.IsMale) << code;
        EXPECT_EQ(record.Education, "") << code;
        EXPECT_EQ(record.SubjectName, "") << code;
        EXPECT_EQ(record.SubjectCode, code);
        EXPECT_EQ(record.Opinion, std::vector<std::string>{"M\xFB" "szaki"});
        EXPECT_EQ(record.ReportPath, "/report.htm");
    }
}

TEST_F(SzemAdTest, MenuItemShowsTheWindow)
{
    start();
    QTest::keyClicks(forms().SDIAppForm->findChild<QLineEdit*>(QStringLiteral("Edit2")), "abc");
    QString caption;
    // Szemadatok1 opens the same dialog without any reset, so the start-up name is still in the
    // record after Kész.
    showModal([] { forms().SDIAppForm->findChild<QAction*>(QStringLiteral("Szemadatok1"))->trigger(); }, "SzemAd",
              [&](QWidget* w) {
                  caption = w->windowTitle();
                  QTest::mouseClick(szemAd()->BitBtn1, Qt::LeftButton);
              });
    EXPECT_EQ(caption, QStringLiteral("Vortaka személyi adatok"));
    EXPECT_EQ(Examination().SubjectName, kNevNelkul);
}

TEST_F(SzemAdTest, TabFollowsTheFocusOrderAndTheFocusComesBackWhereItWas)
{
    start();
    szemAd()->Edit3->setText(QStringLiteral("2024.05.06."));  // no calendar on the way
    // Twelve Tabs go once round the cycle from Edit1 back to Edit1. After the sex switches to
    // RadioButton2, three Backtabs from Edit1 reach BitBtn2, BitBtn1 and CheckBox1.
    const QStringList firstRound = {"RadioButton1", "Edit2",   "Edit3", "ComboBox1", "Button1", "ComboBox2", "Button2",
                                    "Edit4",        "CheckBox1", "BitBtn1", "BitBtn2", "Edit1"};
    QString first;
    QStringList tabbed, backTabbed;
    showSzemAd([&](TSzemAd* w) {
        first = QApplication::focusWidget()->objectName();
        for (int i = 0; i < firstRound.size(); ++i) {
            press(Qt::Key_Tab);
            tabbed << QApplication::focusWidget()->objectName();
        }
        w->RadioButton2->setChecked(true);
        for (int i = 0; i < 3; ++i) {
            press(Qt::Key_Backtab);
            backTabbed << QApplication::focusWidget()->objectName();
        }
        // Tab on to the education box and close from there with Enter.
        for (int i = 0; i < 9; ++i)
            press(Qt::Key_Tab);
        press(Qt::Key_Return);
    });
    EXPECT_EQ(first, QStringLiteral("Edit1"));
    EXPECT_EQ(tabbed, firstRound);
    EXPECT_EQ(backTabbed, (QStringList{"BitBtn2", "BitBtn1", "CheckBox1"}));
    QString returned;
    // The second opening must start with focus on ComboBox2, where the first opening was closed,
    // not on Edit1.
    showSzemAd([&](TSzemAd* w) {
        returned = QApplication::focusWidget()->objectName();
        QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    });
    EXPECT_EQ(returned, QStringLiteral("ComboBox2"));
}

TEST_F(SzemAdTest, EnteringTheEmptyDateFieldOpensTheCalendar)
{
    start();
    struct Step {
        const char* name;
        std::function<void(TSzemAd*)> act;
        QString dateBefore;
        bool opens;
    };
    // Tab from Edit2, Backtab from ComboBox1 and a click all enter Edit3, but open the calendar
    // only when it is empty; the calendar button opens it even when the field is filled.
    const Step steps[] = {
        {"Tab into the empty field", [](TSzemAd* w) { w->Edit2->setFocus(); press(Qt::Key_Tab); }, "", true},
        {"Tab into a filled field", [](TSzemAd* w) { w->Edit2->setFocus(); press(Qt::Key_Tab); }, "2024.05.06.", false},
        {"Backtab into the empty field", [](TSzemAd* w) { w->ComboBox1->setFocus(); press(Qt::Key_Backtab); }, "", true},
        {"click into the empty field", [](TSzemAd* w) { QTest::mouseClick(w->Edit3, Qt::LeftButton); }, "", true},
        {"calendar button, field filled",
         [](TSzemAd* w) { QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("SpeedButton1")), Qt::LeftButton); },
         "1999", true},
    };
    // For each step, Edit3 is set, focus goes to Edit1, and the dialog runs under a driver that
    // expects the dialog and, when the step opens it, the Kalend form; closeWhenActiveAgain waits
    // until any calendar has gone.
    for (const auto& step : steps) {
        szemAd()->Edit3->setText(step.dateBefore);
        szemAd()->Edit1->setFocus();
        bool calendarShown = false;
        ModalDriver driver;
        driver.expect(QStringLiteral("SzemAd"), [&](QWidget* w) {
            // setActiveWindow makes the dialog active so that Tab and clicks change its focus.
            QApplication::setActiveWindow(w);
            step.act(szemAd());
            closeWhenActiveAgain();
        });
        if (step.opens)
            driver.expect(QStringLiteral("Kalend"), [&](QWidget* kalend) {
                calendarShown = true;
                // OK in the calendar takes today's date, which must reach the record as
                // ExamDateText formats it.
                QTest::mouseClick(kalend->findChild<QPushButton*>(QStringLiteral("OKbutton")), Qt::LeftButton);
            });
        szemAd()->exec();
        EXPECT_TRUE(driver.failures().isEmpty()) << step.name << ": " << driver.failures().join(", ").toStdString();
        EXPECT_EQ(calendarShown, step.opens) << step.name;
        // A step without the calendar leaves the record with Edit3's text as it was set, in its
        // ToCp1250 form.
        const std::string expected = step.opens ? ExamDateText(QDate::currentDate()) : ToCp1250(step.dateBefore);
        EXPECT_EQ(Examination().ExamDate, expected) << step.name;
    }
}

TEST_F(SzemAdTest, ReopeningWithTheFocusInTheEmptyDateFieldDoesNotOpenTheCalendar)
{
    start();
    // The first opening ends with focus in an emptied Edit3, so the second opening gives focus
    // back there; that must not count as entering the field.
    showSzemAd([](TSzemAd* w) {
        w->Edit3->setText(QStringLiteral("x"));
        w->Edit3->setFocus();
        w->Edit3->clear();
        QTest::keyClick(w->Edit3, Qt::Key_Return);
    });
    // A calendar opened now would be left open and fail the driver.
    showSzemAd([this](TSzemAd*) { closeWhenActiveAgain(); });
    EXPECT_EQ(Examination().ExamDate, "");
}

TEST_F(SzemAdTest, DropDownsReadTheirListAtEveryOpeningAndKeepTheText)
{
    start();
    TSzemAd* w = szemAd();
    const auto items = [](QComboBox* box) {
        QStringList all;
        for (int i = 0; i < box->count(); ++i)
            all << box->itemText(i);
        return all;
    };
    const auto dropDown = [](QComboBox* box) {
        QTest::keyClick(box, Qt::Key_F4);
        const bool shown = box->view()->isVisible();
        box->hidePopup();
        return shown;
    };
    // The examiner box starts with no items; F4 opens its popup, which reads the list file at each
    // opening while the edit text stays as it was.
    EXPECT_EQ(w->ComboBox1->count(), 0);
    w->ComboBox1->setEditText(QStringLiteral("Saját Név"));
    EXPECT_TRUE(dropDown(w->ComboBox1));
    EXPECT_EQ(items(w->ComboBox1), (QStringList{"Kovács Éva", "Szabó Gábor"}));
    EXPECT_EQ(w->ComboBox1->currentText(), QStringLiteral("Saját Név"));
    EXPECT_TRUE(dropDown(w->ComboBox2));
    EXPECT_EQ(items(w->ComboBox2), (QStringList{"a: 8 általános", "g: gimnázium"}));
    EXPECT_EQ(w->ComboBox2->currentText(), QStringLiteral("a: 8 általános"));

    // Edited on disk: the next opening shows it, blanks and empty lines included.
    writeDataFile(kExaminers, " Kov\xE1" "cs \xC9va \n\nT\xF3th");
    // The rewritten file is read at the next opening: blanks at the ends are kept and the empty
    // line becomes an empty item.
    dropDown(w->ComboBox1);
    EXPECT_EQ(items(w->ComboBox1), (QStringList{" Kovács Éva ", "", "Tóth"}));
    w->ComboBox1->setCurrentIndex(0);
    EXPECT_EQ(w->ComboBox1->currentText(), QStringLiteral(" Kovács Éva "));

    // A list that cannot be read is reported and the items stay.
    QFile::remove(QString::fromStdString(dataPath(kEducation)));
    dropDown(w->ComboBox2);
    EXPECT_EQ(errors, std::vector<std::string>{FailureMessage(FileTask::ReadList, dataPath(kEducation),
                                                              "Cannot open file " + dataPath(kEducation))});
    EXPECT_EQ(items(w->ComboBox2), (QStringList{"a: 8 általános", "g: gimnázium"}));
}

TEST_F(SzemAdTest, ListButtonsOpenTheEditorOnTheirListAndAnEditShowsAtTheNextDropDown)
{
    start();
    struct Case {
        const char* button;
        std::string selector;
        QString caption;
        QString firstLine;
        QComboBox* box;
    };
    const Case cases[] = {
        {"Button1", "vv", QStringLiteral("Vizsgálatvezetők listája"), QStringLiteral("Kovács Éva"), szemAd()->ComboBox1},
        {"Button2", "isk", QStringLiteral("Iskolázottsági osztályok"), QStringLiteral("a: 8 általános"),
         szemAd()->ComboBox2},
    };
    // For each button the driver expects three modal windows in order: the dialog, the VV_lista
    // editor that the button opens, and the dialog again after the editor's BitBtn2.
    for (const auto& c : cases) {
        std::string selector;
        QString caption, firstLine, lastItem;
        ModalDriver driver;
        driver.expect(QStringLiteral("SzemAd"), [&](QWidget* w) {
            QApplication::setActiveWindow(w);
            QTest::mouseClick(w->findChild<QPushButton*>(QLatin1String(c.button)), Qt::LeftButton);
        });
        driver.expect(QStringLiteral("VV_lista"), [&](QWidget* editor) {
            // ListSelector is read while the editor is open and must name the button's list, "vv"
            // or "isk".
            selector = ListSelector();
            caption = editor->windowTitle();
            auto* memo = editor->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
            firstLine = memo->document()->firstBlock().text();
            // Text is typed after the end of the memo; after BitBtn2 it must appear as the last
            // item at the next drop-down.
            memo->moveCursor(QTextCursor::End);
            type(memo, QStringLiteral("új sor"));
            QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("BitBtn2")), Qt::LeftButton);
        });
        driver.expect(QStringLiteral("SzemAd"), [&](QWidget*) {
            QTest::keyClick(c.box, Qt::Key_F4);
            c.box->hidePopup();
            lastItem = c.box->itemText(c.box->count() - 1);
            QTest::mouseClick(szemAd()->BitBtn1, Qt::LeftButton);
        });
        szemAd()->exec();
        EXPECT_TRUE(driver.failures().isEmpty()) << c.button << ": " << driver.failures().join(", ").toStdString();
        EXPECT_EQ(selector, c.selector);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(firstLine, c.firstLine);
        EXPECT_EQ(lastItem, QStringLiteral("új sor"));
    }
    EXPECT_TRUE(errors.empty());
}

}
