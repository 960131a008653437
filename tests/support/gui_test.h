#pragma once
// The fixture of every window test: an installation folder of its own (the
// user's data folder is a fresh temporary one), failures recorded instead of
// shown, and the windows destroyed afterwards. A window other than the main
// window left visible fails the test.
#include "test_path.h"
#include "runtime/report.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

class QPlainTextEdit;
class QString;
class QWidget;

// A password file's bytes: nineteen lines, then the given 20th line.
std::string PasswordFileWith(const std::string& line20);

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a code page 1250 file below the data folder, e.g. "meridon/pulmar/standard.dat".
    void writeDataFile(const std::string& relativePath, const std::string& bytes);
    std::string dataPath(const std::string& relativePath) const;

    // Types at the end of a memo, one key event per character.
    static void type(QPlainTextEdit* memo, const QString& text);
    // A key pressed and released on a window, as the subject's keyboard sends it.
    static void pressKey(QWidget* window, int key);
    // Runs a window's part of a test with a driver; the window must appear and close.
    static void inModal(const char* window, const std::function<void()>& show,
                        const std::function<void(QWidget*)>& action);

    std::vector<std::string> errors;  // failures reported during the test

private:
    QTemporaryDir dataHome_;
    ErrorReporter previousReporter_;
};
