#include "tools/archive/archive_tool.h"

#include "examination/answer_times.h"
#include "examination/examination_file.h"
#include "reports/html_report.h"
#include "runtime/cp1250.h"
#include "runtime/errors.h"
#include "runtime/path.h"
#include "runtime/paths.h"
#include "runtime/whole_file.h"
#include "tools/archive/arguments.h"
#include "tools/archive/csv.h"
#include "tools/archive/profile_report.h"
#include "tools/archive/progress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

namespace {

const char* const kProgram = "vortaka-archive: ";
// The program's recovery copy, by its name in any archive folder.
QString RecoveryCopyName()
{
    return paths::AutosaveFile().name().shown();
}

// Text for the console, in the system's own encoding.
std::string Local(const QString& text)
{
    return QFile::encodeName(text).toStdString();
}

std::string Shown(const Path& path)
{
    return Local(path.shown());
}

void Complain(ToolConsole& console, const Path& path, const std::string& cp1250Message)
{
    console.err << kProgram << Shown(path) << ": " << Local(FromCp1250(cp1250Message)) << '\n';
}

// A write that did not get through, by the system's reason; "Disk full" when it gave none.
InOutError WriteFailure()
{
    return InOutError(errno == 0 ? iocode::DiskFull : InOutCodeFromErrno(errno));
}

bool IsStandardOutput(const std::optional<std::string>& output)
{
    return !output || *output == "-";
}

// --- report ---------------------------------------------------------------

// An examination file as the program opens it: with its answer times.
ExaminationRecord ReadExamination(const Path& path)
{
    ExaminationRecord record = ReadExaminationFile(path);
    ReadAnswerTimesBeside(path, record);
    return record;
}

// The report names the header picture as seen from the report folder. A report
// written elsewhere names it as seen from where the report is: relative while
// there is a way there, as a file URL otherwise (another drive).
std::string WithHeaderPictureSeenFrom(const std::string& report, const Path& reportFile)
{
    const std::string programLink = "SRC=\"../../fejlec.gif\"";
    const QString picture = QFileInfo(paths::HeaderPicture().shown()).absoluteFilePath();
    const QString relative = QFileInfo(reportFile.shown()).absoluteDir().relativeFilePath(picture);
    const QByteArray link = QDir::isRelativePath(relative) ? QUrl::toPercentEncoding(relative, "/")
                                                           : QUrl::fromLocalFile(picture).toEncoded();
    std::string seen = report;
    seen.replace(seen.find(programLink), programLink.size(), "SRC=\"" + link.toStdString() + "\"");
    return seen;
}

int Report(const ArchiveCommand& command, ToolConsole& console)
{
    const Path source = Path::FromArgument(command.paths.front());
    ExaminationRecord record;
    try {
        record = ReadExamination(source);
    } catch (const RuntimeError& error) {
        Complain(console, source, error.message());
        return kExitFileFailed;
    }
    // What the program writes after loading the file and saving it again:
    // the code field then holds the file's code.
    std::string html = command.profile ? ProfileReportBytes(record, record.SubjectCode)
                                       : HtmlReportBytes(record, record.SubjectCode);
    if (command.output == "-") {
        errno = 0;
        if (console.out << html << std::flush)
            return kExitOk;
        Complain(console, Path(std::filesystem::path("-")), WriteFailure().message());
        return kExitFileFailed;
    }
    const Path target = command.output    ? Path::FromArgument(*command.output)
                        : command.profile ? ProfileReportPathFor(record.ReportPath)
                                          : record.ReportPath;
    if (command.output)
        html = WithHeaderPictureSeenFrom(html, target);
    try {
        WriteWholeFile(target, html);
    } catch (const RuntimeError& error) {
        Complain(console, target, error.message());
        return kExitFileFailed;
    }
    if (!command.output)
        console.out << Shown(target) << '\n';
    return kExitOk;
}

// --- export ---------------------------------------------------------------

// One examination file to export. A folder's files share its path, and a
// short name needs no memory of its own, so a large archive costs little
// more than a small one.
struct ExaminationFile {
    std::shared_ptr<const Path> folder;          // none for a file named on the command line
    std::filesystem::path::string_type name;     // the system's own name, bytes on Linux

