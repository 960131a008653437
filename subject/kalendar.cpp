/*
 * Builds the date-picker dialog: year and month captions above a raised panel, which holds the
 * month view and a strip of day names over it, plus four buttons. Every date change goes through
 * the month view's date. RefreshCaptions then rewrites both captions from that date, and Display
 * combines the two steps for the month buttons and "mai nap". Confirm writes the view's date into
 * the personal-data window's Edit3 and accepts the dialog, the only way it closes.
 */
#include "subject/kalendar.h"

#include "runtime/cp1250.h"
#include "subject/calendar_date.h"
#include "subject/month_view.h"
#include "subject/szem_ad.h"
#include "ui/forms.h"
#include "ui/look.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

constexpr QSize kClientSize(418, 223);
constexpr int kDayNameWidth = 45;
// " szomb." fits its cell whole only in a 12-pixel face with a pixel each side.
constexpr int kDayNamePixels = 12;
constexpr int kDayNameMargin = 1;

const char* const kMonthNames[] = {"január",  "február", "március",    "április", "május",    "június",
                                   "július",  "augusztus", "szeptember", "október", "november", "december"};
// Sunday first; four of them begin with a blank.
const char* const kDayNames[] = {" vas.", "hétfő", " kedd", "szerda", " csüt.", "péntek", " szomb."};

// Gives black, Black-weight 16-pixel text. The text is set later by RefreshCaptions, which also
// resizes the label to fit it.
QLabel* Caption(QWidget* parent, const char* name, QPoint place)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->move(place);
    QFont heavy = PixelFont("Arial Black", 16);
    heavy.setWeight(QFont::Black);
    label->setFont(heavy);
    QPalette black = label->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(black);
    return label;
}

// A day name drawn with a pixel of margin, not the item view's wider ones.
class DayNameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Fills with Base and writes with Text whatever the item's state, so a selected or focused
    // cell draws nothing different.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        painter->fillRect(option.rect, option.palette.color(QPalette::Base));
        painter->setFont(option.font);
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(option.rect.adjusted(kDayNameMargin, 0, -kDayNameMargin, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, index.data().toString());
        painter->restore();
    }
};

// Yellow names on navy; selected cells look the same as the others.
QTableWidget* DayNameStrip(QWidget* parent)
{
    auto* strip = new QTableWidget(parent);
    strip->setObjectName(QStringLiteral("NapokNeve"));
    // The strip has the same origin and width as the month view in the panel. It is created after
    // the view, so it lies over the view's header row, which is 129 / 7, about 18 pixels high.
    // Seven 45-pixel columns fill 315 of its 325 pixels.
    strip->setGeometry(8, 8, 325, 17);
    // Hidden before the cells exist: a shown header measures its texts.
    strip->horizontalHeader()->hide();
    strip->verticalHeader()->hide();
    strip->setRowCount(1);
    strip->setColumnCount(std::size(kDayNames));
    // Minimums of 1 keep the headers' own minimum sizes from overriding the 45-pixel columns and
    // the 17-pixel row.
    strip->horizontalHeader()->setMinimumSectionSize(1);
    strip->horizontalHeader()->setDefaultSectionSize(kDayNameWidth);
    strip->verticalHeader()->setMinimumSectionSize(1);
    strip->verticalHeader()->setDefaultSectionSize(17);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setFocusPolicy(Qt::NoFocus);
    strip->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The whole strip is kept selected: SelectWholeStrip selects it at start and again after every
    // click on it.
    strip->setSelectionMode(QAbstractItemView::ContiguousSelection);
    strip->setFont(PixelFont("Arial", kDayNamePixels));
    strip->setItemDelegate(new DayNameDelegate(strip));
    QPalette navy = strip->palette();
    // The highlight roles get the same navy and yellow as the normal ones, so the constant
    // selection cannot be seen.
    for (QPalette::ColorRole ground : {QPalette::Base, QPalette::Window, QPalette::Highlight})
        navy.setColor(ground, QColor(0, 0, 128));
    for (QPalette::ColorRole text : {QPalette::Text, QPalette::HighlightedText})
        navy.setColor(text, Qt::yellow);
    strip->setPalette(navy);
    return strip;
}

}

TKalend::TKalend(QWidget* parent, const QDate& today)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Kalend"));
    setWindowTitle(QStringLiteral("Naptár"));
    setFixedSize(kClientSize);
    QPalette aqua = palette();
    aqua.setColor(QPalette::Window, QColor(0, 255, 255));
    setPalette(aqua);
    setAutoFillBackground(true);
    // The order matters: the controls must exist before the view's date is set, and FormCreate
    // reads that date as the start date.
    CreateControls();
    Calendar1->setDate(today);
    FormCreate();
}

