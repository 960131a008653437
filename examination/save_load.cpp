#include "examination/save_load.h"

#include "app/forms.h"
#include "app/sdimain.h"
#include "examination/autosave.h"
#include "examination/examination_file.h"
#include "examination/examination_record.h"
#include "examination/save_dialog.h"
#include "reports/ered.h"
#include "reports/html_report.h"
#include "runtime/cp1250.h"
#include "runtime/paths.h"
#include "runtime/report.h"
#include "subject/szem_ad.h"

#include <QCheckBox>
#include <QLineEdit>
#include <optional>

namespace {

void SetMainCaption(const std::string& caption)
{
    forms().SDIAppForm->setWindowTitle(FromCp1250(caption));
}

std::string NameAndBirthDate(const ExaminationRecord& record)
{
    return record.SubjectName + ", " + record.BirthDate;
}

SaveDialogSettings ExaminationSaveDialog(const std::string& proposal)
{
    return {QStringLiteral("Az aktuális vizsgálat fájlba mentése"), QStringLiteral(" (*.plr)"),
            QStringLiteral("plr"), paths::ArchiveDir().shown(), FromCp1250(proposal)};
}

// The examination file, then the report of the same name; the report path is
// remembered only once both are complete.
void WriteExaminationAndReport(const Path& path, const std::string& code)
{
    ExaminationRecord& record = Examination();
    SetMainCaption(NameAndBirthDate(record));
    WriteExaminationFile(path, record);
    const Path report = ReportPathFor(path);
    forms().SDIAppForm->setWindowTitle(report.shown());
    WriteHtmlReport(report, record, code);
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
        forms().SDIAppForm, ExaminationSaveDialog(ProposedFileName(code, personal.CheckBox1->isChecked())));
    if (!chosen)
        return true;
    // The very name the dialog chose, and asked about when it existed.
    return RunReported([&] { WriteExaminationAndReport(Path::FromQString(*chosen), code); });
}

bool LoadExamination(const Path& path)
{
    // The copy may be the very file opened: it is read as last handed over.
    FlushAutosave();
    std::optional<ExaminationRecord> loaded;
    if (!RunReported([&] {
            loaded.emplace(ReadExaminationFile(path));
            WriteAnswersSideFile(*loaded);
        }))
        return false;
    ExaminationRecord& record = Examination();
    record = *loaded;
    SetMainCaption(NameAndBirthDate(record));
    forms().SzemAd->ControlsFromRecord(record);
    forms().EredmenyLap->OpinionToMemo();
    forms().SzemAd->exec();
    forms().EredmenyLap->exec();
    return true;
}
