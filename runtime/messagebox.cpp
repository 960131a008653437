/*
 * Routes reported errors to a modal critical box over the active window, with the code page 1250
 * message turned into Unicode.
 */
#include "runtime/messagebox.h"

#include "runtime/cp1250.h"
#include "runtime/report.h"

#include <QApplication>
#include <QMessageBox>

void InstallMessageBoxReporter()
{
    SetErrorReporter([](const std::string& message) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Vortaka"), FromCp1250(message),
                        QMessageBox::Ok, QApplication::activeWindow());
        box.setObjectName(QStringLiteral("ErrorBox"));
        box.exec();
    });
}
