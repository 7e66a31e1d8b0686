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
    {"Messages", "run-in-progress",
     QT_TRANSLATE_NOOP("Messages", "Another run of this program is changing a router from this PC. Try again when it "
                                   "has finished.")},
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
};

static_assert(sizeof kTexts / sizeof kTexts[0] == static_cast<int>(TCliMessageId::SignalEndsNow) + 1,
              "one text per identifier");

}  // namespace

TMessage CliMessage(TCliMessageId id, std::vector<TMessage> args) { return TMessage(kTexts[static_cast<int>(id)], std::move(args)); }
