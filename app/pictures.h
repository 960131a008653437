#pragma once
// The program's own pictures, drawn rather than shipped.
#include <QPixmap>

// The main window's background once it is unlocked.
QPixmap BackgroundPicture();
// The about box's program picture.
QPixmap ProgramPicture();
