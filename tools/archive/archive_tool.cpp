#include "tools/archive/archive_tool.h"

#include "examination/examination_file.h"
#include "reports/html_report.h"
#include "runtime/cp1250.h"
#include "runtime/errors.h"
#include "runtime/path.h"
#include "runtime/paths.h"
#include "runtime/whole_file.h"
#include "tools/archive/arguments.h"
#include "tools/archive/csv.h"
#include "tools/archive/profile_chart.h"
#include "tools/archive/progress.h"

#include <QFile>
#include <QSaveFile>
#include <QString>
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

// The chart goes right after the results table, centred like it.
std::string WithProfileChart(const std::string& report, const ScoreTables& scores)
{
    const std::string tableEnd = "</TABLE><P>\r\n";
    const std::size_t at = report.find(tableEnd) + tableEnd.size();
    return report.substr(0, at) + "<P ALIGN=Center>\r\n" + ProfileChartSvg(scores) + report.substr(at);
}

int Report(const ArchiveCommand& command, ToolConsole& console)
{
    const Path source = Path::FromArgument(command.paths.front());
    ExaminationRecord record;
    try {
        record = ReadExaminationFile(source);
    } catch (const RuntimeError& error) {
        Complain(console, source, error.message());
        return kExitFileFailed;
    }
    // What the program writes after loading the file and saving it again:
    // the code field then holds the file's code.
    std::string html = HtmlReportBytes(record, record.SubjectCode);
    if (command.profile)
        html = WithProfileChart(html, record.Scores);
    if (command.output == "-") {
        errno = 0;
        if (console.out << html << std::flush)
            return kExitOk;
        Complain(console, Path(std::filesystem::path("-")), WriteFailure().message());
        return kExitFileFailed;
    }
    const Path target = command.output ? Path::FromArgument(*command.output) : record.ReportPath;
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
// place only when complete.
class CsvOutput {
public:
    CsvOutput(std::ostream& console, const std::optional<std::string>& output) : console_(console)
    {
        if (IsStandardOutput(output))
            return;
        name_ = Path::FromArgument(*output);
        // Qt names files in Unicode: a name that is not UTF-8 would be another file.
        if (!name_.decodes())
            throw CannotCreateFile(name_);
        file_ = std::make_unique<QSaveFile>(name_.shown());
        if (!file_->open(QIODevice::WriteOnly))
            throw CannotCreateFile(name_);
    }

    void write(const std::string& bytes)
    {
        if (!file_)
            console_ << bytes;
        else if (file_->write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
            failed_ = true;
    }

    void finish()
    {
        errno = 0;
        if (file_ ? failed_ || !file_->commit() : !console_.flush())
            throw WriteFailure();
    }

    const Path& name() const { return name_; }

private:
    std::ostream& console_;
    Path name_{std::filesystem::path("-")};
    std::unique_ptr<QSaveFile> file_;
    bool failed_ = false;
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
            csv->write(CsvRow(style, file.name().shown().toStdString(), ReadExaminationFile(file)));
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
