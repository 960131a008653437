// Writes the program's icon at the desktop's usual sizes into a hicolor icon
// tree: OUTDIR/hicolor/NxN/apps/vortaka.png. Run while building the package.
#include "ui/pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <iostream>

namespace {
const int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
}

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: vortaka-icons OUTDIR\n";
        return 2;
    }
    for (int size : kSizes) {
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        if (!QDir().mkpath(folder) || !ProgramIcon(size).save(folder + QStringLiteral("/vortaka.png"))) {
            std::cerr << "cannot write " << folder.toStdString() << "/vortaka.png\n";
            return 1;
        }
    }
    return 0;
}
