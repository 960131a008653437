#include "questionnaire/vizsgal.h"

#include "examination/answer_times.h"
#include "examination/answers_model.h"
#include "examination/autosave.h"
#include "examination/examination_record.h"
#include "questionnaire/answer_line.h"
#include "questionnaire/scoring.h"
#include "questionnaire/statement_bank.h"
#include "runtime/cp1250.h"
#include "ui/forms.h"
#include "ui/hatter.h"
#include "ui/help.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPolygonF>
#include <QProxyStyle>
#include <QPushButton>
#include <QToolButton>

namespace {

constexpr QSize kClientSize(516, 325);
constexpr int kF10NarrowWidth = 540;
constexpr int kF10WideWidth = 670;
constexpr int kWidenedWidth = 640;   // SpeedButton5: the answers list comes into view
constexpr int kNarrowedWidth = 524;  // SpeedButton6

constexpr int kArrowButtonSize = 38;
constexpr int kArrowPictureSize = 30;
constexpr int kSmallPictureSize = 14;

// The controls of one screen position, in Position order.
struct PositionControls {
    const char* memo;
    QRect memoRect;
    const char* label;
    QPoint labelPos;
    const char* button;
    QPoint buttonPos;
    qreal arrowAngle;  // degrees clockwise from pointing right
    Qt::Key key;
};

const PositionControls kPositions[] = {
    {"Memo1", {4, 129, 189, 77}, "Label2", {6, 111}, "SpeedButton1", {198, 150}, 180, Qt::Key_Left},
    {"Memo2", {172, 21, 185, 77}, "Label3", {172, 4}, "SpeedButton2", {242, 102}, 270, Qt::Key_Up},
    {"Memo3", {172, 241, 185, 77}, "Label4", {172, 226}, "SpeedButton3", {244, 198}, 90, Qt::Key_Down},
    {"Memo4", {328, 131, 185, 77}, "Label5", {328, 113}, "SpeedButton4", {287, 150}, 0, Qt::Key_Right},
};

std::optional<Position> ArrowKeyPosition(int key)
{
    for (int position = Left; position <= Right; ++position)
        if (kPositions[position].key == key)
            return static_cast<Position>(position);
    return std::nullopt;
}

QPixmap BlankPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A filled arrow pointing right, turned by the angle. The icon derives its
// disabled picture from this one.
QIcon ArrowIcon(int size, qreal angle)
{
    QPixmap pixmap = BlankPixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(size / 2.0, size / 2.0);
    painter.rotate(angle);
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(0, 0, 160));
    painter.drawPolygon(QPolygonF({{-13, -5}, {1, -5}, {1, -12}, {14, 0}, {1, 12}, {1, 5}, {-13, 5}}));
    return QIcon(pixmap);
}

// A red octagon, the sign of STOP.
QIcon StopIcon()
{
    constexpr int size = 32;
    QPixmap pixmap = BlankPixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(QColor(200, 0, 0));
    painter.drawPolygon(QPolygonF({{10, 1}, {22, 1}, {31, 10}, {31, 22}, {22, 31}, {10, 31}, {1, 22}, {1, 10}}));
    return QIcon(pixmap);
}

// The centre of the diamond: a target ring where the eye rests between items.
QPixmap CentrePicture(int size)
{
    QPixmap pixmap = BlankPixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(size / 2.0, size / 2.0);
    painter.setPen(QPen(QColor(0, 0, 160), 2));
    painter.setBrush(QColor(255, 220, 120));
    painter.drawEllipse(centre, size / 2.0 - 2, size / 2.0 - 2);
    painter.setBrush(QColor(0, 0, 160));
    painter.drawEllipse(centre, size / 8.0, size / 8.0);
    return pixmap;
}

QToolButton* FlatPictureButton(QWidget* parent, const char* name, const QRect& rect, const QIcon& icon,
                               int pictureSize)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(rect);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(icon);
    button->setIconSize(QSize(pictureSize, pictureSize));
    return button;
}

// A font by name and pixel size; where the name is unknown the style hint
// picks a similar one.
QFont PixelFont(const char* family, QFont::StyleHint hint)
{
    QFont font(QString::fromLatin1(family));
    font.setStyleHint(hint);
    font.setPixelSize(13);
    return font;
}

// The answers list draws its lines one pixel in from the edge, as a classic
// list box does, not with this toolkit's wider item margins: a whole answer
// line ("162:kö:ga,ad,hu") then fits beside the scroll bar.
class ListBoxStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        return metric == PM_FocusFrameHMargin ? 0 : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

}

Tvizsg::Tvizsg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("vizsg"));
    setWindowTitle(QStringLiteral("Válasszon a nyilakkal!"));
    setFont(PixelFont("System", QFont::SansSerif));
    setFixedSize(kClientSize);
    CreateControls();
    qApp->installEventFilter(this);
    FormCreate();
}

