#pragma once
// Every fixed path of the installation, in one place. The installation lives
// in c:\meridon\pulmar\. On Windows the paths are used as written; elsewhere
// the c:\ drive is the user's data folder and "Pulmar" and "pulmar" are one
// folder. The results are code page 1250 texts in the platform's own form.
#include <string>

namespace paths {

// A path written as on the installation's Windows machine, in the local form.
std::string Local(const std::string& windowsPath);

std::string InstallDir();        // c:\meridon\pulmar\   (with its separator)
std::string PasswordFile();      // c:\meridon\pulmar\standard.dat
std::string ArchiveDir();        // c:\meridon\pulmar\archivum
std::string AutosaveFile();      // c:\meridon\pulmar\archivum\_automentes.plr
std::string HtmlDir();           // c:\meridon\pulmar\html\   (with its separator)
std::string HelpDir();           // c:\meridon\pulmar\help\   (with its separator)
std::string DocDir();            // c:\meridon\pulmar\doc\    (with its separator)
std::string AnswersSideFile();   // c:\meridon\pulmar\felelet.txt
std::string OpinionSideFile();   // c:\meridon\pulmar\velemeny.txt
std::string ExaminersList();     // c:\meridon\Pulmar\vv.txt
std::string EducationList();     // c:\meridon\Pulmar\isk.txt
std::string InstructionsHelp();  // c:\meridon\pulmar\help\instr.txt
std::string PersonalDataHelp();  // c:\meridon\pulmar\help\szemad.txt
std::string DocumentTemplate();  // c:\meridon\pulmar\doc\aktualis.dot
std::string HeaderPicture();     // c:\meridon\fejlec.gif, two folders above the reports

}
