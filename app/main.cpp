/*
 * Starts up, runs the event loop, and destroys the windows once the loop returns. A start-up that
 * declines ends the process with 0 before any loop runs.
 */
#include "app/fonts.h"
#include "app/forms.h"
#include "app/startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    StartReadingFontConfiguration();
    QApplication app(argc, argv);
    if (!StartUp(argc, argv))
        return 0;
    const int result = app.exec();
    DestroyForms();
    return result;
}