Tvizsg::~Tvizsg()
{
    qApp->removeEventFilter(this);
}

void Tvizsg::CreateControls()
{
    const std::array<void (Tvizsg::*)(), 4> clicks = {&Tvizsg::SpeedButton1Click, &Tvizsg::SpeedButton2Click,
                                                      &Tvizsg::SpeedButton3Click, &Tvizsg::SpeedButton4Click};
    for (int position = Left; position <= Right; ++position) {
        const PositionControls& controls = kPositions[position];

        auto* memo = new QPlainTextEdit(this);
        memo->setObjectName(QLatin1String(controls.memo));
        memo->setGeometry(controls.memoRect);
        memo->setReadOnly(true);
        memo->setFocusPolicy(Qt::ClickFocus);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Memos[position] = memo;

        auto* label = new QLabel(QStringLiteral("******"), this);
        label->setObjectName(QLatin1String(controls.label));
        // Sized once to the design text, which is wider than any entry
        // number: showing an item then does not measure the labels again,
        // and a left-aligned number shows where it would in a label of its own size.
        label->setGeometry(QRect(controls.labelPos, label->sizeHint()));
        Labels[position] = label;

        QToolButton* button =
            FlatPictureButton(this, controls.button, QRect(controls.buttonPos, QSize(kArrowButtonSize, kArrowButtonSize)),
                              ArrowIcon(kArrowPictureSize, controls.arrowAngle), kArrowPictureSize);
        // Latching: a click pushes it down, the answer releases it.
        button->setCheckable(true);
        connect(button, &QToolButton::clicked, this, clicks[position]);
        ArrowButtons[position] = button;
    }

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(239, 144, 46, 50);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(244, 150, 36, 38);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(CentrePicture(32));

    StopGomb = new QPushButton(QStringLiteral("STOP"), this);
    StopGomb->setObjectName(QStringLiteral("StopGomb"));
    StopGomb->setGeometry(402, 26, 109, 59);
    StopGomb->setIcon(StopIcon());
    StopGomb->setIconSize(QSize(32, 32));
    // Enter is no way out: STOP has to be clicked.
    StopGomb->setAutoDefault(false);
    StopGomb->hide();
    connect(StopGomb, &QPushButton::clicked, this, &Tvizsg::StopGombClick);

    SpeedButton5 = FlatPictureButton(this, "SpeedButton5", QRect(487, 298, 23, 22), ArrowIcon(kSmallPictureSize, 0),
                                     kSmallPictureSize);
    connect(SpeedButton5, &QToolButton::clicked, this, &Tvizsg::SpeedButton5Click);
    SpeedButton6 = FlatPictureButton(this, "SpeedButton6", QRect(599, 299, 23, 22), ArrowIcon(kSmallPictureSize, 180),
                                     kSmallPictureSize);
    connect(SpeedButton6, &QToolButton::clicked, this, &Tvizsg::SpeedButton6Click);

    ValaszModel = new AnswersModel(Examination().Answers, this);
    Valasz = new QListView(this);
    Valasz->setObjectName(QStringLiteral("Valasz"));
    Valasz->setGeometry(520, 4, 103, 289);
    Valasz->setFont(PixelFont("MS Serif", QFont::Serif));
    auto* listBoxStyle = new ListBoxStyle;
    listBoxStyle->setParent(Valasz);
    Valasz->setStyle(listBoxStyle);
    Valasz->setFocusPolicy(Qt::ClickFocus);
    Valasz->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every answer line is one line of the same font: without this the list
    // measures all its lines again at every answer.
    Valasz->setUniformItemSizes(true);
    Valasz->setModel(ValaszModel);
}

int Tvizsg::outerWidth() const
{
    return frameGeometry().width();
}

void Tvizsg::setOuterWidth(int width)
{
    const int frameWidth = frameGeometry().width() - this->width();
    setFixedSize(width - frameWidth, height());
}

// The answers list lies right of the first client area: out of view it is
// hidden, so that the answers do not lay it out again and again for nobody.
void Tvizsg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Valasz->setVisible(Valasz->x() < width());
}

void Tvizsg::FormCreate()
{
    LoadStatementBank();
}

bool Tvizsg::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void Tvizsg::FormActivate()
{
    ShowItem(Examination().CurrentItem);
    KeyReleased.fill(true);
}

