/*
 * Checks that Qt's own button and menu texts are Hungarian in the test binaries. Loading from a
 * folder with no translation file leaves them English with no error reported, and a call with no
 * argument brings Hungarian back.
 */
#include "app/qt_translation.h"
#include "gui_test.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

namespace {

std::string CancelCaption()
{
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    return buttons.button(QDialogButtonBox::Cancel)->text().toStdString();
}

std::string FirstEditMenuItem()
{
    QLineEdit edit;
    // The menu belongs to the caller, so the unique_ptr deletes it.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    return menu->actions().first()->text().toStdString();
}

using QtTranslationTest = GuiTest;

// The test binaries start as the program does, with Qt's translation loaded.
TEST_F(QtTranslationTest, QtsOwnTextsAreHungarian)
{
    EXPECT_EQ(CancelCaption(), "Mégse");
    // rfind with position 0 checks that the item text begins with "&Visszavonás".
    EXPECT_EQ(FirstEditMenuItem().rfind("&Visszavonás", 0), 0u) << FirstEditMenuItem();
}

TEST_F(QtTranslationTest, WithoutTheTranslationFileQtStaysEnglishSilently)
{
    QTemporaryDir emptyFolder;
    LoadQtTranslation(emptyFolder.path());
    const std::string caption = CancelCaption();
    // Hungarian is restored before the checks, so later tests start from it.
    LoadQtTranslation();
    EXPECT_EQ(caption, "Cancel");
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(CancelCaption(), "Mégse");
}

}
