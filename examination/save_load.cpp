#include "examination/save_load.h"

#include "examination/autosave.h"
#include "examination/changes.h"
#include "examination/examination_file.h"
#include "examination/examination_record.h"
#include "examination/save_dialog.h"
#include "reports/ered.h"
#include "reports/html_report.h"
#include "runtime/cp1250.h"
#include "runtime/paths.h"
#include "runtime/report.h"
#include "subject/szem_ad.h"
#include "ui/forms.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <optional>

namespace {

void SetMainCaption(const std::string& caption)
{
    forms().MainWindow->setWindowTitle(FromCp1250(caption));
}

std::string NameAndBirthDate(const ExaminationRecord& record)
{
    return record.SubjectName + ", " + record.BirthDate;
}

SaveDialogSettings ExaminationSaveDialog(const std::string& proposal)
{
    return {QStringLiteral("Az aktuális vizsgálat fájlba mentése"), QStringLiteral(" (*.plr)"),
            QStringLiteral("plr"), FromCp1250(paths::ArchiveDir()), FromCp1250(proposal)};
}

// The examination file, then the report of the same name; the report path is
// remembered only once both are complete.
void WriteExaminationAndReport(const std::string& path, const std::string& code)
{
    ExaminationRecord& record = Examination();
    SetMainCaption(NameAndBirthDate(record));
    WriteExaminationFile(path, record);
    MarkExaminationUnchanged();
    const std::string report = ReportPathFor(path);
    SetMainCaption(report);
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
    const std::string path = ToCp1250(*chosen);
    return RunReported(FileTask::WriteExamination, path, [&] { WriteExaminationAndReport(path, code); });
}

bool LoadExamination(const std::string& path)
{
    // The copy may be the very file opened: it is read as last handed over.
    FlushAutosave();
    std::optional<ExaminationRecord> loaded;
    if (!RunReported(FileTask::ReadExamination, path, [&] {
            loaded.emplace(ReadExaminationFile(path));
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
