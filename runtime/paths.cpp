#include "runtime/paths.h"

#include "runtime/cp1250.h"

#include <QDir>
#include <QStandardPaths>
#include <QStringList>

namespace paths {

std::string Local(const std::string& windowsPath)
{
#ifdef _WIN32
    return windowsPath;
#else
    QString rest = FromCp1250(windowsPath);
    const QString drive = QStringLiteral("c:\\");
    if (!rest.startsWith(drive, Qt::CaseInsensitive))
        return windowsPath;
    rest = rest.mid(drive.size());
    QStringList parts = rest.split(QLatin1Char('\\'));
    for (QString& part : parts)
        if (part.compare(QLatin1String("pulmar"), Qt::CaseInsensitive) == 0)
            part = QStringLiteral("pulmar");
    const QString root = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return ToCp1250(QDir(root).path() + QLatin1Char('/') + parts.join(QLatin1Char('/')));
#endif
}

std::string InstallDir() { return Local("c:\\meridon\\pulmar\\"); }
std::string PasswordFile() { return Local("c:\\meridon\\pulmar\\standard.dat"); }
std::string ArchiveDir() { return Local("c:\\meridon\\pulmar\\archivum"); }
std::string AutosaveFile() { return Local("c:\\meridon\\pulmar\\archivum\\_automentes.plr"); }
std::string HtmlDir() { return Local("c:\\meridon\\pulmar\\html\\"); }
std::string HelpDir() { return Local("c:\\meridon\\pulmar\\help\\"); }
std::string DocDir() { return Local("c:\\meridon\\pulmar\\doc\\"); }
std::string AnswersSideFile() { return Local("c:\\meridon\\pulmar\\felelet.txt"); }
std::string OpinionSideFile() { return Local("c:\\meridon\\pulmar\\velemeny.txt"); }
std::string ExaminersList() { return Local("c:\\meridon\\Pulmar\\vv.txt"); }
std::string EducationList() { return Local("c:\\meridon\\Pulmar\\isk.txt"); }
std::string InstructionsHelp() { return Local("c:\\meridon\\pulmar\\help\\instr.txt"); }
std::string PersonalDataHelp() { return Local("c:\\meridon\\pulmar\\help\\szemad.txt"); }
std::string DocumentTemplate() { return Local("c:\\meridon\\pulmar\\doc\\aktualis.dot"); }
std::string HeaderPicture() { return Local("c:\\meridon\\fejlec.gif"); }

}
