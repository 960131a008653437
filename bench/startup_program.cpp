// The program's own start, exactly as it starts for the examiner, up to the
// locked main window shown.
#include "app/fonts.h"
#include "app/forms.h"
#include "app/sdimain.h"
#include "app/startup.h"
#include "bench/shown_probe.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    StartReadingFontConfiguration();
    QApplication app(argc, argv);
    if (!StartUp(argc, argv))
        return 1;
    ExitWhenShown(forms().SDIAppForm);
    return app.exec();
}
