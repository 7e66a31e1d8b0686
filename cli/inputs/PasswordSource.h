// The router password of a command-line run. It never comes from the
// command line itself (other users see a process's arguments): it is the
// first line of a private file, else the first line of standard input when
// that is not a terminal, else typed on the terminal without echo.
//
// A line is its text without the line end ("\n" or "\r\n"), decoded as
// UTF-8; an empty line is an empty password. Nothing here logs the password.
#pragma once

#include "base/Message.h"

#include <QString>

#include <optional>
#include <vector>

// The password's texts for the user, one row each (see base/Message.h).
// Where a line comes from, rows go in threes: password file, standard
// input, terminal.
enum class TPasswordMessageId {
    FileNoLine,  // %1: the file
    StandardInputNoLine,
    TerminalNoLine,
    FileLineTooLong,  // %1: the file, %2: the longest line in bytes
    StandardInputLineTooLong,  // %1: the longest line in bytes
    TerminalLineTooLong,       // as StandardInputLineTooLong
    FileUnreadable,            // %1: the file, %2: the system's words
    StandardInputUnreadable,   // %1: the system's words
    TerminalUnreadable,        // as StandardInputUnreadable
    FileNotUtf8,               // %1: the file
    StandardInputNotUtf8,
    TerminalNotUtf8,
    PromptInterrupted,
    EchoStaysOn,     // %1: the system's words
    FileMissing,     // %1: the file
    FileUnusable,    // %1: the file, %2: the system's words
    FileIsFolder,    // %1: the file
    FileIsPipe,      // %1: the file
    FileIsDevice,    // %1: the file
    FileIsSocket,    // %1: the file
    FileNotRegular,  // %1: the file
    FileNotYours,    // %1: the file, %2: its owner, %3: the user
    FileNotPrivate,  // %1: the file, %2: its permissions in octal
};
constexpr TPasswordMessageId kLastPasswordMessageId = TPasswordMessageId::FileNotPrivate;

TMessage PasswordMessage(TPasswordMessageId id, std::vector<TMessage> args = {});

struct TPasswordRead {
    std::optional<QString> Password;  // set when a password was read
    TMessage Error;                   // otherwise: why not, for the user
    // Typed at the terminal's prompt, not read from a file or standard
    // input: only then may a run ask on the terminal for another password.
    bool Typed = false;
};

// The password as the command line gets it: from passwordFile when one is
// given (empty: none given), else from standard input or the terminal.
TPasswordRead ReadPassword(const QString& passwordFile);

// The first line of a regular file that only its owner, the effective user,
// may use: a file other users may read, write or run, or one that belongs
// to someone else, is refused, as is anything but a regular file (a folder,
// a symbolic link, a pipe, a device, a socket). Nothing here waits for a
// writer: a pipe is refused before it could be read. Errors name the file.
TPasswordRead ReadPasswordFile(const QString& path);

// The first line read from fd (a pipe or a file) as standard input; errors
// name standard input. Reads nothing past that line's end.
TPasswordRead ReadPasswordFromStream(int fd);

// Writes prompt to outFd and reads one line from the terminal inFd with its
// echo switched off, then writes the line end the user's Enter did not
// show. The terminal's settings come back on every path, also when a
// signal ends the program during the prompt; a stop (Ctrl+Z) shows the
// echo again until the program continues and asks anew.
TPasswordRead PromptPasswordOnTerminal(int inFd, int outFd, const QString& prompt);

// The question PromptPasswordOnTerminal asks on the command line, in the
// user's language.
QString PasswordPromptText();
