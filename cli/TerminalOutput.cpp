#include "cli/TerminalOutput.h"

#include "cli/inputs/PasswordSource.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTime>

#include <chrono>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

void Write(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    // A reader that has gone (SIGPIPE is ignored) makes this fail; the run
    // goes on regardless.
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

// Asks a yes-or-no question on the controlling terminal, also when standard
// input and output are files or pipes; none when there is no terminal or
// nothing was typed.
std::optional<QString> AskOnTerminal(const QString& prompt)
{
    const int tty = open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (tty < 0)
        return std::nullopt;
    const QByteArray question = prompt.toLocal8Bit() + ' ';
    (void)!write(tty, question.constData(), static_cast<std::size_t>(question.size()));
    std::string line;
    char c = 0;
    bool ended = false;
    while (read(tty, &c, 1) == 1) {
        if (c == '\n') {
            ended = true;
            break;
        }
        line.push_back(c);
    }
    close(tty);
    if (!ended && line.empty())
        return std::nullopt;
    return QString::fromLocal8Bit(line.data(), static_cast<qsizetype>(line.size()));
}

bool HasTerminal()
{
    const int tty = open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (tty < 0)
        return false;
    close(tty);
    return true;
}

}  // namespace

std::optional<QString> AskHiddenOnTerminal(int fd, const QString& prompt)
{
    // The first prompt's reader: echo off before the prompt shows, the
    // terminal's settings back also after a signal or a stop.
    return PromptPasswordOnTerminal(fd, fd, prompt + QLatin1Char(' ')).Password;
}

TTerminalOutput ProcessTerminalOutput()
{
    TTerminalOutput output;
    output.Out = [](const QString& text) { Write(stdout, text); };
    output.Err = [](const QString& text) { Write(stderr, text); };
    output.OutIsTerminal = isatty(STDOUT_FILENO) == 1;
    output.Clock = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    output.TimeOfDay = [] { return QTime::currentTime().toString(QStringLiteral("HH:mm:ss")); };
    output.UtcNow = [] { return QDateTime::currentDateTimeUtc(); };
    if (HasTerminal()) {
        output.AskHidden = [](const QString& prompt) -> std::optional<QString> {
            const int tty = open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
            if (tty < 0)
                return std::nullopt;
            const std::optional<QString> typed = AskHiddenOnTerminal(tty, prompt);
            close(tty);
            // A signal that ended the prompt (the terminal is back as it
            // was) went on to the program's own handling: its answer, such
            // as ending the program at once, comes now, before the run goes
            // on without a password.
            if (!typed && QCoreApplication::instance())
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return typed;
        };
        output.AskYesNo = [](const QString& question) {
            const std::optional<QString> answer = AskOnTerminal(question + QStringLiteral(" [y/N]"));
            return answer && answer->trimmed().startsWith(QLatin1Char('y'), Qt::CaseInsensitive);
        };
    }
    return output;
}
