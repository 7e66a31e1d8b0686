// The driver's texts for the user, one row each: status steps, notices,
// outcomes, prompts and errors travel to the views as values (see
// base/Message.h) naming a row, with the values that go into it. Adding a
// text is one row here (and its translations).
#pragma once

#include "base/Message.h"

#include <QString>

#include <vector>

enum class TMessageId {
    // Status steps
    SavingSettings,
    UploadingSettings,
    FinalizingSettings,
    UpgradingFirmware,
    FinalizingFirmware,
    RestartingRouter,
    RouterRestarted,
    ContactingRouter,
    RetrievingGateway,
    RouterWritingFirmware,
    // Outcomes and their sentences
    UpgradeSucceeded,
    AlreadyCurrent,
    RetryAdvice,
    ManualUpgrade,
    FirmwareProblem,
    LoginFailed,
    FirmwareUnconfirmed,
    UpgradeError,
    VersionMismatch,
    VersionUnreadable,
    LegacyFirmware,
    LoginError,
    // Prompts and questions
    RestorePassword,
    ReplacePendingBackup,     // %1: the file
    OfferPendingBackup,       // %1: the file
    OfferKeptBackup,          // %1: the file
    // Errors
    RestoreNotLoggedIn,       // %1: the file
    RestoreUnconfirmed,       // %1: the file
    BackupNotRecorded,        // %1: the folder
    FlashWriteHold,           // %1: the time of day from which it may be tried
    WebPageNotSettings,
    SettingsFileUnreadable,   // %1: the file
    UnsendableRestoreName,    // %1: the file, on one line
    FirmwareChangedOnDisk,
    EmptySettings,
    UnknownError,
    RunLocked,
    RunLockUnavailable,       // %1: the folder
};

inline constexpr TMessageId kLastMessageId = TMessageId::RunLockUnavailable;

const TTextSource& MessageSource(TMessageId id);
TMessage Message(TMessageId id, std::vector<TMessage> args = {});
// A value shown as it is: a file name, a number, a router's own words.
TMessage Value(const QString& text);
