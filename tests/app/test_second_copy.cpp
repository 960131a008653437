// The real program started beside this test on one installation: while it
// runs, a second copy is refused with a message and ends; once it has died
// (a crash, a kill) its lock is taken over. And the password it was started
// with is no longer in its command line for other users to read.
#include "runtime/installation.h"
#include "app/startup.h"
#include "gui_test.h"
#include "runtime/cp1250.h"
#include "runtime/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <string>
#include <vector>

namespace {

class SecondCopyTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        LayOutInstallation(QStringLiteral("abc"));
    }

    void TearDown() override
    {
        if (first.state() != QProcess::NotRunning) {
            first.kill();
            first.waitForFinished();
        }
        GuiTest::TearDown();
    }

    // The program, started as the examiner starts it, once it holds its lock.
    void startFirstCopy(const QStringList& arguments)
    {
        first.start(QStringLiteral(VORTAKA_PROGRAM), arguments);
        ASSERT_TRUE(first.waitForStarted());
        const QString lock = paths::InstallDir().shown() + QStringLiteral("vortaka.lock");
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(lock); }, 20000)) << "the first copy starts";
    }

    QByteArray commandLine() const
    {
        QFile file(QStringLiteral("/proc/%1/cmdline").arg(first.processId()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    QProcess first;
};

TEST_F(SecondCopyTest, ASecondCopyIsRefusedWhileTheFirstRunsAndAStaleLockIsTakenOver)
{
    startFirstCopy({});
    EXPECT_FALSE(LockInstallation());
    EXPECT_EQ(errors, std::vector<std::string>{Cp1250(
                          "A Vortaka program már fut ezen a telepítésen: egyszerre csak egy példánya dolgozhat.")});
    errors.clear();

    first.kill();  // dies without removing its lock
    ASSERT_TRUE(first.waitForFinished());
    EXPECT_TRUE(QFileInfo::exists(paths::InstallDir().shown() + QStringLiteral("vortaka.lock")));
    EXPECT_TRUE(LockInstallation());
    EXPECT_TRUE(errors.empty());
}

TEST_F(SecondCopyTest, ThePasswordOnTheCommandLineIsOverwrittenOnceRead)
{
    const QString file = paths::ArchiveDir().shown() + QStringLiteral("/AB12.plr");
    startFirstCopy({QStringLiteral("_ass=titok;x=y;"), file});
    const QByteArray expected = QByteArray(VORTAKA_PROGRAM) + '\0' + "_ass=*********;" + '\0' + QFile::encodeName(file) + '\0';
    EXPECT_EQ(commandLine(), expected);
}

}
