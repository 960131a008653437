/*
 * Helpers that build the dialogs' shared look: labels, pixel-sized fonts, the sand button strip,
 * picture buttons and their small drawn icons. Work that needs the widget's final font is put off
 * with WhenShown. It hangs one ShowSteps filter object on the widget, which runs the queued steps
 * at the first Show event and then removes itself. Icons are also put off. Each DeferredIconEngine
 * keeps a maker function, calls it at the first request, and answers every later request from the
 * stored QIcon.
 */
#include "ui/look.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QIconEngine>
#include <QLabel>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QStyle>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The steps that wait for their widget to be shown, in the order given.
class ShowSteps : public QObject {
public:
    // As a child of the widget, the filter is destroyed with it even if the widget is never shown.
    explicit ShowSteps(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }

    void add(std::function<void()> step) { steps_.push_back(std::move(step)); }

protected:
    // Only Show matters; every event, Show included, still goes on to the widget because the
    // filter returns false.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        // The filter removes itself before the steps run, so the steps of this show run once.
        // deleteLater keeps the object alive while its own steps execute.
        watched->removeEventFilter(this);
        deleteLater();
        // Swapping the list out empties steps_ first, so nothing walks the vector while a step
        // might change it.
        for (const auto& step : std::exchange(steps_, {}))
            step();
        return false;
    }

private:
    std::vector<std::function<void()>> steps_;
};

}

void WhenShown(QWidget* widget, std::function<void()> step)
{
    // A visible widget needs no waiting, so its step runs at once.
    if (widget->isVisible()) {
        step();
        return;
    }
    // One ShowSteps per widget, looked up among direct children. Steps from several calls
    // therefore run together, in call order.
    auto* steps = widget->findChild<ShowSteps*>(QString(), Qt::FindDirectChildrenOnly);
    if (!steps)
        steps = new ShowSteps(widget);
    steps->add(std::move(step));
}

void AutoSize(QLabel* label)
{
    // The raw label pointer is sound here: the step is owned by a child of the label and cannot
    // outlive it.
    WhenShown(label, [label] { label->adjustSize(); });
}

QFont PixelFont(const char* family, int pixels, QFont::StyleHint hint)
{
    // Pixel size rather than point size keeps text the same height in pixels whatever the screen's
    // resolution.
    QFont font(QString::fromLatin1(family));
    font.setStyleHint(hint);
    font.setPixelSize(pixels);
    return font;
}

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QPoint& place)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(place);
    AutoSize(label);
    return label;
}

void MakeNavyBold(QLabel* label)
{
    // Changing only WindowText leaves the label's background and other roles as they were.
    QPalette navy = label->palette();
    navy.setColor(QPalette::WindowText, kNavy);
    label->setPalette(navy);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    // Bold text is wider. adjustSize runs only at show time, so it measures the bold font even
    // when AddLabel has already queued a size step.
    AutoSize(label);
}

QFrame* ButtonStrip(QWidget* window, int height)
{
    auto* strip = new QFrame(window);
    strip->setObjectName(QStringLiteral("Panel1"));
    strip->setFrameShape(QFrame::NoFrame);
    // The geometry comes from the window's size at this call, so the window must already have its
    // final size. With a 400 × 300 window and height 40, the strip sits at y 260 and is 400 wide.
    strip->setGeometry(0, window->height() - height, window->width(), height);
    // Without auto-fill, the Window colour set below would not be painted.
    strip->setAutoFillBackground(true);
    QPalette sand = strip->palette();
    sand.setColor(QPalette::Window, kSand);
    strip->setPalette(sand);
    return strip;
}

