/*
 * Asks whether a changed examination should be saved before another replaces it, and answers
 * whether the replacement may go ahead. An unchanged examination passes without a question, and
 * the three buttons carry object names so they can be found by name.
 */
#include "examination/save_question.h"

#include "examination/changes.h"
#include "examination/save_load.h"

#include <QMessageBox>
#include <QPushButton>

bool MayReplaceExamination(QWidget* parent)
{
    if (!ExaminationChanged())
        return true;
    QMessageBox question(QMessageBox::Question, QStringLiteral("Vortaka"),
                         QStringLiteral("Az aktuális vizsgálat változásai nincsenek elmentve.\n"
                                        "Elmenti a vizsgálatot, mielőtt másikat kezd?"),
                         QMessageBox::NoButton, parent);
    question.setObjectName(QStringLiteral("MentesKerdes"));
    QPushButton* save = question.addButton(QStringLiteral("Mentés"), QMessageBox::AcceptRole);
    QPushButton* discard = question.addButton(QStringLiteral("Mentés nélkül"), QMessageBox::DestructiveRole);
    QPushButton* cancel = question.addButton(QStringLiteral("Mégse"), QMessageBox::RejectRole);
    save->setObjectName(QStringLiteral("Mentes"));
    discard->setObjectName(QStringLiteral("MentesNelkul"));
    cancel->setObjectName(QStringLiteral("Megse"));
    question.setDefaultButton(save);
    // Escape chooses Mégse, and any answer other than Mentés or Mentés nélkül returns false.
    question.setEscapeButton(cancel);
    question.exec();
    if (question.clickedButton() == discard)
        return true;
    // Past this test the examiner chose Mentés; SaveExamination also returns true after a
    // cancelled dialog, so the changed flag then decides.
    if (question.clickedButton() != save)
        return false;
    // A cancelled save dialog writes nothing and leaves the examination changed.
    return SaveExamination() && !ExaminationChanged();
}
