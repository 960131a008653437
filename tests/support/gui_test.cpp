/*
 * Implements the window-test fixture. SetUp points XDG_DATA_HOME at a fresh temporary folder,
 * resets the examination record and sends error reports into errors; TearDown fails on any window
 * left open, flushes autosave, destroys the forms and restores the earlier reporter. The helpers
 * build paths below that folder, write raw bytes, send key events, and run a modal window's part
 * of a test through a ModalDriver.
 */
#include "gui_test.h"

#include "app/sdimain.h"
#include "app/startup.h"
#include "examination/autosave.h"
#include "examination/examination_record.h"
#include "modal_driver.h"
#include "ui/forms.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>

// For example, "x" gives nineteen "line\r\n" rows (114 bytes) and then "x\r\n", 117 bytes in all.
std::string PasswordFileWith(const std::string& line20)
{
    std::string content;
    for (int i = 1; i < 20; ++i)
        content += "line\r\n";
    return content + line20 + "\r\n";
}

void GuiTest::SetUp()
{
    // If the temporary folder could not be made, the test stops here.
    ASSERT_TRUE(dataHome_.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome_.path()));
    // Each test starts as a fresh process: the record holds nothing yet.
    Examination() = ExaminationRecord();
    // The old reporter is kept so TearDown can put it back; messages arrive in the order they were
    // reported.
    previousReporter_ = SetErrorReporter([this](const std::string& message) { errors.push_back(message); });
}

void GuiTest::TearDown()
{
    // The main window may stay; every other window must have been closed.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget != forms().SDIAppForm)
            ADD_FAILURE() << "window left open: " << widget->metaObject()->className();
    // A copy of the answers still on its way lands before the data folder goes.
    FlushAutosave();
    // The forms are destroyed only after the open-window check, which must still see them.
    DestroyForms();
    SetErrorReporter(previousReporter_);
}

std::string GuiTest::dataPath(const std::string& relativePath) const
{
    return (dataHome_.path() + QLatin1Char('/') + QString::fromStdString(relativePath)).toStdString();
}

void GuiTest::writeDataFile(const std::string& relativePath, const std::string& bytes)
{
    const QString path = QString::fromStdString(dataPath(relativePath));
    // Creates any missing folders in the relative path, such as nested subfolders.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // WriteOnly truncates an existing file, so the given bytes replace its whole content.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void GuiTest::type(QPlainTextEdit* memo, const QString& text)
{
    memo->moveCursor(QTextCursor::End);
    // Each character goes in as text with Key_unknown, so accented letters reach the memo just as
    // typed.
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

void GuiTest::pressKey(QWidget* window, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    // Sent straight to the window and synchronously, not to the focused child.
    QApplication::sendEvent(window, &press);
    QApplication::sendEvent(window, &release);
}

void GuiTest::inModal(const char* window, const std::function<void()>& show,
                      const std::function<void(QWidget*)>& action)
{
    // The driver exists before show() starts the modal loop, because its polling timer runs inside
    // that loop.
    ModalDriver driver;
    driver.expect(QLatin1String(window), action);
    show();
    EXPECT_TRUE(driver.failures().isEmpty()) << driver.failures().join(", ").toStdString();
}
