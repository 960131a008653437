#pragma once
// The fixture of every window test: an installation folder of its own (the
// user's data folder is a fresh temporary one), failures recorded instead of
// shown, and the windows destroyed afterwards. A window other than the main
// window left visible fails the test.
#include "test_path.h"
#include "runtime/report.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A password file's bytes: nineteen lines, then the given 20th line.
std::string PasswordFileWith(const std::string& line20);

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a code page 1250 file below the data folder, e.g. "meridon/pulmar/standard.dat".
    void writeDataFile(const std::string& relativePath, const std::string& bytes);
    std::string dataPath(const std::string& relativePath) const;

    std::vector<std::string> errors;  // failures reported during the test

private:
    QTemporaryDir dataHome_;
    ErrorReporter previousReporter_;
};
