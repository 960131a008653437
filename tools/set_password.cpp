// vortaka-password: the examiner chooses the program's access password. It is
// typed twice without echo and written into the installation's password file.
#include "runtime/command_line.h"
#include "runtime/cp1250.h"
#include "runtime/password_file.h"
#include "runtime/paths.h"
#include "runtime/report.h"

#include <QCoreApplication>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <csignal>
#include <termios.h>
#include <unistd.h>
#endif

namespace {

void Say(std::ostream& stream, const QString& text)
{
    stream << text.toLocal8Bit().toStdString() << std::flush;
}

#ifdef _WIN32
// Echo off on the console while the password is typed.
class HiddenInput {
public:
    HiddenInput() : console_(GetStdHandle(STD_INPUT_HANDLE)), hidden_(GetConsoleMode(console_, &mode_))
    {
        if (hidden_)
            SetConsoleMode(console_, mode_ & ~ENABLE_ECHO_INPUT);
    }
    ~HiddenInput()
    {
        if (hidden_)
            SetConsoleMode(console_, mode_);
    }
    bool readLine(QString& line)
    {
        _setmode(_fileno(stdin), _O_U16TEXT);
        std::wstring typed;
        const bool read = static_cast<bool>(std::getline(std::wcin, typed));
        line = QString::fromStdWString(typed);
        return read;
    }
    bool hidden() const { return hidden_; }

private:
    HANDLE console_;
    DWORD mode_ = 0;
    bool hidden_;
};
#else
termios savedTerminal;

// An interrupt while the echo is off must not leave the terminal without it.
void RestoreAndStop(int signal)
{
    tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Echo off on the terminal while the password is typed; input that is not a
// terminal (a pipe) is read as it comes.
class HiddenInput {
public:
    HiddenInput() : hidden_(isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &savedTerminal) == 0)
    {
        if (!hidden_)
            return;
        std::signal(SIGINT, RestoreAndStop);
        std::signal(SIGTERM, RestoreAndStop);
        termios silent = savedTerminal;
        silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    }
    ~HiddenInput()
    {
        if (!hidden_)
            return;
        tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
    }
    bool readLine(QString& line)
    {
        std::string typed;
        const bool read = static_cast<bool>(std::getline(std::cin, typed));
        line = QString::fromLocal8Bit(typed);
        return read;
    }
    bool hidden() const { return hidden_; }

private:
    bool hidden_;
};
#endif

// Asks for one line without echo; empty at the end of the input.
QString Ask(const QString& prompt)
{
    Say(std::cout, prompt);
    HiddenInput input;
    QString line;
    input.readLine(line);
    // The Enter that ended the line was not echoed either.
    if (input.hidden())
        std::cout << std::endl;
    return line;
}

// Refusals and failures go to the error output, in the examiner's language.
void ReportToConsole(const std::string& message)
{
    Say(std::cerr, FromCp1250(message) + QLatin1Char('\n'));
}

const char* const kUsage = "Használat: vortaka-password\n"
                           "           vortaka-password --help | --version\n"
                           "A Vortaka program hozzáférési jelszavát változtatja meg: az új jelszót\n"
                           "kétszer kéri, és a telepítés standard.dat fájljába írja.\n";

int Usage()
{
    Say(std::cerr, QString::fromUtf8(kUsage));
    return 2;
}

}

int main(int argc, char* argv[])
{
    if (AnswerHelpOrVersion(argc, argv, "vortaka-password", kUsage))
        return 0;
    QCoreApplication app(argc, argv);
    if (argc != 1)
        return Usage();
    SetErrorReporter(ReportToConsole);
    const QString folder = paths::InstallDir().shown();
    std::error_code error;
    if (!std::filesystem::is_directory(paths::InstallDir().fs(), error)) {
        ReportError(ToCp1250(QStringLiteral("Még nincs telepítés itt: %1\n"
                                            "Az első indításkor a program maga kéri a jelszót.")
                                 .arg(folder)));
        return 1;
    }
    const QString password = Ask(QStringLiteral("Új jelszó (legfeljebb 9 karakter): "));
    const QString problem = AccessPasswordProblem(password);
    if (!problem.isEmpty()) {
        ReportError(ToCp1250(problem + QStringLiteral(" A jelszó nem változott.")));
        return 1;
    }
    if (Ask(QStringLiteral("Még egyszer: ")) != password) {
        ReportError(ToCp1250(QStringLiteral("A két jelszó nem egyezik. A jelszó nem változott.")));
        return 1;
    }
    const Path file = paths::PasswordFile();
    if (!RunReported([&] { WriteAccessPassword(file, password); }))
        return 1;
    Say(std::cout, QStringLiteral("A jelszó megváltozott: %1\n").arg(file.shown()));
    return 0;
}
