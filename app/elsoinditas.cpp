/*
 * Runs the first start. With no installation, a dialog asks for the access password twice and
 * checks it against what the password file can hold. On acceptance the installation is laid out
 * with that password, and a message box names the data folder. FirstStart drives this sequence.
 * TElsoInditas only collects and checks the password, and Password reads the first field after the
 * dialog has been accepted.
 */
#include "app/elsoinditas.h"

#include "runtime/cp1250.h"
#include "runtime/installation.h"
#include "runtime/password_file.h"
#include "runtime/paths.h"
#include "runtime/report.h"
#include "ui/look.h"
#include "ui/pictures.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {


QLineEdit* PasswordEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// The buttons on their strip along the bottom edge, as in every dialog.
QFrame* ButtonStrip(QDialogButtonBox* buttons)
{
    auto* strip = new QFrame;
    strip->setAutoFillBackground(true);
    QPalette sand = strip->palette();
    sand.setColor(QPalette::Window, kSand);
    strip->setPalette(sand);
    auto* layout = new QVBoxLayout(strip);
    layout->addWidget(buttons);
    return strip;
}

// Shown only after a successful layout. The folder's displayed form fills the %1 placeholder of
// the text.
void ShowWhereTheDataLives()
{
    const QString folder = paths::InstallDir().shown();
    QMessageBox box(QMessageBox::Information, QStringLiteral("Vortaka"),
                    QStringLiteral("A program telepítése elkészült. Az adatok helye:\n\n%1\n\n"
                                   "Itt vannak a mentett vizsgálatok (archivum), a jelentések (html), "
                                   "a súgószövegek (help), a két lista és a jelszófájl.\n\n"
                                   "A programot ezentúl a most választott jelszóval lehet feloldani. "
                                   "A jelszót ez a parancs változtatja meg:\n\n"
                                   "vortaka-password")
                        .arg(folder),
                    QMessageBox::Ok);
    box.setObjectName(QStringLiteral("TelepitesKesz"));
    box.exec();
}

}

TElsoInditas::TElsoInditas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ElsoInditas"));
    setWindowTitle(QStringLiteral("Vortaka – első indítás"));

    auto* picture = new QLabel(this);
    picture->setPixmap(ProgramPicture());
    auto* intro = new QLabel(QStringLiteral("Ezen a gépen még nincs Vortaka-telepítés.\n\n"
                                            "Válassza meg a program hozzáférési jelszavát: ezzel oldja "
                                            "fel a programot minden indításkor. Legfeljebb 9 karakter, "
                                            "ékezetes betű is lehet benne."),
                             this);
    intro->setWordWrap(true);
    intro->setMinimumWidth(300);

    Edit1 = PasswordEdit(this, "Edit1");
    Edit2 = PasswordEdit(this, "Edit2");
    Hiba = new QLabel(this);
    Hiba->setObjectName(QStringLiteral("Hiba"));
    Hiba->setWordWrap(true);
    QPalette red = Hiba->palette();
    red.setColor(QPalette::WindowText, Qt::darkRed);
    Hiba->setPalette(red);
    // The error label stays hidden until an attempt is rejected, so it takes no room at first.
    Hiba->hide();

    auto* fields = new QFormLayout;
    fields->addRow(intro);
    fields->addRow(QStringLiteral("Jelszó:"), Edit1);
    fields->addRow(QStringLiteral("Még egyszer:"), Edit2);
    fields->addRow(Hiba);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(12, 12, 12, 12);
    body->setSpacing(12);
    body->addWidget(picture, 0, Qt::AlignTop);
    body->addLayout(fields);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TElsoInditas::OKClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(body);
    layout->addWidget(ButtonStrip(buttons));
    // The dialog's size follows the layout's size hint, so showing the error label enlarges the
    // dialog instead of squeezing the fields.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Edit1->setFocus();
}

QString TElsoInditas::Password() const
{
    return Edit1->text();
}

void TElsoInditas::OKClick()
{
    // The password rules are checked first. The match between the two fields is checked only for a
    // password that passes them, so a bad password reports its own reason rather than a mismatch.
    QString reason = AccessPasswordProblem(Edit1->text());
    if (reason.isEmpty() && Edit2->text() != Edit1->text())
        reason = QStringLiteral("A két jelszó nem egyezik.");
    if (reason.isEmpty()) {
        accept();
        return;
    }
    // On any rejection both fields are cleared and focus returns to the first, so both must be
    // typed again.
    Hiba->setText(reason + QStringLiteral(" Kérem, írja be újra."));
    Hiba->show();
    Edit1->clear();
    Edit2->clear();
    Edit1->setFocus();
}

// Returns true at once, with no dialog, when an installation exists. A cancelled dialog returns
// false before anything is written. A failed layout also returns false, and the data-folder
// message appears only after success.
bool FirstStart()
{
    if (InstallationExists())
        return true;
    TElsoInditas question;
    if (question.exec() != QDialog::Accepted)
        return false;
    // The password is read from the dialog after exec has returned, while the dialog object still
    // lives in this scope.
    if (!RunReported(FileTask::Install, paths::InstallDir(), [&] { LayOutInstallation(question.Password()); }))
        return false;
    ShowWhereTheDataLives();
    return true;
}
