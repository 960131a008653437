#pragma once
// Qt's own texts (standard buttons, the file dialog, the edit menus) in
// Hungarian, from Qt's translation folder. The program's own texts do not go
// through it. Without the translation file Qt stays in English, silently.
#include <QLibraryInfo>
#include <QString>

void LoadQtTranslation(const QString& folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));