QPushButton* PictureButton(QWidget* parent, const char* name, const QString& caption, const QRect& place,
                           const QIcon& picture)
{
    auto* button = new QPushButton(picture, caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    return button;
}

QPushButton* StripButton(QWidget* strip, const char* name, const QString& caption, const QRect& place,
                         const QIcon& picture)
{
    // A strip button is a picture button whose font is made bold.
    QPushButton* button = PictureButton(strip, name, caption, place, picture);
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    return button;
}

namespace {

// Makes its picture at the first question about it and answers every
// question from that picture.
class DeferredIconEngine : public QIconEngine {
public:
    // Holds only the maker until the first request. A clone copies both the maker and any picture
    // already made.
    explicit DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // The scale passes straight to QIcon::pixmap, so high-density screens get a picture at
        // their device pixel ratio.
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // Whether the icon is null can only be known from the picture, so asking also makes it.
    bool isNull() override { return icon().isNull(); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    // Makes the picture on the first call and reuses it afterwards.
    const QIcon& icon()
    {
        if (!icon_)
            icon_ = make_();
        return *icon_;
    }

    std::function<QIcon()> make_;
    std::optional<QIcon> icon_;
};

// A 16 x 16 picture on a transparent ground, drawn by the given steps.
QIcon SmallPicture(const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(16, 16);
    // A new QPixmap's content is undefined, so it is cleared to transparent before drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    draw(painter);
    // Painting is ended before the pixmap is wrapped, so the icon holds the finished picture.
    painter.end();
    return QIcon(pixmap);
}

void DrawHelpPicture(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // A filled dark-blue disc across the whole 16 × 16 square, with a white bold "?" centred on
    // it.
    painter.setBrush(QColor(0, 0, 160));
    painter.drawEllipse(0, 0, 16, 16);
    QFont font = PixelFont("Arial", 13);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
}

void DrawCalendarPage(QPainter& painter)
{
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // A white page with a red band across its top. The loops place nine navy dots: columns x 3, 6
    // and 9 (12 exceeds 11), rows y 8, 10 and 12.
    painter.drawRect(1, 2, 13, 12);
    painter.fillRect(2, 3, 12, 3, QColor(200, 0, 0));
    painter.setPen(kNavy);
    for (int y = 8; y <= 12; y += 2)
        for (int x = 3; x <= 11; x += 3)
            painter.drawPoint(x, y);
}

void DrawStep(QPainter& painter, bool forward)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kNavy);
    // Both triangles span y 2 to 14. The left one's point is at x 3 and the right one's at x 13,
    // both at y 8.
    const QPolygon left({{12, 2}, {12, 14}, {3, 8}});
    const QPolygon right({{4, 2}, {4, 14}, {13, 8}});
    painter.drawPolygon(forward ? right : left);
}

// A small picture drawn when first needed.
QIcon DeferredSmallPicture(std::function<void(QPainter&)> draw)
{
    // The drawing function is moved into the maker, so SmallPicture runs only when the icon is
    // first used.
    return DeferredIcon([draw = std::move(draw)] { return SmallPicture(draw); });
}

}

QIcon DeferredIcon(std::function<QIcon()> make)
{
    // QIcon takes ownership of the engine it is given.
    return QIcon(new DeferredIconEngine(std::move(make)));
}

QIcon StandardIcon(QStyle::StandardPixmap picture)
{
    // The style is looked up when the picture is made, so whatever style is current at first use
    // supplies it.
    return DeferredIcon([picture] { return QApplication::style()->standardIcon(picture); });
}

QIcon HelpIcon()
{
    return DeferredSmallPicture(DrawHelpPicture);
}

QIcon OkIcon()
{
    return StandardIcon(QStyle::SP_DialogOkButton);
}

QIcon CalendarPageIcon()
{
    return DeferredSmallPicture(DrawCalendarPage);
}

QIcon StepIcon(bool forward)
{
    return DeferredSmallPicture([forward](QPainter& painter) { DrawStep(painter, forward); });
}

QPixmap RequiredMarker()
{
    // This marker is not deferred: every call paints a new pixmap. The bar is 2 × 12 at (3, 2);
    // the dot is 2 × 3 at (3, 16).
    QPixmap pixmap(8, 21);
    pixmap.fill(QColor(192, 192, 192));
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::red);
    painter.drawRect(3, 2, 2, 12);
    painter.drawRect(3, 16, 2, 3);
    return pixmap;
}
