#pragma once
// The look the subject-data windows share: fonts by name and pixel size, the
// button strip along the bottom of a dialog, and the program's drawn pictures.
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRect>

class QFrame;
class QPushButton;
class QWidget;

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
