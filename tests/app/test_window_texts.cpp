// What the windows say: the main window's menu bar and the captions, labels,
// button texts and tooltips of every window, as start-up creates them. A new
// window adds its rows to kShownTexts.
#include "app/sdimain.h"
#include "app/startup.h"
#include "gui_test.h"
#include "ui/forms.h"

#include <QPushButton>
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

namespace {

// One entry of a menu: an item (object name, caption with "&" before the
// access letter, shortcut) or a separator ("-").
struct MenuItemRow {
    const char* name;
    const char* caption;
    const char* shortcut = "";
};

struct MenuRow {
    const char* name;
    const char* caption;
    std::vector<MenuItemRow> items;
};

const MenuItemRow kSeparator = {"", "-"};

const MenuRow kMenuBar[] = {
    {"FileMenu",
     "&Fájlműveletek",
     {{"jvizsglat1", "Új &vizsgálat"},
      kSeparator,
      {"OpenItem", "&Betolt"},
      kSeparator,
      {"SaveItem", "&Ment..."},
      kSeparator,
      {"Nyomtatolvas1", "Nyomtat-olvas (internet böngészővel)"},
      {"Profil1", "Profil és érvényesség (böngészővel)"},
      kSeparator,
      {"ExitItem", "&Kilép", "Alt+X"}}},
    {"Vizsglat1",
     "Vizsgálat",
     {{"Szemadatok1", "Szem. adatok"},
      kSeparator,
      {"N4", "instrukció a VSZ-nek"},
      kSeparator,
      {"Krdv1", "Kérdőív"},
      kSeparator,
      {"Eredmnyek1", "Eredmények"}}},
    {"Help1", "&Súgó", {{"About1", "&Programinfó"}}},
};

// A text that a window shows: a property ("windowTitle", "text", "toolTip" ...)
// of the window itself (no control named) or of one of its controls. Windows
// and controls are found by object name.
struct ShownText {
    const char* window;
    const char* control;
    const char* property;
    const char* text;
};

const ShownText kShownTexts[] = {
    // Main window, locked as start-up shows it.
    {"SDIAppForm", "", "windowTitle", "Meridon \"Vortaka-féle érdeklődési kérdőív\""},
    {"SDIAppForm", "Label5", "text", "jelszó:"},
    {"SDIAppForm", "OpenBtn", "toolTip", "Megnyit egy régi vizsgálati űrlapot"},
    {"SDIAppForm", "SaveBtn", "toolTip", "Save"},
    {"SDIAppForm", "SpeedButton1", "toolTip", ""},
    // About box.
    {"AboutBox", "", "windowTitle", "Programinfó"},
    {"AboutBox", "ProductName", "text", "Vortaka-féle érdeklődési kérdőív"},
    {"AboutBox", "Version", "text", "utolsó módosítás: 2005. 09. 22."},
    {"AboutBox", "OKButton", "text", "bezár"},
    // Exit confirmation.
    {"KilepForm", "", "windowTitle", "Nem tévedés?"},
    {"KilepForm", "Label1", "text", "Valóban ki akar lépni a Vortaka programból?"},
    {"KilepForm", "BitBtn1", "text", "igen . . . mentés után"},
    {"KilepForm", "BitBtn2", "text", "nem"},
    {"KilepForm", "BitBtn3", "text", "igen . . . mentés nélkül"},
    // Answer window, before its first item.
    {"vizsg", "", "windowTitle", "Válasszon a nyilakkal!"},
    {"vizsg", "Label2", "text", "******"},
    {"vizsg", "Label3", "text", "******"},
    {"vizsg", "Label4", "text", "******"},
    {"vizsg", "Label5", "text", "******"},
    {"vizsg", "StopGomb", "text", "STOP"},

    {"NyitForm", "", "windowTitle", "Elmentett vizsgálat megnyitása..."},
    {"NyitForm", "Label1", "text", "a kijelölt fájl..."},
    {"NyitForm", "Button1", "text", "Ezt nyitom meg"},
};

QWidget* TopLevelWindow(const char* name)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(name))
            return widget;
    return nullptr;
}

// A window shown for as long as it is looked at, as the examiner sees it:
// labels take the size of their texts when their window opens.
class ShownWhileLookedAt {
public:
    explicit ShownWhileLookedAt(QWidget* window) : window_(window), wasHidden_(window->isHidden()) { window->show(); }
    ~ShownWhileLookedAt()
    {
        if (wasHidden_)
            window_->hide();
    }
    ShownWhileLookedAt(const ShownWhileLookedAt&) = delete;
    ShownWhileLookedAt& operator=(const ShownWhileLookedAt&) = delete;

private:
    QWidget* window_;
    bool wasHidden_;
};

// Whether a label or button shows its text whole: a label inside its parent's
// frame, a button's text and picture inside the rectangle its style draws
// them in.
bool ShowsWholeText(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->sizeHint().width() <= label->width() &&
               label->geometry().right() <= label->parentWidget()->contentsRect().right();
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        const int picture = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        QStyleOptionButton option;
        option.initFrom(button);
        if (button->autoDefault() || button->isDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        return button->fontMetrics().horizontalAdvance(button->text()) + picture <= contents.width();
    }
    return true;
}

class WindowTextsTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        writeDataFile("meridon/pulmar/standard.dat", PasswordFileWith("01234567890123456789" "3abc"));
        CreateForms();
    }

    QMenuBar* menuBar() { return forms().SDIAppForm->menuBar(); }

    void unlock()
    {
        forms().SDIAppForm->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("abc"));
        ASSERT_TRUE(forms().SDIAppForm->IsUnlocked());
    }

    // The menu bar as lines: "Name Caption" for a menu, "  Name Caption Shortcut" for an item.
    static std::string MenuLine(const QString& name, const QString& caption, const QString& shortcut, bool item)
    {
        QString line = (item ? QStringLiteral("  ") : QString()) + name + QLatin1Char(' ') + caption;
        if (!shortcut.isEmpty())
            line += QLatin1Char(' ') + shortcut;
        return line.toStdString();
    }

    std::vector<std::string> ShownMenuBar()
    {
        std::vector<std::string> lines;
        for (QAction* menuAction : menuBar()->actions()) {
            QMenu* menu = menuAction->menu();
            lines.push_back(MenuLine(menu->objectName(), menuAction->text(), {}, false));
            for (QAction* item : menu->actions())
                lines.push_back(MenuLine(item->isSeparator() ? QString() : item->objectName(),
                                         item->isSeparator() ? QStringLiteral("-") : item->text(),
                                         item->shortcut().toString(QKeySequence::PortableText), true));
        }
        return lines;
    }

    static std::vector<std::string> ExpectedMenuBar()
    {
        std::vector<std::string> lines;
        for (const MenuRow& menu : kMenuBar) {
            lines.push_back(MenuLine(QLatin1String(menu.name), QString::fromUtf8(menu.caption), {}, false));
            for (const MenuItemRow& item : menu.items)
                lines.push_back(MenuLine(QLatin1String(item.name), QString::fromUtf8(item.caption),
                                         QLatin1String(item.shortcut), true));
        }
        return lines;
    }

    // Enabled state of each menu, then of each item, in menu-bar order.
    std::vector<bool> MenuStates(bool ofItems)
    {
        std::vector<bool> states;
        for (QAction* menuAction : menuBar()->actions()) {
            if (!ofItems)
                states.push_back(menuAction->isEnabled());
            else
                for (QAction* item : menuAction->menu()->actions())
                    if (!item->isSeparator())
                        states.push_back(item->isEnabled());
        }
        return states;
    }
};

TEST_F(WindowTextsTest, MenuBarHasItsMenusAndItemsInOrderDisabledUntilUnlocked)
{
    EXPECT_EQ(ShownMenuBar(), ExpectedMenuBar());
    const std::size_t items = MenuStates(true).size();
    EXPECT_EQ(MenuStates(false), std::vector<bool>(std::size(kMenuBar), false));
    EXPECT_EQ(MenuStates(true), std::vector<bool>(items, true));

    unlock();
    EXPECT_EQ(MenuStates(false), std::vector<bool>(std::size(kMenuBar), true));
    EXPECT_EQ(MenuStates(true), std::vector<bool>(items, true));
    EXPECT_EQ(ShownMenuBar(), ExpectedMenuBar());
}

TEST_F(WindowTextsTest, WindowsShowTheirTextsWhole)
{
    for (const ShownText& row : kShownTexts) {
        SCOPED_TRACE(std::string(row.window) + " " + row.control + " " + row.property);
        QWidget* window = TopLevelWindow(row.window);
        ASSERT_NE(window, nullptr);
        QWidget* control = *row.control ? window->findChild<QWidget*>(QLatin1String(row.control)) : window;
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->property(row.property).toString(), QString::fromUtf8(row.text));
        if (std::string(row.property) == "text") {
            const auto shown = qobject_cast<QLabel*>(control) ? std::make_unique<ShownWhileLookedAt>(window) : nullptr;
            EXPECT_TRUE(ShowsWholeText(control));
        }
    }
}

// The about box's title is bold, 16 pixels high, in the classic dialog face
// (or its stand-in of the same widths), and smaller only as far as it must be
// to fit its panel.
TEST_F(WindowTextsTest, AboutTitleFitsItsPanelAtTheLargestSizeUpTo16Pixels)
{
    QWidget* about = TopLevelWindow("AboutBox");
    ASSERT_NE(about, nullptr);
    const ShownWhileLookedAt shown(about);
    auto* title = about->findChild<QLabel*>(QStringLiteral("ProductName"));
    ASSERT_NE(title, nullptr);
    const int room = title->parentWidget()->contentsRect().right() + 1 - title->x();
    QFont font = title->font();
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(QFontInfo(font).family(), QFontInfo(QFont(QStringLiteral("MS Sans Serif"))).family());
    EXPECT_LE(font.pixelSize(), 16);
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(title->text()), room);
    if (font.pixelSize() < 16) {
        font.setPixelSize(font.pixelSize() + 1);
        EXPECT_GT(QFontMetrics(font).horizontalAdvance(title->text()), room);
    }
}

}