    Path path() const { return folder ? Path(folder->fs() / name) : Path(name); }
};

// A folder's .plr files in name order, without its recovery copy. Names are
// the system's own: one that is not valid UTF-8 is exported too.
void AddFolder(const Path& folder, std::vector<ExaminationFile>& files, ToolConsole& console)
{
    std::vector<std::filesystem::path::string_type> names;
    for (const Path& file : FilesWithExtension(folder, ".plr")) {
        if (file.name().shown().compare(RecoveryCopyName(), Qt::CaseInsensitive) == 0)
            console.err << kProgram << Shown(file) << ": skipped, a recovery copy and no examination of record\n";
        else
            names.push_back(file.fs().filename().native());
    }
    std::sort(names.begin(), names.end());
    const auto shared = std::make_shared<const Path>(folder);
    for (auto& name : names)
        files.push_back({shared, std::move(name)});
}

// The examination files a command line names: files as given, folders by their files.
std::vector<ExaminationFile> ExaminationFiles(const std::vector<std::string>& arguments, ToolConsole& console)
{
    std::vector<ExaminationFile> files;
    for (const std::string& argument : arguments) {
        const Path path = Path::FromArgument(argument);
        std::error_code error;
        if (std::filesystem::is_directory(path.fs(), error))
            AddFolder(path, files, console);
        else
            files.push_back({nullptr, path.fs().native()});
    }
    return files;
}

// Where the rows go: standard output, or a file that takes the old one's
// place only when complete and on the disk (a whole file's write).
class CsvOutput {
public:
    CsvOutput(std::ostream& console, const std::optional<std::string>& output) : console_(console)
    {
        if (IsStandardOutput(output))
            return;
        path_ = Path::FromArgument(*output);
        // A folder that is not there fails before any file is read.
        const QFileInfo target(path_->shown());
        if (!target.absoluteDir().exists() || target.isDir())
            throw CannotCreateFile(*path_);
    }

    void write(const std::string& bytes)
    {
        if (path_)
            bytes_ += bytes;
        else
            console_ << bytes;
    }

    void finish()
    {
        errno = 0;
        if (path_)
            WriteWholeFile(*path_, bytes_);
        else if (!console_.flush())
            throw WriteFailure();
    }

    Path name() const { return path_.value_or(Path(std::filesystem::path("-"))); }

private:
    std::ostream& console_;
    std::optional<Path> path_;  // none: standard output
    std::string bytes_;
};

int Export(const ArchiveCommand& command, ToolConsole& console)
{
    const CsvStyle& style = command.excel ? kExcelCsv : kPlainCsv;
    std::optional<CsvOutput> csv;
    try {
        csv.emplace(console.out, command.output);
    } catch (const RuntimeError& error) {
        console.err << kProgram << Local(FromCp1250(error.message())) << '\n';  // the message names the file
        return kExitFileFailed;
    }
    const std::vector<ExaminationFile> files = ExaminationFiles(command.paths, console);
    const bool csvToTerminal = IsStandardOutput(command.output) && console.outputIsTerminal;
    ProgressLine progress(console.err, files.size(), ShowsProgress(console.errorIsTerminal, csvToTerminal));

    int status = kExitOk;
    csv->write(CsvPreamble(style) + CsvHeader(style));
    for (const ExaminationFile& examination : files) {
        const Path file = examination.path();
        try {
            csv->write(CsvRow(style, file.name().shown().toStdString(), ReadExamination(file)));
        } catch (const RuntimeError& error) {
            progress.clear();
            Complain(console, file, error.message());
            status = kExitFileFailed;
        }
        progress.fileDone();
    }
    progress.clear();
    try {
        csv->finish();
    } catch (const RuntimeError& error) {
        Complain(console, csv->name(), error.message());
        return kExitFileFailed;
    }
    return status;
}

}

int RunArchiveTool(const std::vector<std::string>& args, ToolConsole& console)
{
    const auto parsed = ParseArguments(args);
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        console.err << kProgram << usage->message << "\n\n" << UsageText();
        return kExitUsage;
    }
    const auto& command = std::get<ArchiveCommand>(parsed);
    switch (command.kind) {
    case ArchiveCommand::Kind::Help:
        console.out << UsageText();
        return kExitOk;
    case ArchiveCommand::Kind::Report:
        return Report(command, console);
    case ArchiveCommand::Kind::Export:
        return Export(command, console);
    }
    return kExitUsage;
}
