/*
 * Builds the personal-data dialog and keeps its fields and the shared examination record in step.
 * CopyToRecord writes the fields into Examination() in code page 1250, and ControlsFromRecord
 * loads them back. Closing the dialog copies the fields, reclassifies and autosaves. The drop-down
 * lists reread their list files each time they open, and the list buttons set ListSelector before
 * running the list editor. A half-second timer blinks the markers of empty required fields, and
 * entering the empty examination-date field opens the calendar, which fills that field itself.
 */
#include "subject/szem_ad.h"

#include "examination/changes.h"
#include "examination/examination_record.h"
#include "runtime/cp1250.h"
#include "runtime/help_file.h"
#include "runtime/paths.h"
#include "runtime/report.h"
#include "subject/kalendar.h"
#include "subject/list_files.h"
#include "subject/vv.h"
#include "ui/forms.h"
#include "ui/help.h"
#include "ui/look.h"
#include "ui/text_input.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

constexpr QSize kClientSize(410, 331);
constexpr int kStripHeight = 41;
constexpr int kEditHeight = 24;

// Every letter in upper case, accented ones included; one character stays one
// character ("ß" has no single upper-case letter and stays).
QString UpperCase(QString text)
{
    for (QChar& ch : text)
        ch = ch.toUpper();
    return text;
}

// Letters typed or pasted into the edit turn into upper case; a text that the
// program sets stays as it is.
void TypeInUpperCase(QLineEdit* edit)
{
    // textEdited is emitted only for the examiner's edits, never for setText. The setText inside
    // therefore does not call the handler again, and a text set by the program stays as it is.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const QString upper = UpperCase(text);
        if (upper == text)
            return;
        // setText puts the cursor at the end. The upper-case text has the same length, so the old
        // position is still valid and is restored.
        const int cursor = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(cursor);
    });
}

// An editable drop-down list that refills its items just before it opens.
class DropDownComboBox : public QComboBox {
public:
    DropDownComboBox(QWidget* parent, std::function<void()> dropDown)
        : QComboBox(parent), dropDown_(std::move(dropDown))
    {
        setEditable(true);
        // Typed text never becomes an item; the items come only from the list file.
        setInsertPolicy(QComboBox::NoInsert);
    }
    void showPopup() override
    {
        // The items are refilled before the popup opens, so it shows the file as it is now,
        // including edits made in the list editor.
        dropDown_();
        QComboBox::showPopup();
    }

private:
    std::function<void()> dropDown_;
};

QGroupBox* Group(QWidget* parent, const char* name, const QString& title, const QRect& place)
{
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(name));
    group->setGeometry(place);
    return group;
}

QLineEdit* Edit(QWidget* parent, const char* name, QPoint place, int width)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(QRect(place, QSize(width, kEditHeight)));
    return edit;
}

QLabel* Marker(QWidget* parent, const char* name, const QRect& place)
{
    auto* marker = new QLabel(parent);
    marker->setObjectName(QLatin1String(name));
    marker->setGeometry(place);
    marker->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    marker->setPixmap(RequiredMarker());
    return marker;
}

