/*
 * Builds a fully answered sample record. For each item it gathers the area codes of the item's
 * four statement positions, picks one position at random, and appends and scores the resulting
 * answer line, in item order.
 */
#include "bench/sample_examination.h"

#include "questionnaire/item_rule.h"
#include "questionnaire/statement_bank.h"
#include "runtime/cp1250.h"

ExaminationRecord CompleteExamination(std::mt19937& random, int number, int opinionLines)
{
    ExaminationRecord record;
    record.CurrentItem = kClosingItem;
    record.SubjectCode = "B" + std::to_string(number);
    record.SubjectName = Cp1250("Próba Ödön ") + std::to_string(number);
    record.BirthDate = "1990.01.01";
    record.ExamDate = "2024.05.06";
    record.Examiner = Cp1250("Dr. Szőke Éva");
    // Odd numbers get the first education and even ones the second. Number 3, for example, is odd
    // and, being divisible by 3, is also female.
    record.Education = Cp1250(number % 2 ? "a: 8 általános" : "g: gimnázium");
    record.IsMale = number % 3 != 0;
    std::uniform_int_distribution<int> position(Left, Right);
    for (int item = 1; item <= kItemCount; ++item) {
        std::array<std::string, 4> shown;
        const auto entries = ItemEntries(*ItemBase(static_cast<std::uint8_t>(item)));
        for (int p = Left; p <= Right; ++p)
            shown[p] = BankEntry(entries[p]).areaCode;
        const AnswerCodes codes = ChoiceCodes(shown, position(random));
        record.Answers.append(BuildAnswerLine(item, codes));
        ScoreAnswer(record, codes);
    }
    for (int line = 1; line <= opinionLines; ++line)
        record.Opinion.push_back(Cp1250("Műszaki és gyakorlati érdeklődés, a ") + std::to_string(line) +
                                 Cp1250(". sor: tartós, összefüggő választások."));
    return record;
}