void Tvizsg::ShowItem(std::uint8_t item)
{
    setWindowTitle(QStringLiteral("Vizsgálat - %1 / %2").arg(item).arg(kItemCount));
    if (item == kClosingItem)
        Examination().QuestionnaireDone = true;
    const std::optional<std::uint8_t> base = ItemBase(item);
    // A counter that names no item offers no choice; STOP lets the window close.
    StopGomb->setVisible(item == kClosingItem || !base);
    ShownEntries = base ? std::optional(ItemEntries(*base)) : std::nullopt;
    for (int position = Left; position <= Right; ++position) {
        Labels[position]->setText(ShownEntries ? QString::number((*ShownEntries)[position]) : QString());
        Memos[position]->setPlainText(ShownEntries ? FromCp1250(BankEntry((*ShownEntries)[position]).text)
                                                   : QString());
    }
    ItemShownAt = AnswerClockMilliseconds();
}

void Tvizsg::SpeedButton1Click()
{
    Answer(Left);
}

void Tvizsg::SpeedButton2Click()
{
    Answer(Top);
}

void Tvizsg::SpeedButton3Click()
{
    Answer(Bottom);
}

void Tvizsg::SpeedButton4Click()
{
    Answer(Right);
}

void Tvizsg::Answer(Position position)
{
    ExaminationRecord& record = Examination();
    if (ShownEntries) {
        const bool recorded = RecordAnswer(position);
        if (!record.QuestionnaireDone)
            ++record.CurrentItem;
        // With the counter already on the next item, so that the copy continues there.
        if (recorded)
            QueueAutosave(record);
    }
    ShowItem(record.CurrentItem);
    ArrowButtons[position]->setChecked(false);
}

// Records and scores the choice; the closing entries record nothing. Whether
// an answer was recorded.
bool Tvizsg::RecordAnswer(Position position)
{
    std::array<std::string, 4> shownCodes;
    for (int p = Left; p <= Right; ++p)
        shownCodes[p] = BankEntry((*ShownEntries)[p]).areaCode;
    if (shownCodes[position] == kClosingCode)
        return false;
    const AnswerCodes codes = ChoiceCodes(shownCodes, position);
    ExaminationRecord& record = Examination();
    record.Answers.append(BuildAnswerLine(record.CurrentItem, codes));
    record.Times[record.CurrentItem] = AnswerClockMilliseconds() - ItemShownAt;
    ScoreAnswer(record, codes);
    return true;
}

bool Tvizsg::IsOwnWidget(QObject* object) const
{
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && (widget == this || isAncestorOf(widget));
}

bool Tvizsg::eventFilter(QObject* watched, QEvent* event)
{
    const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (!isKey || !IsOwnWidget(watched))
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const std::optional<Position> arrow = ArrowKeyPosition(key->key());
    if (event->type() == QEvent::KeyRelease) {
        // A held key repeats as release and press pairs: the key has not been released.
        if (key->isAutoRepeat())
            return arrow.has_value();
        if (arrow)
            ReleaseTime[*arrow] = key->timestamp();
        return FormKeyUp(key->key());
    }
    // Qt does not always flag the repeats of X, but a repeat's release and
    // press carry the same time, which no real release and press can. Events
    // made by the program itself carry no time.
    if (arrow && key->timestamp() != 0 && key->timestamp() == ReleaseTime[*arrow]) {
        HoldKey(*arrow);
        return true;
    }
    return FormKeyDown(key->key());
}

bool Tvizsg::FormKeyDown(int key)
{
    if (key == Qt::Key_F10) {
        setOuterWidth(outerWidth() == kF10NarrowWidth ? kF10WideWidth : kF10NarrowWidth);
        return true;
    }
    const std::optional<Position> position = ArrowKeyPosition(key);
    if (!position)
        return false;
    if (KeyReleased[*position]) {
        Answer(*position);
        HoldKey(*position);
    }
    return true;
}

// The key is down: it answers nothing more until released, and its button stays down.
void Tvizsg::HoldKey(Position position)
{
    KeyReleased[position] = false;
    ArrowButtons[position]->setChecked(true);
}

bool Tvizsg::FormKeyUp(int key)
{
    const std::optional<Position> position = ArrowKeyPosition(key);
    if (position) {
        KeyReleased[*position] = true;
        ArrowButtons[*position]->setChecked(false);
    }
    // The place the next answer line will take; no line while it does not exist.
    Valasz->setCurrentIndex(ValaszModel->index(Examination().CurrentItem - 1));
    return position.has_value();
}

void Tvizsg::SpeedButton5Click()
{
    setOuterWidth(kWidenedWidth);
}

void Tvizsg::SpeedButton6Click()
{
    setOuterWidth(kNarrowedWidth);
}

void Tvizsg::StopGombClick()
{
    done(QDialog::Rejected);
}

void Tvizsg::reject() {}

void Tvizsg::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void Tvizsg::FormClose()
{
    // The answers end here: the last copy lands before anything else runs.
    FlushAutosave();
    // Shown or not: closing saves an edited help text.
    forms().HelpAblak->CloseHelp();
    forms().HatterForm->close();
}
