#pragma once
// The fixture of the subject-data window tests: the program started with a
// password file and both reference lists, and helpers that show a modal
// window, act on it and type into it.
#include "app/sdimain.h"
#include "app/startup.h"
#include "gui_test.h"
#include "modal_driver.h"
#include "ui/forms.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <functional>
#include <ostream>
#include <string>

// Failures show texts, not their bytes.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

class SubjectTest : public GuiTest {
protected:
    static constexpr const char* kExaminers = "meridon/pulmar/vv.txt";
    static constexpr const char* kEducation = "meridon/pulmar/isk.txt";

    void start()
    {
        std::string passwordFile;
        for (int line = 1; line < 20; ++line)
            passwordFile += "line\r\n";
        writeDataFile("meridon/pulmar/standard.dat", passwordFile + "01234567890123456789" "3abc\r\n");
        writeDataFile(kExaminers, "Kov\xE1" "cs \xC9va\r\nSzab\xF3 G\xE1" "bor\r\n");
        writeDataFile(kEducation, "a: 8 \xE1ltal\xE1nos\r\ng: gimn\xE1zium\r\n");
        CreateForms();
        forms().SDIAppForm->show();
    }

    // Opens a modal window and runs the action on it once it is up; the
    // action must close it. Failures of the driver fail the test.
    void showModal(const std::function<void()>& open, const char* window, const std::function<void(QWidget*)>& action)
    {
        ModalDriver driver;
        driver.expect(QLatin1String(window), [action](QWidget* shown) {
            QApplication::setActiveWindow(shown);
            action(shown);
        });
        open();
        EXPECT_TRUE(driver.failures().isEmpty()) << driver.failures().join(", ").toStdString();
    }

    // Types the text into the widget one character at a time, as the keyboard
    // would, accented letters included.
    static void type(QWidget* widget, const QString& text)
    {
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

    // A key pressed where the keyboard focus is.
    static void press(Qt::Key key)
    {
        QTest::keyClick(QApplication::focusWidget(), key);
    }

    std::string fileBytes(const char* relativePath) const
    {
        QFile file(QString::fromStdString(dataPath(relativePath)));
        if (!file.open(QIODevice::ReadOnly))
            return "(missing)";
        return file.readAll().toStdString();
    }
};