QPushButton* ListButton(QWidget* parent, const char* name, const QRect& place)
{
    auto* button = new QPushButton(QStringLiteral("Lista módosítása"), parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    return button;
}

// The drop-down's items become the lines of the list file; its text stays.
// A failed read is reported and the items stay as they were.
void ReadListInto(QComboBox* box, const Path& path)
{
    std::vector<std::string> lines;
    // RunReported reports a failure itself and returns false; the drop-down then keeps its old
    // items.
    if (!RunReported(FileTask::ReadList, path, [&] { lines = ReadListItems(path); }))
        return;
    // The text is kept because clear() and setCurrentIndex empty the edit text. findText gives -1
    // when the text is no longer an item, and setEditText then puts the text back either way.
    const QString text = box->currentText();
    box->clear();
    for (const std::string& line : lines)
        box->addItem(FromCp1250(line));
    box->setCurrentIndex(box->findText(text));
    box->setEditText(text);
}

// Focus that the examiner moved there, not the window's focus coming back.
bool IsEnteredByExaminer(Qt::FocusReason reason)
{
    // When the calendar closes, the focus returns to Edit3 with the window-activation reason.
    // Without this test, an Edit3 that is still empty would open the calendar again.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}

TSzemAd::TSzemAd(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SzemAd"));
    setWindowTitle(QStringLiteral("Vortaka személyi adatok"));
    setFont(PixelFont("System", 13));
    setFixedSize(kClientSize);
    // The controls must exist before the tab order is set, and FormCreate copies them into the
    // record.
    CreateControls();
    SetFocusOrder();
    FormCreate();
}

void TSzemAd::CreateControls()
{
    auto* label = new QLabel(QStringLiteral("v.sz. kód:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->move(9, 12);
    AutoSize(label);
    Image2 = Marker(this, "Image2", {75, 8, 12, 24});
    Edit4 = Edit(this, "Edit4", {90, 8}, 154);
    TypeInUpperCase(Edit4);
    CheckBox1 = new QCheckBox(QStringLiteral("legyen ez a fájlnév"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(252, 13, 152, 17);
    // The option starts checked.
    CheckBox1->setChecked(true);

    QGroupBox* name = Group(this, "GroupBox1", QStringLiteral("A Vsz. neve"), {15, 45, 185, 57});
    Image1 = Marker(name, "Image1", {7, 22, 12, 24});
    // At 38, 67 on the window: on the group, beside its marker.
    Edit1 = Edit(name, "Edit1", {23, 22}, 146);
    // The name starts filled, so its marker does not blink when the window first opens.
    Edit1->setText(QStringLiteral("Név Nélkül"));

    QGroupBox* sex = Group(this, "GroupBox2", QStringLiteral("Neme"), {208, 56, 185, 45});
    RadioButton1 = new QRadioButton(QStringLiteral("férfi"), sex);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->move(32, 20);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("nő"), sex);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->move(112, 20);

    QGroupBox* birth = Group(this, "GroupBox3", QStringLiteral("Szül. ideje."), {14, 109, 185, 57});
    Edit2 = Edit(birth, "Edit2", {16, 28}, 153);

    QGroupBox* examDate = Group(this, "GroupBox4", QStringLiteral("A vizsg. időpontja"), {210, 107, 184, 57});
    Edit3 = Edit(examDate, "Edit3", {20, 24}, 113);
    // The dialog's eventFilter watches this field's focus-in to open the calendar.
    Edit3->installEventFilter(this);
    SpeedButton1 = new QToolButton(examDate);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(141, 24, 23, 22);
    SpeedButton1->setIcon(CalendarPageIcon());
    // The button never takes the focus, so clicking it leaves Edit3's focus as it is, and tabbing
    // skips it.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    connect(SpeedButton1, &QToolButton::clicked, this, &TSzemAd::SpeedButton1Click);

    QGroupBox* examiner = Group(this, "GroupBox5", QStringLiteral("Vizsgálatvezető"), {212, 171, 183, 101});
    // The lambda runs only while the combo box exists, and the combo box is a child of this
    // window.
    ComboBox1 = new DropDownComboBox(examiner, [this] { ComboBox1DropDown(); });
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(14, 28, 157, kEditHeight);
    Button1 = ListButton(examiner, "Button1", {13, 59, 158, 33});
    connect(Button1, &QPushButton::clicked, this, &TSzemAd::Button1Click);

    QGroupBox* education = Group(this, "GroupBox6", QStringLiteral("Isk. végzettsége"), {16, 172, 187, 100});
    Image3 = Marker(education, "Image3", {8, 26, 11, 24});
    ComboBox2 = new DropDownComboBox(education, [this] { ComboBox2DropDown(); });
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setGeometry(24, 27, 152, kEditHeight);
    // The education starts filled, so its marker does not blink at first.
    ComboBox2->setEditText(QStringLiteral("a: 8 általános"));
    Button2 = ListButton(education, "Button2", {12, 59, 164, 33});
    connect(Button2, &QPushButton::clicked, this, &TSzemAd::Button2Click);

    QFrame* strip = ButtonStrip(this, kStripHeight);
    BitBtn2 = StripButton(strip, "BitBtn2", QStringLiteral("&Súgó"), {93, 9, 87, 28}, HelpIcon());
    BitBtn1 = StripButton(strip, "BitBtn1", QStringLiteral("Kész"), {281, 9, 87, 28}, OkIcon());
    // As the default button, "Kész" is pressed by Enter anywhere in the dialog.
    BitBtn1->setDefault(true);
    connect(BitBtn2, &QPushButton::clicked, this, &TSzemAd::BitBtn2Click);
    // accept() reaches done(), the override that runs FormClose before the dialog closes.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    // The fields hold record texts, stored in code page 1250 on single lines.
    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4})
        AcceptStorableText(edit);
    for (QComboBox* box : {ComboBox1, ComboBox2})
        AcceptStorableText(box);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The marker is shown for one tick and hidden for the next, one blink per second.
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &TSzemAd::Timer1Timer);
    Timer1->start();

    // Edit3Enter runs once the field has taken the focus, not inside the focus
    // change; by then the examiner may have moved on.
    Edit3Entered = new QTimer(this);
    Edit3Entered->setSingleShot(true);
    Edit3Entered->setInterval(0);
    connect(Edit3Entered, &QTimer::timeout, this, [this] {
        // The zero-interval timer fires after the focus change has finished. The field must still
        // have the focus then.
        if (focusWidget() == Edit3)
            Edit3Enter();
    });
}

void TSzemAd::SetFocusOrder()
{
    // setTabOrder is chained pairwise: each widget is followed by the next in this list.
    QWidget* const order[] = {Edit1,     RadioButton1, RadioButton2, Edit2,     Edit3,   ComboBox1, Button1,
                              ComboBox2, Button2,      Edit4,        CheckBox1, BitBtn1, BitBtn2};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    Edit1->setFocus();
}

void TSzemAd::FormCreate()
{
    // The record starts with the window's default values before the window is ever shown.
    CopyToRecord();
}

void TSzemAd::setVisible(bool visible)
{
    // showing_ is true only during the show or hide itself. The focus that showing the window
    // gives to Edit3 therefore does not open the calendar, and the flag is false again afterwards.
    showing_ = visible;
    QDialog::setVisible(visible);
    showing_ = false;
}

void TSzemAd::done(int result)
{
    // A pending calendar opening is cancelled, so the calendar cannot appear after this window has
    // closed.
    Edit3Entered->stop();
    FormClose();
    QDialog::done(result);
}

void TSzemAd::FormClose()
{
    // The record gets the final field values first; ClassifyAgain and the autosave both use the
    // record.
    CopyToRecord();
    // The classes follow the sex and education that the window closed with.
    ClassifyAgain(Examination());
    AutosaveChanges();
    // Shown or not: closing saves an edited help text.
    forms().HelpAblak->CloseHelp();
}

void TSzemAd::CopyToRecord()
{
    ExaminationRecord& record = Examination();
    record.SubjectCode = ToCp1250(Edit4->text());
    record.SubjectName = ToCp1250(Edit1->text());
    record.BirthDate = ToCp1250(Edit2->text());
    record.ExamDate = ToCp1250(Edit3->text());
    record.Examiner = ToCp1250(ComboBox1->currentText());
    record.Education = ToCp1250(ComboBox2->currentText());
    // RadioButton2 is not read: the two buttons share one group box, so they are mutually
    // exclusive and it is always the opposite.
    record.IsMale = RadioButton1->isChecked();
}

void TSzemAd::ControlsFromRecord(const ExaminationRecord& record)
{
    Edit4->setText(FromCp1250(record.SubjectCode));
    Edit1->setText(FromCp1250(record.SubjectName));
    Edit2->setText(FromCp1250(record.BirthDate));
    Edit3->setText(FromCp1250(record.ExamDate));
    ComboBox1->setEditText(FromCp1250(record.Examiner));
    ComboBox2->setEditText(FromCp1250(record.Education));
    // Both buttons are set because unchecking the checked button of an exclusive pair has no
    // effect. Only checking the other button moves the choice.
    RadioButton1->setChecked(record.IsMale);
    RadioButton2->setChecked(!record.IsMale);
}

void TSzemAd::ClearForNewExamination()
{
    // The subject code (Edit4) and the file-name check box keep their values.
    for (QLineEdit* edit : {Edit1, Edit2, Edit3})
        edit->clear();
    for (QComboBox* box : {ComboBox1, ComboBox2})
        box->setEditText(QString());
    // Checking RadioButton1 unchecks RadioButton2, so the sex returns to the default.
    RadioButton1->setChecked(true);
    RadioButton2->setChecked(false);
}

void TSzemAd::Timer1Timer()
{
    // While the window is hidden, the markers keep their state.
    if (!isVisible())
        return;
    const std::pair<QString, QLabel*> fields[] = {
        {Edit1->text(), Image1}, {Edit4->text(), Image2}, {ComboBox2->currentText(), Image3}};
    // An empty field's marker blinks; a filled one's goes.
    for (const auto& [text, marker] : fields)
        marker->setVisible(text.isEmpty() && marker->isHidden());
}

bool TSzemAd::eventFilter(QObject* watched, QEvent* event)
{
    // Four conditions must all hold: the event is for Edit3, it is a focus-in, the window is not
    // in the middle of showing, and the examiner moved the focus there.
    if (watched == Edit3 && event->type() == QEvent::FocusIn && !showing_ &&
        IsEnteredByExaminer(static_cast<QFocusEvent*>(event)->reason()))
        Edit3Entered->start();
    return QDialog::eventFilter(watched, event);
}

void TSzemAd::Edit3Enter()
{
    // Only an empty field opens the calendar; a filled date is left for typing.
    if (Edit3->text().isEmpty())
        SpeedButton1Click();
}

void TSzemAd::SpeedButton1Click()
{
    // exec() blocks until the calendar confirms. The calendar writes Edit3 itself, and being a
    // single instance it opens on the month it last showed.
    forms().Kalend->exec();
}

void TSzemAd::ComboBox1DropDown()
{
    // The list file is reread at every opening, so changes saved in the list editor appear at the
    // next drop-down.
    ReadListInto(ComboBox1, paths::ExaminersList());
}

void TSzemAd::ComboBox2DropDown()
{
    ReadListInto(ComboBox2, paths::EducationList());
}

void TSzemAd::Button1Click()
{
    EditList("vv");
}

void TSzemAd::Button2Click()
{
    EditList("isk");
}

// The help stays open beside this window, which goes on waiting for "Kész".
void TSzemAd::BitBtn2Click()
{
    // The help window takes its file from HelpFilePath(), so the path is set before ShowHelp.
    HelpFilePath() = paths::PersonalDataHelp();
    forms().HelpAblak->setWindowTitle(QStringLiteral("súgó a személyi adatok kitöltéséhez"));
    forms().HelpAblak->ShowHelp();
}

void TSzemAd::EditList(const char* selector)
{
    // The list editor reads the selector while it runs, so it is set just before the modal exec().
    ListSelector() = selector;
    forms().VV_lista->exec();
}
