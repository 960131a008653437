#pragma once
// The look the program's dialogs share: its colours, fonts by name and pixel
// size, navy bold labels, the button strip along the bottom of a dialog, and
// the drawn pictures of its buttons.
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRect>

class QFrame;
class QLabel;
class QPoint;
class QPushButton;
class QString;
class QWidget;

inline const QColor kNavy(0, 0, 128);
// The button strips and the program's pictures.
inline const QColor kSand(243, 213, 148);

// A label at its place, as wide as its text.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QPoint& place);
// Navy and bold: headings and the texts a window stresses.
void MakeNavyBold(QLabel* label);

// A font by name and pixel height; where the name is unknown here the style
// hint picks a similar face.
QFont PixelFont(const char* family, int pixels, QFont::StyleHint hint = QFont::SansSerif);

// The strip along the bottom edge of a dialog: full width, no bevel, RGB (243, 213, 148).
QFrame* ButtonStrip(QWidget* window, int height);
// A bold button with a picture.
QPushButton* StripButton(QWidget* strip, const char* name, const QString& caption, const QRect& place,
                         const QIcon& picture);
// The pictures of the help and the OK kind of button.
QIcon HelpIcon();
QIcon OkIcon(const QWidget* widget);

// A red exclamation mark on a grey ground, 8 x 21 pixels: a required field is empty.
QPixmap RequiredMarker();
// A calendar page.
QIcon CalendarPageIcon();
// A filled triangle pointing left or right.
QIcon StepIcon(bool forward);
