/*
 * Lays out the working installation: owner-only folders, the password file, Hungarian help texts
 * and two reference lists converted from UTF-8 literals to code page 1250, and a picture copied
 * from the compiled-in resources. Every step skips what already exists and throws on failure, so a
 * run that stopped part way can simply be repeated.
 */
#include "runtime/installation.h"

#include "runtime/cp1250.h"
#include "runtime/errors.h"
#include "runtime/password_file.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

const char* const kInstructions[] = {
    "Kedves Vizsgálati Személy!",
    "",
    "A képernyőn egyszerre négy állítást lát, mindegyik valamilyen munkáról szól.",
    "Válassza ki közülük azt az egyet, amelyik a legjobban vonzza, amelyik",
    "munkát a legszívesebben végezné.",
    "",
    "A választást a billentyűzet nyilaival jelezze: a bal oldali állításhoz a",
    "balra mutató nyilat, a felsőhöz a felfelé mutatót, az alsóhoz a lefelé",
    "mutatót, a jobb oldalihoz a jobbra mutatót nyomja meg. A nyílgombokra",
    "egérrel is kattinthat.",
    "",
    "Minden helyzetben pontosan egy állítást válasszon. A választás után",
    "azonnal a következő négy állítás jelenik meg; visszalépni nem lehet,",
    "ezért ne siessen, de ne is gondolkodjon sokat egy-egy választáson.",
    "Nincsenek jó vagy rossz válaszok.",
    "",
    "A kérdőív végén a \"Vége a vizsgálatnak.\" felirat és a STOP gomb jelenik meg.",
};

const char* const kPersonalDataHelp[] = {
    "A személyi adatok kitöltése",
    "",
    "v.sz. kód: a vizsgálati személy kódja; a betűk nagybetűvé alakulnak.",
    "Ha a \"legyen ez a fájlnév\" be van jelölve, mentéskor ez lesz a fájl neve.",
    "A Vsz. neve: a vizsgálati személy neve.",
    "Neme: férfi vagy nő; a normák ettől függenek.",
    "Szül. ideje.: a születés ideje, tetszőleges formában.",
    "A vizsg. időpontja: a vizsgálat napja; a naptárból is kiválasztható.",
    "Vizsgálatvezető: a listából választható vagy beírható.",
    "Isk. végzettsége: a listából válassza ki; a sor első betűje (a vagy g)",
    "dönti el, melyik norma szerint történik az osztályba sorolás.",
    "",
    "A piros felkiáltójel a ki nem töltött kötelező mezőket jelzi.",
};

const char* const kExaminers[] = {
    "Dr. Kovács Éva",
    "Szabó Gábor",
    "Tóth Zsuzsanna",
};

const char* const kEducationLevels[] = {
    "a: 8 általános",
    "g: gimnázium",
    "g: szakközépiskola",
};

// Each UTF-8 literal becomes one code page 1250 line, in array order, and an empty literal gives
// an empty line.
template <std::size_t N>
std::vector<std::string> Lines(const char* const (&texts)[N])
{
    std::vector<std::string> lines;
    for (const char* text : texts)
        lines.push_back(Cp1250(text));
    return lines;
}

void WriteTextFile(const Path& path, const std::vector<std::string>& lines)
{
    // An existing file, even an empty or different one, is left as it stands.
    if (FileExists(path))
        return;
    TextFileWriter writer(path);
    for (const std::string& line : lines)
        writer.writeLine(line);
    writer.close();
}

// The installation is for the user alone: it holds subjects' data. Folders
// and files laid out here are the owner's only; what exists keeps its mode.
constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerFolder = kOwnerFile | QFileDevice::ExeOwner;

void CopyResource(const QString& resource, const Path& path)
{
    if (FileExists(path))
        return;
    // A copy of a resource comes read-only.
    const QString name = QtFileName(path);
    if (!QFile::copy(resource, name) || !QFile::setPermissions(name, kOwnerFile))
        throw CannotCreateFile(path);
}

// The folder and every missing folder above it.
bool MadeFolder(const QString& folder)
{
    // Recurses upward to the first folder that exists. Each folder it makes gets owner-only
    // permissions, while existing ones keep theirs. A path that names a file fails at mkdir.
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    return MadeFolder(info.absolutePath()) && QDir().mkdir(folder) && QFile::setPermissions(folder, kOwnerFolder);
}

void MakeFolder(const Path& path)
{
    // Cleaning removes a trailing separator and "." or ".." parts, so that each absolutePath step
    // names the real parent folder.
    if (!MadeFolder(QDir::cleanPath(QtFileName(path))))
        throw CannotCreateFile(path);
}

}

bool InstallationExists()
{
    // The error_code overload reports false instead of throwing when the folder cannot be checked.
    std::error_code error;
    return std::filesystem::is_directory(paths::InstallDir().fs(), error);
}

void LayOutInstallation(const QString& password)
{
    // Registers the compiled-in "installation" resources; without them the ":/installation/..."
    // copy below would find no file.
    Q_INIT_RESOURCE(installation);
    MakeFolder(paths::InstallDir());
    // The password first: an installation never stands without its own.
    if (!FileExists(paths::PasswordFile()))
        WriteAccessPassword(paths::PasswordFile(), password);
    MakeFolder(paths::ArchiveDir());
    MakeFolder(paths::HtmlDir());
    MakeFolder(paths::HelpDir());
    MakeFolder(paths::DocDir());
    WriteTextFile(paths::InstructionsHelp(), Lines(kInstructions));
    WriteTextFile(paths::PersonalDataHelp(), Lines(kPersonalDataHelp));
    WriteTextFile(paths::ExaminersList(), Lines(kExaminers));
    WriteTextFile(paths::EducationList(), Lines(kEducationLevels));
    // Because CopyResource skips an existing file, a picture that is already there, even one the
    // user replaced, is not refreshed.
    CopyResource(QStringLiteral(":/installation/fejlec.gif"), paths::HeaderPicture());
}

