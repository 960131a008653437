/*
 * Draws the program's own pictures on the fly, with no image files. DrawDiamond is the shared
 * motif of four navy arrows round a sand disc. Each public function creates its own surface,
 * paints the motif at its own centre and size, and returns the result by value.
 */
#include "ui/pictures.h"

#include "ui/look.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>

namespace {

// Four arrows around a centre: the questionnaire's choice.
void DrawDiamond(QPainter& painter, QPointF centre, qreal radius)
{
    // Each quarter draws the same triangle, rotated a further 90° about the centre. Its tip lies
    // at the radius; its base lies at 0.35 of the radius, running 0.22 of the radius to each side.
    // save and restore reset the transform before each quarter. At radius 120 the tips lie 120
    // from the centre, the bases at 42, and the disc has radius 30.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kNavy);
    for (int quarter = 0; quarter < 4; ++quarter) {
        painter.save();
        painter.translate(centre);
        painter.rotate(90.0 * quarter);
        painter.drawPolygon(QPolygonF({QPointF(radius * 0.35, -radius * 0.22), QPointF(radius, 0),
                                       QPointF(radius * 0.35, radius * 0.22)}));
        painter.restore();
    }
    // The disc is drawn last so it covers the arrows' inner ends.
    painter.setBrush(kSand);
    painter.drawEllipse(centre, radius * 0.25, radius * 0.25);
}
}

QPixmap BackgroundPicture()
{
    // A fixed 800 × 600 picture. The gradient covers every pixel, so no clearing is needed.
    QPixmap picture(800, 600);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, 600);
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, kSand);
    painter.fillRect(picture.rect(), gradient);
    DrawDiamond(painter, QPointF(400, 260), 120);
    painter.setPen(kNavy);
    // Size 26 here is in points, unlike the pixel fonts of the dialogs.
    QFont font(QStringLiteral("Serif"), 26, QFont::Bold);
    painter.setFont(font);
    // The title band runs from y 420 to 480, below the diamond centred at y 260.
    painter.drawText(QRectF(0, 420, 800, 60), Qt::AlignCenter, QStringLiteral("Vortaka-féle érdeklődési kérdőív"));
    return picture;
}

QPixmap ProgramPicture()
{
    // The centre (68.5, 69.5) is the exact middle of the 137 × 139 picture.
    QPixmap picture(137, 139);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawDiamond(painter, QPointF(68.5, 69.5), 60);
    return picture;
}

QImage ProgramIcon(int size)
{
    // Premultiplied ARGB keeps the area around the tile transparent.
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    // At size 64: margin 4, tile 56 square, corner radius 8, pen width max(1, 1.33) = 1.33 and
    // diamond radius 24.64.
    const qreal margin = size / 16.0;
    const QRectF tile(margin, margin, size - 2 * margin, size - 2 * margin);
    painter.setPen(QPen(kNavy, std::max(1.0, size / 48.0)));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(tile, size / 8.0, size / 8.0);
    DrawDiamond(painter, tile.center(), tile.width() * 0.44);
    return icon;
}
