// The command line's options as the request of a run without the window.
#pragma once

#include "app/CommandLine.h"
#include "cli/CommandLineRun.h"

// Copies the command line's run options into the request one to one; only Mode needs translating
// between the two enums.
inline TCliRequest CliRequest(const TCommandLineOptions& options)
{
    TCliRequest request;
    // Check and Restore map to their own kinds; every other mode, Window and the backup modes
    // included, becomes Express.
    request.Mode = options.Mode == TRunMode::Check     ? TCliRequest::TMode::Check
                   : options.Mode == TRunMode::Restore ? TCliRequest::TMode::Restore
                                                       : TCliRequest::TMode::Express;
    request.RestoreFile = options.RestoreFile;
    request.Router = options.Router;
    request.PasswordFile = options.PasswordFile;
    request.Quiet = options.Quiet;
    request.NewBackup = options.NewBackup;
    request.Json = options.Json;
    return request;
}
