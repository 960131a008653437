/*
 * Builds the examiner's failure messages from one fixed Hungarian row per file task: what failed,
 * the path, what to do and the runtime's text, all in code page 1250. The rows stay UTF-8 in the
 * source and are converted on each call.
 */
#include "runtime/messages.h"

#include "runtime/cp1250.h"

#include <utility>

namespace {

// Neither text ends with a full stop; FailureMessage adds one after the advice.
struct Sentence {
    const char* failed;  // what failed, before the file's path
    const char* advice;  // what the examiner can do
};

// UTF-8 here, code page 1250 in the message.
const std::pair<FileTask, Sentence> kSentences[] = {
    {FileTask::ReadPassword,
     {"A jelszófájl nem olvasható", "a program zárva marad; állítsa be újra a jelszót a vortaka-password "
                                    "programmal, majd indítsa újra a Vortakát"}},
    {FileTask::Install,
     {"A telepítés nem sikerült", "ellenőrizze, hogy a mappa írható és van-e szabad hely, majd indítsa újra "
                                  "a programot"}},
    {FileTask::ReadExamination,
     {"A vizsgálati fájl nem olvasható", "a fájl hiányzik, sérült vagy nem vizsgálati fájl; a képernyőn lévő "
                                         "vizsgálat nem változott, válasszon másik fájlt"}},
    {FileTask::PreviewExamination,
     {"A kijelölt fájl nem olvasható", "ellenőrizze, hogy a fájl létezik és olvasható, vagy válasszon "
                                       "másik fájlt"}},
    {FileTask::WriteAnswers,
     {"A válaszok munkafájlja nem írható", "a vizsgálat nem nyílt meg; ellenőrizze, hogy a program mappája "
                                           "létezik és írható"}},
    {FileTask::WriteExamination,
     {"A vizsgálat mentése nem sikerült", "a vizsgálat nincs elmentve; mentse másik mappába vagy más néven, "
                                          "vagy szabadítson fel helyet a lemezen"}},
    {FileTask::WriteReport,
     {"A vizsgálat elmentve, de a HTML-jelentés nem írható",
      "ellenőrizze, hogy a html mappa létezik és írható, majd mentse újra a vizsgálatot"}},
    {FileTask::WriteOpinion,
     {"A vélemény munkafájlja nem írható", "a vélemény a lapon és a vizsgálatban megmaradt; mentse el a "
                                           "vizsgálatot a Ment... paranccsal"}},
    {FileTask::ReadList,
     {"A lista nem olvasható", "a lista a korábbi elemeit mutatja; ellenőrizze, hogy a fájl létezik és olvasható"}},
    {FileTask::WriteList,
     {"A lista mentése nem sikerült", "a módosítás nincs elmentve; ellenőrizze, hogy a fájl írható, és "
                                      "próbálja újra"}},
    {FileTask::ReadHelp,
     {"A súgó nem olvasható", "a súgóablak üres; ellenőrizze, hogy a fájl olvasható"}},
    {FileTask::WriteHelp,
     {"A súgó módosítása nem menthető", "a módosított szöveg az ablakban maradt; ellenőrizze, hogy a fájl "
                                        "írható, és zárja be újra az ablakot"}},
};

const Sentence& SentenceOf(FileTask task)
{
    for (const auto& [known, sentence] : kSentences)
        if (known == task)
            return sentence;
    // A task without a row would get the password row's sentence, so a new FileTask value needs
    // its row added to kSentences.
    return kSentences[0].second;  // every task has its row
}

}

std::string FailureMessage(FileTask task, const std::string& path, const std::string& runtimeText)
{
    const Sentence& sentence = SentenceOf(task);
    // The pieces join as failed, ": ", path, " – ", advice, ". (", runtime text and ")". For
    // ReadHelp with path "h.txt" and "File not found" this gives "A súgó nem olvasható: h.txt – a
    // súgóablak üres; ellenőrizze, hogy a fájl olvasható. (File not found)". The path and the
    // runtime text must already be code page 1250, since only the literals are converted.
    return Cp1250(sentence.failed) + ": " + path + Cp1250(" – ") + Cp1250(sentence.advice) + ". (" + runtimeText +
           ")";
}

std::string FailureMessage(FileTask task, const Path& path, const std::string& runtimeText)
{
    // shownCp1250 turns the path into the code page the message is built in.
    return FailureMessage(task, path.shownCp1250(), runtimeText);
}
