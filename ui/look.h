#pragma once
// The look the program's dialogs share: its colours, fonts by name and pixel
// size, navy bold labels, the button strip along the bottom of a dialog, and
// the drawn pictures of its buttons.
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QStyle>
#include <functional>

class QFrame;
class QLabel;
class QPoint;
class QPushButton;
class QString;
class QWidget;

inline const QColor kNavy(0, 0, 128);
// The button strips and the program's pictures.
inline const QColor kSand(243, 213, 148);

// Runs the step at once if the widget is shown, else when it is next shown,
// before it is painted: text measured then loads the fonts of a window when
// it opens, not those of every hidden window at start-up.
void WhenShown(QWidget* widget, std::function<void()> step);
// The label as large as its text, now or when it is first shown.
void AutoSize(QLabel* label);

// A label at its place, as wide as its text.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QPoint& place);
// Navy and bold: headings and the texts a window stresses.
void MakeNavyBold(QLabel* label);

// A font by name and pixel height; where the name is unknown here the style
// hint picks a similar face.
QFont PixelFont(const char* family, int pixels, QFont::StyleHint hint = QFont::SansSerif);

// The strip along the bottom edge of a dialog: full width, no bevel, RGB (243, 213, 148).
QFrame* ButtonStrip(QWidget* window, int height);
// A button with its name, caption and picture at its place.
QPushButton* PictureButton(QWidget* parent, const char* name, const QString& caption, const QRect& place,
                           const QIcon& picture = QIcon());
// A bold button with a picture.
QPushButton* StripButton(QWidget* strip, const char* name, const QString& caption, const QRect& place,
                         const QIcon& picture);
// A picture made when it is first drawn or measured, not when it is set:
// windows that stay hidden until later do not pay for their pictures at
// start-up.
QIcon DeferredIcon(std::function<QIcon()> make);
// The style's standard picture, deferred.
QIcon StandardIcon(QStyle::StandardPixmap picture);

// The pictures of the help and the OK kind of button.
QIcon HelpIcon();
QIcon OkIcon();

// A red exclamation mark on a grey ground, 8 x 21 pixels: a required field is empty.
QPixmap RequiredMarker();
// A calendar page.
QIcon CalendarPageIcon();
// A filled triangle pointing left or right.
QIcon StepIcon(bool forward);
