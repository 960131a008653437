/*
 * Runs the vortaka-password program as a child process, types its input through a pipe, and checks
 * the exit code, the error text and the password file. Two matching entries replace the password,
 * stored in code page 1250. A mismatch, a missing second entry, an over-long or an empty entry
 * exit with 1 and leave the file byte for byte as it was. Without an installation, the tool exits
 * with 1 and creates nothing.
 */
#include "runtime/cp1250.h"
#include "runtime/password_file.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"
#include "tools/demo_installation.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ToolRun {
    int exitCode;
    QString errors;
};

// vortaka-password with its input typed through a pipe.
class PasswordToolTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("XDG_DATA_HOME", QFile::encodeName(home.path())); }

    // Starts the tool, writes the whole input at once, and waits for it to finish.
    ToolRun type(const QString& typed)
    {
        QProcess tool;
        tool.start(QStringLiteral(VORTAKA_PASSWORD_TOOL), {});
        tool.write(typed.toUtf8());
        // Closing the pipe ends the tool's input, so a missing second line reads as end of input
        // rather than blocking.
        tool.closeWriteChannel();
        // EXPECT rather than ASSERT, so a timeout is reported and the run's exit code and errors
        // are still returned.
        EXPECT_TRUE(tool.waitForFinished(20000));
        return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardError())};
    }

    QTemporaryDir home;
};

TEST_F(PasswordToolTest, AsksTwiceAndTheProgramOpensWithTheNewPasswordOnly)
{
    LayOutDemoInstallation();
    const ToolRun run = type(QStringLiteral("Őrző7\nŐrző7\n"));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // The text is typed as UTF-8 but compared in code page 1250, the form the password file holds.
    EXPECT_EQ(ReadAccessPassword(paths::PasswordFile()), Cp1250("Őrző7"));
}

TEST_F(PasswordToolTest, RefusesAndLeavesTheFileAsItWas)
{
    LayOutDemoInstallation();
    const std::string before = LoadFileText(paths::PasswordFile());
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"titok1\ntitok2\n", "A két jelszó nem egyezik. A jelszó nem változott."},
        {"titok1\n", "A két jelszó nem egyezik. A jelszó nem változott."},
        {"tizenkét betű\ntizenkét betű\n", "A jelszó legfeljebb 9 karakter lehet. A jelszó nem változott."},
        {"\n\n", "A jelszó nem lehet üres. A jelszó nem változott."},
    };
    for (const auto& c : cases) {
        const ToolRun run = type(QString::fromUtf8(c.typed));
        EXPECT_EQ(run.exitCode, 1) << c.typed;
        // trimmed() drops the trailing line break the tool writes after its message.
        EXPECT_EQ(run.errors.trimmed().toStdString(), c.message) << c.typed;
        EXPECT_EQ(LoadFileText(paths::PasswordFile()), before) << c.typed;
    }
}

TEST_F(PasswordToolTest, WithoutAnInstallationCreatesNothing)
{
    const ToolRun run = type(QStringLiteral("titok\ntitok\n"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.startsWith(QStringLiteral("Még nincs telepítés itt: "))) << run.errors.toStdString();
    // No installation was laid out, so the data home must stay empty.
    EXPECT_TRUE(QDir(home.path()).isEmpty());
}

}
