/*
 * Gives the dialogs their shared look. Helpers create labels and buttons at fixed pixel places and
 * colour and embolden them, and other helpers paint small pictures at run time. Each picture is
 * drawn on a fresh pixmap, either transparent or filled, by a painter scoped to its function, then
 * wrapped as an icon or returned as a pixmap.
 */
#include "app/look.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QStyle>

QFont PixelFont(const char* family, int pixels, QFont::StyleHint hint)
{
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
    // Sized to its text after the move, so the width follows the text and font the label holds
    // now. A later font change needs another adjustSize.
    label->adjustSize();
    return label;
}

void MakeNavyBold(QLabel* label)
{
    QPalette navy = label->palette();
    navy.setColor(QPalette::WindowText, kNavy);
    label->setPalette(navy);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    // Resized again because the bold face makes the text wider.
    label->adjustSize();
}

QFrame* ButtonStrip(QWidget* window, int height)
{
    auto* strip = new QFrame(window);
    strip->setObjectName(QStringLiteral("Panel1"));
    strip->setFrameShape(QFrame::NoFrame);
    // Placed by the window's current size, so the window needs its final size before this call.
    // The strip has no layout and does not follow later resizes.
    strip->setGeometry(0, window->height() - height, window->width(), height);
    strip->setAutoFillBackground(true);
    QPalette sand = strip->palette();
    sand.setColor(QPalette::Window, kSand);
    strip->setPalette(sand);
    return strip;
}

QPushButton* StripButton(QWidget* strip, const char* name, const QString& caption, const QRect& place,
                         const QIcon& picture)
{
    auto* button = new QPushButton(picture, caption, strip);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    return button;
}

QIcon HelpIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 160));
    painter.drawEllipse(0, 0, 16, 16);
    // A family name with a sans-serif style hint, so another face takes its place where this one
    // is unknown.
    QFont font = PixelFont("Arial", 13);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
    return QIcon(pixmap);
}

QIcon OkIcon(const QWidget* widget)
{
    return widget->style()->standardIcon(QStyle::SP_DialogOkButton);
}

QPixmap RequiredMarker()
{
    QPixmap pixmap(8, 21);
    pixmap.fill(QColor(192, 192, 192));
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::red);
    painter.drawRect(3, 2, 2, 12);
    painter.drawRect(3, 16, 2, 3);
    return pixmap;
}

QIcon CalendarPageIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(1, 2, 13, 12);
    painter.fillRect(2, 3, 12, 3, QColor(200, 0, 0));
    painter.setPen(kNavy);
    // A 3 by 3 grid of dots: rows at y 8, 10 and 12, columns at x 3, 6 and 9, since 12 is past the
    // bound of 11.
    for (int y = 8; y <= 12; y += 2)
        for (int x = 3; x <= 11; x += 3)
            painter.drawPoint(x, y);
    return QIcon(pixmap);
}

QIcon StepIcon(bool forward)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kNavy);
    const QPolygon left({{12, 2}, {12, 14}, {3, 8}});
    const QPolygon right({{4, 2}, {4, 14}, {13, 8}});
    // Both triangles fit the same 16-pixel square. The forward one has its tip at the right, at x
    // 13.
    painter.drawPolygon(forward ? right : left);
    return QIcon(pixmap);
}
