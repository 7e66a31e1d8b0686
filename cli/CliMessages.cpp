/*
 * Holds the command line's texts for the user as a table of rows, each a context, a key and the
 * English text wrapped in QT_TRANSLATE_NOOP, which marks it for Qt's translation tools and leaves
 * the text itself unchanged. CliMessage turns a TCliMessageId into a TMessage by using the
 * identifier's integer value as the row index and attaching the arguments for the row's %1, %2 and
 * so on. Nothing but position links a row to its identifier: the keys do not match the enum names,
 * as with SilentNothingChanged and "no-answer-nothing-changed". So the rows must follow the
 * declaration order of TCliMessageId exactly, and a new identifier needs its row inserted at the
 * same place.
 */
#include "cli/CliMessages.h"

#include <QtGlobal>

namespace {

// In the order of TCliMessageId.
const TTextSource kTexts[] = {
    {"Messages", "cannot-log-in",
     QT_TRANSLATE_NOOP("Messages", "Cannot log in to the router. Please check the wiring and the password, then run "
                                   "the program again.")},
    {"Messages", "no-router",
     QT_TRANSLATE_NOOP("Messages", "No router found: this PC has no default gateway. Check the cable to the router, "
                                   "or name the router with --router.")},
    {"Messages", "no-answer",
     QT_TRANSLATE_NOOP("Messages", "The router at %1 does not answer: nothing on it was changed. Check the cable and "
                                   "that the router is switched on, then run the program again.")},
    {"Messages", "router-not-recorded", QT_TRANSLATE_NOOP("Messages", "router not recorded")},
    {"Messages", "router-named", QT_TRANSLATE_NOOP("Messages", "router %1")},
    {"Messages", "pending-backup",
     QT_TRANSLATE_NOOP("Messages", "A settings backup from an earlier upgrade is pending: %1 (%2%3). Restore it with "
                                   "--restore %1.")},
    {"Messages", "kept-backup",
     QT_TRANSLATE_NOOP("Messages", "A settings backup from an earlier upgrade is kept: %1 (%2%3); without a password "
                                   "nothing proved that the router took it back. Restore it with --restore %1, or let "
                                   "it go with --forget-backup %1.")},
    {"Messages", "backup-pending",
     QT_TRANSLATE_NOOP("Messages", "A settings backup of this router from an earlier upgrade is still pending: %1. "
                                   "Restore it with --restore %1, or upgrade anyway with --new-backup.")},
    {"Messages", "run-stopped-unknown-error", QT_TRANSLATE_NOOP("Messages", "Unknown error.")},
    {"Messages", "run-failed", QT_TRANSLATE_NOOP("Messages", "The run failed.")},
    {"Messages", "version-read", QT_TRANSLATE_NOOP("Messages", "Router firmware version: %1")},
    {"Messages", "restored", QT_TRANSLATE_NOOP("Messages", "The router settings from \"%1\" are restored.")},
    {"Messages", "backup-kept", QT_TRANSLATE_NOOP("Messages", "Settings backup kept: %1")},
    {"Messages", "signal-refused",
     QT_TRANSLATE_NOOP("Messages", "%1 refused: the router is being changed; the run goes on.")},
    {"Messages", "signal-ends-now", QT_TRANSLATE_NOOP("Messages", "%1: ending now; nothing on the router has changed.")},
    {"Messages", "password-prompt-not-allowed",
     QT_TRANSLATE_NOOP("Messages", "The router did not accept the password, and with --json no other password is "
                                   "asked for: the settings from \"%1\" were not sent. Run --restore again with the "
                                   "router's current password.")},
    {"Messages", "answer-cut-off-nothing-changed",
     QT_TRANSLATE_NOOP("Messages", "The router's settings could not be saved: its answer was cut off (%1). Nothing "
                                   "on the router was changed; check the cable and run the program again.")},
    {"Messages", "no-answer-nothing-changed",
     QT_TRANSLATE_NOOP("Messages", "The router's settings could not be saved: it did not answer in time (%1). "
                                   "Nothing on the router was changed; check the cable and that the router is "
                                   "switched on, then run the program again.")},
    {"Messages", "refused-nothing-changed",
     QT_TRANSLATE_NOOP("Messages", "The router's settings could not be saved: the router refused the request (%1). "
                                   "Nothing on the router was changed; restart the router, then run the program "
                                   "again.")},
    {"Messages", "answer-cut-off-after-backup",
     QT_TRANSLATE_NOOP("Messages", "The upgrade stopped after the router's settings were saved: its answer was cut "
                                   "off (%1). The router may be changed: check the cable, wait until the router has "
                                   "restarted, then put its settings back with --restore %2.")},
    {"Messages", "no-answer-after-backup",
     QT_TRANSLATE_NOOP("Messages", "The upgrade stopped after the router's settings were saved: it did not answer in "
                                   "time (%1). The router may be changed: check the cable and the power, wait until "
                                   "the router has restarted, then put its settings back with --restore %2.")},
    {"Messages", "refused-after-backup",
     QT_TRANSLATE_NOOP("Messages", "The upgrade stopped after the router's settings were saved: the router refused "
                                   "a request (%1). The router may be changed: wait until it has restarted, then put "
                                   "its settings back with --restore %2.")},
    {"Messages", "answer-cut-off-while-restoring",
     QT_TRANSLATE_NOOP("Messages", "The settings from \"%2\" may not be restored: the router's answer was cut off "
                                   "(%1). Check the cable, wait until the router has restarted, then run --restore "
                                   "%2 again.")},
    {"Messages", "no-answer-while-restoring",
     QT_TRANSLATE_NOOP("Messages", "The settings from \"%2\" may not be restored: the router did not answer in time "
                                   "(%1). Check the cable and the power, wait until the router has restarted, then "
                                   "run --restore %2 again.")},
    {"Messages", "refused-while-restoring",
     QT_TRANSLATE_NOOP("Messages", "The settings from \"%2\" may not be restored: the router refused them (%1). "
                                   "Check that the file is a settings backup of this router, then run --restore %2 "
                                   "again.")},
    {"Messages", "backup-line", QT_TRANSLATE_NOOP("Messages", "%1  %2, %3, %4, %5")},
    {"Messages", "time-unknown", QT_TRANSLATE_NOOP("Messages", "time unknown")},
    {"Messages", "version-named", QT_TRANSLATE_NOOP("Messages", "version %1")},
    {"Messages", "version-unknown", QT_TRANSLATE_NOOP("Messages", "version unknown")},
    {"Messages", "backup-state-pending", QT_TRANSLATE_NOOP("Messages", "pending: not put back on the router yet")},
    {"Messages", "backup-state-kept",
     QT_TRANSLATE_NOOP("Messages", "kept: upgraded, not proven put back (no password)")},
    {"Messages", "no-backups", QT_TRANSLATE_NOOP("Messages", "No settings backups are recorded.")},
    {"Messages", "not-a-recorded-backup",
     QT_TRANSLATE_NOOP("Messages", "\"%1\" is not a recorded settings backup; nothing changed.")},
    {"Messages", "backup-let-go",
     QT_TRANSLATE_NOOP("Messages", "The record of \"%1\" is gone; the file itself is kept.")},
};

// Catches a missing or extra row: there are 34 identifiers, LoginFailed as 0 through BackupLetGo
// as 33, so 33 + 1 must equal the 34 rows. The check only holds while kLastCliMessageId names the
// final enumerator and the enumerators keep their default consecutive values. Two rows swapped
// with each other still pass it, so any reordering of the table or of the enum has to be checked
// by hand.
static_assert(sizeof kTexts / sizeof kTexts[0] == static_cast<int>(kLastCliMessageId) + 1,
              "one text per identifier");

}  // namespace

// Indexes the table by the identifier's integer value, so NoAnswer (2) picks the third row. The
// arguments are messages themselves, so a translatable piece can fill a placeholder: BackupNotice
// passes a RouterNamed message as %2 of PendingBackupNotice, next to plain values built with
// Value. Which argument goes where is stated beside each identifier in cli/CliMessages.h. The
// vector is moved into the message, so callers can build it in place without a copy.
TMessage CliMessage(TCliMessageId id, std::vector<TMessage> args) { return TMessage(kTexts[static_cast<int>(id)], std::move(args)); }
