// A file made elsewhere whose personal data and opinion hold every byte from
// 0x20 to 0xFF that code page 1250 defines, the non-breaking space among them:
// opened and saved again by the program it is the same file byte for byte,
// and vortaka-archive writes the same report for it as the program does.
#include "app/sdimain.h"
#include "app/startup.h"
#include "examination/save_dialog.h"
#include "examination/save_load.h"
#include "gui_test.h"
#include "modal_driver.h"
#include "runtime/cp1250.h"
#include "ui/forms.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStringList>

namespace {

constexpr int kToolTimeoutMs = 60000;

// Every byte from the blank on that code page 1250 defines.
std::string EveryDefinedByte()
{
    std::string bytes;
    for (int byte = 0x20; byte <= 0xFF; ++byte)
        if (Cp1250Character(static_cast<unsigned char>(byte)) != U'\uFFFD')
            bytes += static_cast<char>(byte);
    return bytes;
}

std::string FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("(missing)");
}

class EveryByteTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        writeDataFile("meridon/pulmar/standard.dat", PasswordFileWith("01234567890123456789" "3abc"));
        QDir().mkpath(QString::fromStdString(dataPath("meridon/pulmar/html")));
        CreateForms();
        forms().SDIAppForm->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("abc"));
    }

    // Opens the file as the open window does, closing the personal-data
    // window and the results sheet unchanged.
    bool load(const std::string& path)
    {
        ModalDriver driver;
        driver.expect(QStringLiteral("SzemAd"), [](QWidget* window) { ClickButton(window, "BitBtn1"); });
        driver.expect(QStringLiteral("EredmenyLap"), [](QWidget* window) { ClickButton(window, "BitBtn1"); });
        const bool loaded = LoadExamination(P(path));
        EXPECT_TRUE(driver.failures().isEmpty()) << driver.failures().join(", ").toStdString();
        return loaded;
    }

    // "Ment..." under the given file name.
    bool save(const std::string& path)
    {
        const SaveDialogHandler real =
            SetSaveDialogHandler([path](QWidget*, const SaveDialogSettings&) { return QString::fromStdString(path); });
        const bool saved = SaveExamination();
        SetSaveDialogHandler(real);
        return saved;
    }
};

TEST_F(EveryByteTest, EveryDefinedByteSurvivesOpeningAndSavingAndTheArchiveToolsReportIsTheProgramsReport)
{
    const std::string every = EveryDefinedByte();
    ASSERT_EQ(every.size(), 0x100u - 0x20u - 5u);
    std::string file = "163\r\n";
    for (int field = 0; field < 6; ++field)
        file += every + "\r\n";
    file += "0\r\n1:te:ke,ga,ad\r\n2:ga:te,mi,ve\r\n<velemeny>\r\n";
    file += every + "\r\n\r\n \xA0" + every.substr(0, 40) + "\xA0 \r\n";
    writeDataFile("meridon/pulmar/archivum/elsewhere.plr", file);

    ASSERT_TRUE(load(dataPath("meridon/pulmar/archivum/elsewhere.plr")));
    const std::string saved = dataPath("meridon/pulmar/archivum/saved.plr");
    ASSERT_TRUE(save(saved));
    EXPECT_EQ(FileBytes(QString::fromStdString(saved)), file);

    const std::string report = FileBytes(QString::fromStdString(dataPath("meridon/pulmar/html/saved.htm")));
    EXPECT_TRUE(IsAscii(report));
    QProcess tool;
    tool.start(QStringLiteral(VORTAKA_ARCHIVE_TOOL),
               {QStringLiteral("report"), QString::fromStdString(saved), QStringLiteral("-o"), QStringLiteral("-")});
    ASSERT_TRUE(tool.waitForFinished(kToolTimeoutMs));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(tool.readAllStandardOutput().toStdString(), report);
    EXPECT_TRUE(errors.empty());
}

}
