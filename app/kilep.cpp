/*
 * Builds the exit confirmation with three navy buttons: save then end, stay, and end without
 * saving. Esc does nothing. Both ending paths call a replaceable end action, which by default
 * leaves the event loop with code 0, and then close the dialog as accepted. SetApplicationEnd
 * swaps that action and hands back the old one.
 */
#include "app/kilep.h"

#include "examination/save_load.h"
#include "ui/look.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <utility>

namespace {

ApplicationEnd& End()
{
    // The default lives in a function-local static that is created on first use. It exits the
    // application's event loop with 0.
    static ApplicationEnd end = [] { QCoreApplication::exit(0); };
    return end;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, QRect place,
                       QStyle::StandardPixmap icon)
{
    QPushButton* button = PictureButton(parent, name, caption, place, StandardIcon(icon));
    QPalette navy = button->palette();
    navy.setColor(QPalette::ButtonText, kNavy);
    button->setPalette(navy);
    QFont font = button->font();
    font.setPixelSize(16);
    button->setFont(font);
    return button;
}

}

ApplicationEnd SetApplicationEnd(ApplicationEnd end)
{
    // Installs the new action and returns the one it replaces, so a caller can put the previous
    // one back.
    return std::exchange(End(), std::move(end));
}

TKilepForm::TKilepForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("KilepForm"));
    setWindowTitle(QStringLiteral("Nem tévedés?"));
    setFixedSize(340, 119);

    MakeNavyBold(AddLabel(this, "Label1", QStringLiteral("Valóban ki akar lépni a Vortaka programból?"), {15, 17}));

    // Tab order follows creation: "igen . . . mentés után" first.
    BitBtn1 = AddButton(this, "BitBtn1", QStringLiteral("igen . . . mentés után"), {15, 46, 217, 26},
                        QStyle::SP_DialogSaveButton);
    QPushButton* no = AddButton(this, "BitBtn2", QStringLiteral("nem"), {251, 46, 75, 29}, QStyle::SP_DialogNoButton);
    QPushButton* leave = AddButton(this, "BitBtn3", QStringLiteral("igen . . . mentés nélkül"), {15, 77, 217, 26},
                                   QStyle::SP_DialogYesButton);
    connect(BitBtn1, &QPushButton::clicked, this, &TKilepForm::BitBtn1Click);
    connect(no, &QPushButton::clicked, this, &TKilepForm::BitBtn2Click);
    connect(leave, &QPushButton::clicked, this, &TKilepForm::BitBtn3Click);
}

void TKilepForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TKilepForm::FormShow()
{
    BitBtn1->setFocus();
}

// A cancelled save dialog still ends the program; a file error keeps the
// program and this confirmation open.
void TKilepForm::BitBtn1Click()
{
    if (SaveExamination())
        EndApplication();
}

void TKilepForm::BitBtn2Click()
{
    // Rejected only closes this dialog. The main window already ignored its close, so the program
    // goes on.
    done(QDialog::Rejected);
}

void TKilepForm::BitBtn3Click()
{
    EndApplication();
}

void TKilepForm::EndApplication()
{
    // The end action runs before the dialog closes. A replaced action that does not stop the loops
    // still leaves the dialog accepted.
    End()();
    // The modal loop unwinds; ending stops the event loops in any case.
    done(QDialog::Accepted);
}
