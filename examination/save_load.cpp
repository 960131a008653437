#include "examination/save_load.h"

#include "examination/answer_times.h"
#include "examination/autosave.h"
#include "examination/changes.h"
#include "examination/examination_file.h"
#include "examination/examination_record.h"
#include "examination/save_dialog.h"
#include "reports/ered.h"
#include "reports/html_report.h"
#include "runtime/cp1250.h"
#include "runtime/errors.h"
#include "runtime/paths.h"
#include "runtime/report.h"
#include "subject/szem_ad.h"
#include "ui/forms.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <algorithm>
#include <optional>

namespace {

void SetMainCaption(const QString& caption)
{
    forms().MainWindow->setWindowTitle(caption);
}

QString NameAndBirthDate(const ExaminationRecord& record)
{
    return FromCp1250(record.SubjectName + ", " + record.BirthDate);
}

SaveDialogSettings ExaminationSaveDialog(const std::string& proposal)
{
    return {QStringLiteral("Az aktuális vizsgálat fájlba mentése"), QStringLiteral(" (*.plr)"),
            QStringLiteral("plr"), paths::ArchiveDir().shown(), FromCp1250(proposal)};
}

// The longest file name the file system takes, less the temporary copy's
// suffix (".XXXXXX") that every later save of the file needs beside it.
constexpr qsizetype kLongestFileName = 255 - 7;

RuntimeError UnusableFileName(const char* reason)
{
    return RuntimeError(Cp1250("Ez a fájlnév nem használható: ") + Cp1250(reason));
}

// A name that the save dialog may return but later saves could not use: a
// hidden name (".x" gets no ".plr" and its report would be "html/.htm"), a
// control character, or a name, or its report's, too long for a temporary copy.
void CheckUsableFileName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    if (name.startsWith(QLatin1Char('.')))
        throw UnusableFileName("nem kezdődhet ponttal.");
    if (std::any_of(name.begin(), name.end(), [](QChar c) { return IsControlCharacter(c.unicode()); }))
        throw UnusableFileName("vezérlőkaraktert tartalmaz.");
    const QString report = ReportPathFor(Path::FromQString(path)).name().shown();
    if (QFile::encodeName(name).size() > kLongestFileName || QFile::encodeName(report).size() > kLongestFileName)
        throw UnusableFileName("túl hosszú.");
}

// The examination file and its answer times, then the report of the same
// name; the report path is remembered only once all are complete.
void WriteExaminationAndReport(const Path& path, const std::string& code)
{
    ExaminationRecord& record = Examination();
    SetMainCaption(NameAndBirthDate(record));
    WriteExaminationFile(path, record);
    WriteAnswerTimesBeside(path, record);
    MarkExaminationUnchanged();
    const Path report = ReportPathFor(path);
    SetMainCaption(report.shown());
    RunStep(FileTask::WriteReport, report, [&] { WriteHtmlReport(report, record, code); });
    record.ReportPath = report;
}

}

bool SaveExamination()
{
    // A copy still on its way must not land over a file saved under its name.
    FlushAutosave();
    const TSzemAd& personal = *forms().SzemAd;
    const std::string code = ToCp1250(personal.Edit4->text());
    const std::optional<QString> chosen = AskSaveFileName(
        forms().MainWindow, ExaminationSaveDialog(ProposedFileName(code, personal.CheckBox1->isChecked())));
    if (!chosen)
        return true;
    // The very name the dialog chose, and asked about when it existed.
    const Path path = Path::FromQString(*chosen);
    return RunReported(FileTask::WriteExamination, path, [&] {
        CheckUsableFileName(*chosen);
        WriteExaminationAndReport(path, code);
    });
}

bool LoadExamination(const Path& path)
{
    // The copy may be the very file opened: it is read as last handed over.
    FlushAutosave();
    std::optional<ExaminationRecord> loaded;
    if (!RunReported(FileTask::ReadExamination, path, [&] {
            loaded.emplace(ReadExaminationFile(path));
            ReadAnswerTimesBeside(path, *loaded);
            RunStep(FileTask::WriteAnswers, paths::AnswersSideFile(), [&] { WriteAnswersSideFile(*loaded); });
        }))
        return false;
    ExaminationRecord& record = Examination();
    record = *loaded;
    MarkExaminationUnchanged();
    SetMainCaption(NameAndBirthDate(record));
    forms().SzemAd->ControlsFromRecord(record);
    forms().EredmenyLap->OpinionToMemo();
    forms().SzemAd->exec();
    forms().EredmenyLap->exec();
    return true;
}