void TKalend::CreateControls()
{
    EvSzam = Caption(this, "EvSzam", {12, 4});
    Honap = Caption(this, "Honap", {76, 4});

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(8, 32, 341, 145);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Calendar1 = new MonthView(panel);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    Calendar1->setGeometry(8, 8, 325, 129);
    // The view emits dayClicked after it has already changed its date, so the handler only has to
    // refresh.
    connect(Calendar1, &MonthView::dayClicked, this, &TKalend::Calendar1Click);
    connect(Calendar1, &MonthView::doubleClicked, this, &TKalend::Calendar1DblClick);
    NapokNeve = DayNameStrip(panel);
    // A click would narrow the strip's selection to one cell, so the handler selects it all again.
    connect(NapokNeve, &QTableWidget::cellClicked, this, &TKalend::NapokNeveClick);

    connect(PictureButton(this, "OKbutton", QStringLiteral("O.K."), {356, 32, 57, 25}), &QPushButton::clicked, this,
            &TKalend::OKbuttonClick);
    connect(PictureButton(this, "PrevMonth", QStringLiteral("előző hónap"), {8, 184, 153, 33}, StepIcon(false)),
            &QPushButton::clicked, this, &TKalend::PrevMonthClick);
    connect(PictureButton(this, "Now", QStringLiteral("mai nap"), {168, 184, 89, 33}, CalendarPageIcon()),
            &QPushButton::clicked, this, &TKalend::NowClick);
    connect(PictureButton(this, "nextMonth", QStringLiteral("következő hónap"), {264, 184, 149, 33}, StepIcon(true)),
            &QPushButton::clicked, this, &TKalend::nextMonthClick);
    // Only a double click and "O.K." confirm: Enter presses no button.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    // The view takes the focus at once, so the arrow keys move the day without a click first.
    Calendar1->setFocus();
}

void TKalend::FormCreate()
{
    SelectWholeStrip();
    // Fixed here for the dialog's lifetime; "mai nap" returns to this date, not to the clock's
    // current one.
    startDate_ = Calendar1->date();
    RefreshCaptions();
    // Items are added only after the header was hidden and the widths were fixed.
    for (int column = 0; column < NapokNeve->columnCount(); ++column)
        NapokNeve->setItem(0, column, new QTableWidgetItem(QString::fromUtf8(kDayNames[column])));
}

void TKalend::SelectWholeStrip()
{
    NapokNeve->selectAll();
}

void TKalend::RefreshCaptions()
{
    const QDate date = Calendar1->date();
    // The captions read, for example, "2000." and "május." for May 2000.
    EvSzam->setText(QString::number(date.year()) + QLatin1Char('.'));
    // Months 1 to 12 index the twelve names 0 to 11.
    Honap->setText(QString::fromUtf8(kMonthNames[date.month() - 1]) + QLatin1Char('.'));
    // AutoSize runs after setText, so each label's width follows its new text.
    AutoSize(EvSzam);
    AutoSize(Honap);
}

void TKalend::Display(const QDate& date)
{
    Calendar1->setDate(date);
    RefreshCaptions();
}

// A click on a day name moves no date, so refreshing the captions changes nothing visible.
// Reselecting the strip is what the click needs.
void TKalend::NapokNeveClick()
{
    SelectWholeStrip();
    RefreshCaptions();
}

// The month view has already made the clicked day the displayed one.
void TKalend::Calendar1Click()
{
    NapokNeveClick();
}

void TKalend::PrevMonthClick()
{
    // The month steps keep the day where the target month has it and otherwise clamp it. For
    // example, 31 March one month back gives the last day of February.
    Display(PreviousMonth(Calendar1->date()));
}

void TKalend::nextMonthClick()
{
    Display(NextMonth(Calendar1->date()));
}

void TKalend::NowClick()
{
    // The dialog is a single shared instance, so this is the date it was built with, even after
    // later openings.
    Display(startDate_);
}

void TKalend::OKbuttonClick()
{
    Confirm();
}

void TKalend::Calendar1DblClick()
{
    Confirm();
}

void TKalend::Confirm()
{
    // The date is written straight into the personal-data window's Edit3 through forms(). setText
    // does not emit textEdited, so that field's own edit handlers do not run.
    forms().SzemAd->Edit3->setText(FromCp1250(ExamDateText(Calendar1->date())));
    // reject() is overridden to do nothing, so this accept() is the only way the exec() that
    // opened the dialog returns.
    accept();
}
