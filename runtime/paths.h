#pragma once
// Every fixed path of the installation, in one place. The installation lives
// in c:\meridon\pulmar\. On Windows the paths are used as written; elsewhere
// the c:\ drive is the user's data folder and "Pulmar" and "pulmar" are one
// folder. The results are paths as the system names them (runtime/path.h).
#include "runtime/path.h"

#include <string>

namespace paths {

// A path written as on the installation's Windows machine (ASCII), in the
// local form.
Path Local(const std::string& windowsPath);

Path InstallDir();        // c:\meridon\pulmar\   (with its separator)
Path PasswordFile();      // c:\meridon\pulmar\standard.dat
Path ArchiveDir();        // c:\meridon\pulmar\archivum
Path AutosaveFile();      // c:\meridon\pulmar\archivum\_automentes.plr
Path HtmlDir();           // c:\meridon\pulmar\html\   (with its separator)
Path HelpDir();           // c:\meridon\pulmar\help\   (with its separator)
Path DocDir();            // c:\meridon\pulmar\doc\    (with its separator)
Path AnswersSideFile();   // c:\meridon\pulmar\felelet.txt
Path OpinionSideFile();   // c:\meridon\pulmar\velemeny.txt
Path ExaminersList();     // c:\meridon\Pulmar\vv.txt
Path EducationList();     // c:\meridon\Pulmar\isk.txt
Path InstructionsHelp();  // c:\meridon\pulmar\help\instr.txt
Path PersonalDataHelp();  // c:\meridon\pulmar\help\szemad.txt
Path DocumentTemplate();  // c:\meridon\pulmar\doc\aktualis.dot
Path HeaderPicture();     // c:\meridon\fejlec.gif, two folders above the reports

}
