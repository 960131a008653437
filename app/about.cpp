/*
 * Builds the fixed-size program-information dialog: a sunken panel with the program picture and
 * three labels placed by pixel, and a bold default button that accepts the dialog. The product
 * name's font is fitted only when the dialog is shown, because the panel's contents rectangle and
 * the font in effect are settled only then.
 */
#include "app/about.h"

#include "ui/look.h"
#include "ui/pictures.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kPanelWidth = 387;

// Bold, 16 pixels high, or smaller where even a face of the classic widths is
// too wide for the panel.
QFont FittingBoldFont(QFont font, const QString& text, int width)
{
    font.setBold(true);
    // Tries 16 down to 9 pixels and stops at the first size whose text fits. If even 9 is too
    // wide, the loop runs out and the font stays at 9.
    for (int size = 16; size > 8; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= width)
            break;
    }
    return font;
}
}

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Programinfó"));
    setFixedSize(404, 214);

    auto* panel = new QFrame(this);
    panel->setGeometry(8, 8, kPanelWidth, 162);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    auto* icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setGeometry(8, 8, 137, 139);
    icon->setPixmap(ProgramPicture());
    icon->setScaledContents(true);

    QLabel* product = AddLabel(panel, "ProductName", QStringLiteral("Vortaka-féle érdeklődési kérdőív"), {155, 30});
    WhenShown(product, [product, panel] {
        // The room runs from the label's left edge at x 155 to the panel's inner right edge. If
        // the contents rectangle ends at x 384, the room is 384 + 1 - 155 = 230 pixels.
        product->setFont(FittingBoldFont(product->font(), product->text(), panel->contentsRect().right() + 1 - 155));
        product->adjustSize();
    });
    AddLabel(panel, "Version", QStringLiteral("utolsó módosítás: 2005. 09. 22."), {162, 49});
    AddLabel(panel, "Copyright", QStringLiteral("készítette: Meridon"), {199, 87});

    auto* ok = new QPushButton(QStringLiteral("bezár"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setGeometry(281, 180, 90, 27);
    QFont okFont = ok->font();
    okFont.setBold(true);
    ok->setFont(okFont);
    ok->setDefault(true);
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
