#include "runtime/paths.h"

#include <QFile>
#include <QStandardPaths>
#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

namespace paths {

#ifndef _WIN32
namespace {

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(std::string_view text, std::string_view lower)
{
    return text.size() == lower.size() &&
           std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) { return LowerAscii(a) == b; });
}

// The user's data folder, the c:\ drive, by the bytes the system names it
// with, without a separator at its end. XDG_DATA_HOME is taken as it stands
// (Qt would decode it, and a name that is not UTF-8 would lose letters);
// without it the folder is Qt's standard one. Every path asks for it (a report
// path at every load), so it is worked out again only when it changes.
const std::string& DataFolder()
{
    thread_local std::optional<std::pair<QByteArray, std::string>> cached;
    const QByteArray setting = qgetenv("XDG_DATA_HOME");
    const QByteArray folder = setting.startsWith('/') ? setting
                                                      : QFile::encodeName(QStandardPaths::writableLocation(
                                                            QStandardPaths::GenericDataLocation));
    if (cached && cached->first == folder)
        return cached->second;
    std::string local = folder.toStdString();
    while (local.size() > 1 && local.back() == '/')
        local.pop_back();
    cached.emplace(folder, std::move(local));
    return cached->second;
}

}
#endif

Path Local(const std::string& windowsPath)
{
#ifdef _WIN32
    return Path(std::filesystem::path(windowsPath));
#else
    // Drive, folder names and separators are ASCII: the path is taken apart
    // in its bytes.
    constexpr std::string_view kDrive = "c:\\";
    if (!EqualIgnoringCase(std::string_view(windowsPath).substr(0, kDrive.size()), kDrive))
        return Path(std::filesystem::path(windowsPath));
    std::string local = DataFolder();
    std::size_t from = kDrive.size();
    do {
        const std::size_t end = std::min(windowsPath.find('\\', from), windowsPath.size());
        const std::string_view folder(windowsPath.data() + from, end - from);
        local += '/';
        local += EqualIgnoringCase(folder, "pulmar") ? std::string_view("pulmar") : folder;
        from = end + 1;
    } while (from <= windowsPath.size());
    return Path(std::filesystem::path(std::move(local)));
#endif
}

Path InstallDir() { return Local("c:\\meridon\\pulmar\\"); }
Path PasswordFile() { return Local("c:\\meridon\\pulmar\\standard.dat"); }
Path ArchiveDir() { return Local("c:\\meridon\\pulmar\\archivum"); }
Path AutosaveFile() { return Local("c:\\meridon\\pulmar\\archivum\\_automentes.plr"); }
Path HtmlDir() { return Local("c:\\meridon\\pulmar\\html\\"); }
Path HelpDir() { return Local("c:\\meridon\\pulmar\\help\\"); }
Path DocDir() { return Local("c:\\meridon\\pulmar\\doc\\"); }
Path AnswersSideFile() { return Local("c:\\meridon\\pulmar\\felelet.txt"); }
Path OpinionSideFile() { return Local("c:\\meridon\\pulmar\\velemeny.txt"); }
Path ExaminersList() { return Local("c:\\meridon\\Pulmar\\vv.txt"); }
Path EducationList() { return Local("c:\\meridon\\Pulmar\\isk.txt"); }
Path InstructionsHelp() { return Local("c:\\meridon\\pulmar\\help\\instr.txt"); }
Path PersonalDataHelp() { return Local("c:\\meridon\\pulmar\\help\\szemad.txt"); }
Path DocumentTemplate() { return Local("c:\\meridon\\pulmar\\doc\\aktualis.dot"); }
Path HeaderPicture() { return Local("c:\\meridon\\fejlec.gif"); }

}
