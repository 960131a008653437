// The examiner's message for each task on a file: written out here word for
// word, with the file and the runtime's text in their places.
#include "runtime/cp1250.h"
#include "runtime/errors.h"
#include "runtime/messages.h"
#include "runtime/report.h"
#include "test_path.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// One expected sentence per task. The message is UTF-8, while FailureMessage returns code page
// 1250 bytes, which are converted back with FromCp1250 before comparing.
struct Row {
    FileTask task;
    const char* path;
    const char* runtimeText;
    const char* message;  // UTF-8
};

// Each message has the same shape: what failed, ": ", the path, " – ", what the examiner can do,
// and the runtime text in parentheses. The rows cover twelve tasks with twelve different texts.
const Row kRows[] = {
    {FileTask::ReadPassword, "/p/standard.dat", "File not found",
     "A jelszófájl nem olvasható: /p/standard.dat – a program zárva marad; állítsa be újra a jelszót a "
     "vortaka-password programmal, majd indítsa újra a Vortakát. (File not found)"},
    {FileTask::Install, "/p/", "Cannot create file /p/",
     "A telepítés nem sikerült: /p/ – ellenőrizze, hogy a mappa írható és van-e szabad hely, majd indítsa újra "
     "a programot. (Cannot create file /p/)"},
    {FileTask::ReadExamination, "/p/archivum/X.plr", "Invalid numeric input",
     "A vizsgálati fájl nem olvasható: /p/archivum/X.plr – a fájl hiányzik, sérült vagy nem vizsgálati fájl; "
     "a képernyőn lévő vizsgálat nem változott, válasszon másik fájlt. (Invalid numeric input)"},
    {FileTask::PreviewExamination, "/p/archivum/X.plr", "Cannot open file /p/archivum/X.plr",
     "A kijelölt fájl nem olvasható: /p/archivum/X.plr – ellenőrizze, hogy a fájl létezik és olvasható, vagy "
     "válasszon másik fájlt. (Cannot open file /p/archivum/X.plr)"},
    {FileTask::WriteAnswers, "/p/felelet.txt", "File access denied",
     "A válaszok munkafájlja nem írható: /p/felelet.txt – a vizsgálat nem nyílt meg; ellenőrizze, hogy a "
     "program mappája létezik és írható. (File access denied)"},
    {FileTask::WriteExamination, "/p/archivum/X.plr", "Disk full",
     "A vizsgálat mentése nem sikerült: /p/archivum/X.plr – a vizsgálat nincs elmentve; mentse másik mappába "
     "vagy más néven, vagy szabadítson fel helyet a lemezen. (Disk full)"},
    {FileTask::WriteReport, "/p/html/X.htm", "Invalid filename",
     "A vizsgálat elmentve, de a HTML-jelentés nem írható: /p/html/X.htm – ellenőrizze, hogy a html mappa "
     "létezik és írható, majd mentse újra a vizsgálatot. (Invalid filename)"},
    {FileTask::WriteOpinion, "/p/velemeny.txt", "Cannot create file /p/velemeny.txt",
     "A vélemény munkafájlja nem írható: /p/velemeny.txt – a vélemény a lapon és a vizsgálatban megmaradt; "
     "mentse el a vizsgálatot a Ment... paranccsal. (Cannot create file /p/velemeny.txt)"},
    {FileTask::ReadList, "/p/vv.txt", "Cannot open file /p/vv.txt",
     "A lista nem olvasható: /p/vv.txt – a lista a korábbi elemeit mutatja; ellenőrizze, hogy a fájl létezik "
     "és olvasható. (Cannot open file /p/vv.txt)"},
    {FileTask::WriteList, "/p/isk.txt", "Cannot create file /p/isk.txt",
     "A lista mentése nem sikerült: /p/isk.txt – a módosítás nincs elmentve; ellenőrizze, hogy a fájl írható, "
     "és próbálja újra. (Cannot create file /p/isk.txt)"},
    {FileTask::ReadHelp, "/p/help/instr.txt", "Cannot open file /p/help/instr.txt",
     "A súgó nem olvasható: /p/help/instr.txt – a súgóablak üres; ellenőrizze, hogy a fájl olvasható. "
     "(Cannot open file /p/help/instr.txt)"},
    {FileTask::WriteHelp, "/p/help/szemad.txt", "Cannot create file /p/help/szemad.txt",
     "A súgó módosítása nem menthető: /p/help/szemad.txt – a módosított szöveg az ablakban maradt; "
     "ellenőrizze, hogy a fájl írható, és zárja be újra az ablakot. (Cannot create file /p/help/szemad.txt)"},
};

TEST(Messages, EveryTaskHasItsOwnSentenceWithTheFileAndTheRuntimesText)
{
    // Collects the raw messages. A set the size of the table shows that no two of these tasks
    // share a sentence.
    std::set<std::string> sentences;
    for (const Row& row : kRows) {
        const std::string message = FailureMessage(row.task, Cp1250(row.path), row.runtimeText);
        EXPECT_EQ(FromCp1250(message).toStdString(), row.message);
        sentences.insert(message);
    }
    EXPECT_EQ(sentences.size(), std::size(kRows));
}

// The path and the runtime's text pass through as bytes: an accented folder
// name of code page 1250 stays as it is.
TEST(Messages, TheFileNameKeepsItsBytes)
{
    const std::string path = Cp1250("/home/éva/vizsgálatok/Kő.plr");
    // The path goes in as code page 1250 bytes without conversion, so the message must hold those
    // exact bytes between ": " and the dash.
    const std::string message = FailureMessage(FileTask::ReadExamination, path, "Invalid numeric input");
    EXPECT_NE(message.find(": " + path + Cp1250(" – ")), std::string::npos);
}

// A failure is reported with the message of the step it happened in.
TEST(Messages, AFailureIsReportedWithTheTaskAndFileOfItsStep)
{
    std::vector<std::string> reported;
    // SetErrorReporter returns the reporter it replaces, which is restored once the three runs are
    // done. Meanwhile, messages are collected here instead of being shown.
    const ErrorReporter previous = SetErrorReporter([&](const std::string& m) { reported.push_back(m); });
    // RunReported returns false when its action throws and reports the failure under its own task
    // and path. InOutError(DiskFull) carries the text "Disk full".
    EXPECT_FALSE(RunReported(FileTask::WriteExamination, P("/a.plr"), [] { throw InOutError(iocode::DiskFull); }));
    // The inner step's failure is reported under WriteReport and /a.htm. Only two messages are
    // expected in all, so it is not reported a second time under WriteExamination.
    EXPECT_FALSE(RunReported(FileTask::WriteExamination, P("/a.plr"), [] {
        RunStep(FileTask::WriteReport, P("/a.htm"), [] { throw InOutError(iocode::InvalidFilename); });
    }));
    // An action that does not throw gives true and reports nothing.
    EXPECT_TRUE(RunReported(FileTask::WriteExamination, P("/a.plr"), [] {}));
    SetErrorReporter(previous);
    EXPECT_EQ(reported, (std::vector<std::string>{FailureMessage(FileTask::WriteExamination, "/a.plr", "Disk full"),
                                                  FailureMessage(FileTask::WriteReport, "/a.htm", "Invalid filename")}));
}

}
