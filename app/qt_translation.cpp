#include "app/qt_translation.h"

#include <QCoreApplication>
#include <QTranslator>

void LoadQtTranslation(const QString& folder)
{
    static QTranslator translator;
    // Loading again replaces the translation; a missing file leaves none.
    QCoreApplication::removeTranslator(&translator);
    if (translator.load(QStringLiteral("qtbase_hu"), folder))
        QCoreApplication::installTranslator(&translator);
}
