#include "app/startup.h"
#include "ui/fonts.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    StartReadingFontConfiguration();
    QApplication app(argc, argv);
    if (!StartUp())
        return 0;
    const int result = app.exec();
    DestroyForms();
    return result;
}
