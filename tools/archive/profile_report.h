#pragma once
// The profile report: the examination's HTML report as the program writes
// it, with the profile chart and a short block of validity figures
// ("Érvényességi mutatók") after the results table. Written by
// vortaka-archive and by the program's menu item "Profil és érvényesség".
#include "examination/examination_record.h"
#include "runtime/path.h"

#include <string>

// The code is the subject's code field as the plain report takes it.
std::string ProfileReportBytes(const ExaminationRecord& record, const std::string& code);

// Beside the report of the same examination: "AB12.htm" gives "AB12_profil.htm".
Path ProfileReportPathFor(const Path& reportPath);

// The validity block alone: each figure in words, a dash where it cannot be
// measured, and a warning line for each flag raised. ASCII lines with CR LF.
std::string ValidityBlock(const ExaminationRecord& record);
