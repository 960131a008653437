#pragma once
// A logic test with a temporary folder of its own: files written and read
// back byte for byte, and the message of the runtime failure an operation
// throws.
#include "test_path.h"
#include "runtime/errors.h"

#include <QFile>
#include <QIODevice>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

class TempFolderTest : public ::testing::Test {
protected:
    Path path(const char* name) const { return P(dir.path().toStdString() + "/" + name); }

    void write(const char* name, const std::string& bytes) const
    {
        QFile file(path(name).shown());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    std::string read(const char* name) const
    {
        QFile file(path(name).shown());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        return file.readAll().toStdString();
    }

    // The message of the failure that an operation throws.
    template <typename Operation>
    static std::string failure(Operation operation)
    {
        try {
            operation();
        } catch (const RuntimeError& error) {
            return error.message();
        }
        return "no failure";
    }

    QTemporaryDir dir;
};
