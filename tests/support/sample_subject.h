#pragma once
// The subject of the tests' sample examinations: a woman with grammar-school
// education, so her classes come from the female "g" norms.
#include "examination/examination_record.h"
#include "runtime/cp1250.h"

inline void SetSampleSubject(ExaminationRecord& record)
{
    record.SubjectCode = "AB12";
    record.SubjectName = Cp1250("Kovács Éva");
    record.BirthDate = "1990.01.02";
    record.ExamDate = "2024.05.06";
    record.Examiner = Cp1250("Dr. Szőke");
    record.Education = Cp1250("g: gimnázium");
    record.IsMale = false;
}
