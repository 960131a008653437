#include "runtime/paths.h"

#include "runtime/cp1250.h"

#include <QDir>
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

// The user's data folder, the c:\ drive, as a code page 1250 path. Every
// path asks for it (a report path at every load), so it is converted again
// only when the folder changes.
const std::string& DataFolder()
{
    thread_local std::optional<std::pair<QString, std::string>> cached;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!cached || cached->first != folder)
        cached.emplace(folder, ToCp1250(QDir(folder).path()));
    return cached->second;
}

}
#endif

std::string Local(const std::string& windowsPath)
{
#ifdef _WIN32
    return windowsPath;
#else
    // Drive, folder names and separators are ASCII in code page 1250 too:
    // the path is taken apart in its bytes.
    constexpr std::string_view kDrive = "c:\\";
    if (!EqualIgnoringCase(std::string_view(windowsPath).substr(0, kDrive.size()), kDrive))
        return windowsPath;
    std::string local = DataFolder();
    std::size_t from = kDrive.size();
    do {
        const std::size_t end = std::min(windowsPath.find('\\', from), windowsPath.size());
        const std::string_view folder(windowsPath.data() + from, end - from);
        local += '/';
        local += EqualIgnoringCase(folder, "pulmar") ? std::string_view("pulmar") : folder;
        from = end + 1;
    } while (from <= windowsPath.size());
    return local;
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
