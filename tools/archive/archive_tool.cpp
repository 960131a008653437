#include "tools/archive/archive_tool.h"

#include "examination/answer_times.h"
#include "examination/examination_file.h"
#include "reports/html_report.h"
#include "runtime/cp1250.h"
#include "runtime/errors.h"
#include "runtime/paths.h"
#include "runtime/whole_file.h"
#include "tools/archive/arguments.h"
#include "tools/archive/csv.h"
#include "tools/archive/profile_report.h"
#include "tools/archive/progress.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <optional>

namespace {

const char* const kProgram = "vortaka-archive: ";
// The program's recovery copy, by its name in any archive folder.
QString RecoveryCopyName()
{
    return QFileInfo(FromCp1250(paths::AutosaveFile())).fileName();
}

// A path from the command line, in the system's own encoding.
QString ArgumentPath(const std::string& argument)
{
    return QFile::decodeName(QByteArray::fromStdString(argument));
}

// The program's files are named by code page 1250 paths.
std::string ProgramPath(const QString& path)
{
    return ToCp1250(path);
}

// Text for the console, in the system's own encoding.
std::string Local(const QString& text)
{
    return QFile::encodeName(text).toStdString();
}

std::string Shown(const QString& path)
{
    return Local(QDir::toNativeSeparators(path));
}

void Complain(ToolConsole& console, const QString& path, const std::string& cp1250Message)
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
ExaminationRecord ReadExamination(const QString& path)
{
    ExaminationRecord record = ReadExaminationFile(ProgramPath(path));
    ReadAnswerTimesBeside(ProgramPath(path), record);
    return record;
}

// The report names the header picture as seen from the report folder. A report
// written elsewhere names it as seen from where the report is: relative while
// there is a way there, as a file URL otherwise (another drive).
std::string WithHeaderPictureSeenFrom(const std::string& report, const QString& reportFile)
{
    const std::string programLink = "SRC=\"../../fejlec.gif\"";
    const QString picture = QFileInfo(FromCp1250(paths::HeaderPicture())).absoluteFilePath();
    const QString relative = QFileInfo(reportFile).absoluteDir().relativeFilePath(picture);
    const QByteArray link = QDir::isRelativePath(relative) ? QUrl::toPercentEncoding(relative, "/")
                                                           : QUrl::fromLocalFile(picture).toEncoded();
    std::string seen = report;
    seen.replace(seen.find(programLink), programLink.size(), "SRC=\"" + link.toStdString() + "\"");
    return seen;
}

int Report(const ArchiveCommand& command, ToolConsole& console)
{
    const QString source = ArgumentPath(command.paths.front());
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
        Complain(console, QStringLiteral("-"), WriteFailure().message());
        return kExitFileFailed;
    }
    const std::string target = command.output    ? ProgramPath(ArgumentPath(*command.output))
                               : command.profile ? ProfileReportPathFor(record.ReportPath)
                                                 : record.ReportPath;
    if (command.output)
        html = WithHeaderPictureSeenFrom(html, ArgumentPath(*command.output));
    try {
        WriteWholeFile(target, html);
    } catch (const RuntimeError& error) {
        Complain(console, FromCp1250(target), error.message());
        return kExitFileFailed;
    }
    if (!command.output)
        console.out << Shown(FromCp1250(target)) << '\n';
    return kExitOk;
}

// --- export ---------------------------------------------------------------

// One examination file to export. A folder's files share its path, and a
// short name needs no memory of its own, so a large archive costs little
// more than a small one.
struct ExaminationFile {
    QString folder;    // empty for a file named on the command line
    std::string name;  // in the system's encoding

    QString path() const
    {
        const QString file = QFile::decodeName(QByteArray::fromStdString(name));
        return folder.isEmpty() ? file : folder + QLatin1Char('/') + file;
    }
};

// A folder's .plr files in name order, without its recovery copy.
void AddFolder(const QString& folder, std::vector<ExaminationFile>& files, ToolConsole& console)
{
    std::vector<std::string> names;
    QDirIterator entries(folder, {QStringLiteral("*.plr")}, QDir::Files);
    while (entries.hasNext()) {
        const QString name = QFileInfo(entries.next()).fileName();
        if (name.compare(RecoveryCopyName(), Qt::CaseInsensitive) == 0)
            console.err << kProgram << Shown(QDir(folder).filePath(name))
                        << ": skipped, a recovery copy and no examination of record\n";
        else
            names.push_back(QFile::encodeName(name).toStdString());
    }
    std::sort(names.begin(), names.end());
    for (std::string& name : names)
        files.push_back({folder, std::move(name)});
}

// The examination files a command line names: files as given, folders by their files.
std::vector<ExaminationFile> ExaminationFiles(const std::vector<std::string>& arguments, ToolConsole& console)
{
    std::vector<ExaminationFile> files;
    for (const std::string& argument : arguments) {
        const QString path = ArgumentPath(argument);
        if (QFileInfo(path).isDir())
            AddFolder(QDir(path).path(), files, console);
        else
            files.push_back({QString(), argument});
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
        path_ = ProgramPath(ArgumentPath(*output));
        // A folder that is not there fails before any file is read.
        const QFileInfo target(ArgumentPath(*output));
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

    QString name() const { return path_ ? FromCp1250(*path_) : QStringLiteral("-"); }

private:
    std::ostream& console_;
    std::optional<std::string> path_;  // none: standard output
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
        const QString file = examination.path();
        try {
            csv->write(CsvRow(style, QFileInfo(file).fileName().toStdString(), ReadExamination(file)));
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
