#pragma once
// The program's own pictures, drawn rather than shipped.
#include <QImage>
#include <QPixmap>

// The main window's background once it is unlocked.
QPixmap BackgroundPicture();
// The about box's program picture.
QPixmap ProgramPicture();
// The program's icon for the desktop: the program picture on a white tile,
// `size` pixels square, transparent around the tile.
QImage ProgramIcon(int size);
