/*
 * Checks that, once InstallMessageBoxReporter has been called, ReportError shows a critical
 * QMessageBox with the object name "ErrorBox". Its text must be the code page 1250 message
 * converted to Unicode, and it must have a single button. ModalDriver answers the box while it is
 * open.
 */
#include "gui_test.h"
#include "modal_driver.h"
#include "runtime/cp1250.h"
#include "runtime/messagebox.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace {

using MessageBoxTest = GuiTest;

TEST_F(MessageBoxTest, AFailureIsShownInAnErrorBoxWithOneButton)
{
    InstallMessageBoxReporter();
    ModalDriver driver;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    // The handler reads the box and then clicks OK, which closes it so ReportError can return.
    driver.expect(QStringLiteral("ErrorBox"), [&](QWidget* widget) {
        auto* box = static_cast<QMessageBox*>(widget);
        text = box->text();
        icon = box->icon();
        buttons = static_cast<int>(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
    });
    ReportError("Cannot open file " + Cp1250("c:\\meridon\\pulmar\\help\\szemad.txt") + Cp1250(" ő"));
    // The driver's failures list any box it did not expect or did not see.
    EXPECT_TRUE(driver.failures().isEmpty()) << driver.failures().join(", ").toStdString();
    EXPECT_EQ(text, QStringLiteral("Cannot open file c:\\meridon\\pulmar\\help\\szemad.txt ő"));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, 1);
}

}
