/*
 * Holds the driver's texts in one static table indexed by TMessageId and builds message values
 * from it. Message pairs a row, found by MessageSource, with its argument messages, while Value
 * wraps text that is never translated. Each row gives a translation context, a hyphenated name and
 * the English sentence. QT_TRANSLATE_NOOP leaves the English as it is here and only marks it for
 * Qt's translation tools. The translating happens later, when ShownText calls
 * QCoreApplication::translate with the row's context and English. The first field must match the
 * macro's context, or that lookup finds no translation and the English shows.
 */
#include "driver/Messages.h"

#include <QtGlobal>

namespace {

// In the order of TMessageId.
const TTextSource kTexts[] = {
    {"Messages", "saving-settings", QT_TRANSLATE_NOOP("Messages", "Saving Router Settings...")},
    {"Messages", "uploading-settings", QT_TRANSLATE_NOOP("Messages", "Uploading Router Settings...")},
    {"Messages", "finalizing-settings", QT_TRANSLATE_NOOP("Messages", "Finalizing Router Settings Upload...")},
    {"Messages", "upgrading-firmware", QT_TRANSLATE_NOOP("Messages", "Upgrading Firmware...")},
    {"Messages", "finalizing-firmware", QT_TRANSLATE_NOOP("Messages", "Finalizing Firmware Upgrade...")},
    {"Messages", "restarting-router", QT_TRANSLATE_NOOP("Messages", "Restarting Router...")},
    {"Messages", "router-restarted", QT_TRANSLATE_NOOP("Messages", "The router has finished restarting...")},
    {"Messages", "contacting-router", QT_TRANSLATE_NOOP("Messages", "Contacting the router...")},
    {"Messages", "retrieving-gateway", QT_TRANSLATE_NOOP("Messages", "Retrieving default gateway...")},
    {"Messages", "router-writing-firmware",
     QT_TRANSLATE_NOOP("Messages", "Please wait while the router writes the new firmware. Do not turn it off...")},

    {"Messages", "upgraded",
     QT_TRANSLATE_NOOP("Messages", "Congratulations! You have successfully upgraded the firmware on your router.")},
    {"Messages", "already-current",
     QT_TRANSLATE_NOOP("Messages", "Congratulations! This router now contains the most current firmware.")},
    {"Messages", "retry-advice",
     QT_TRANSLATE_NOOP("Messages", "You may close this installer and try running it again or use the web interface "
                                   "of your router to perform the upgrade.")},
    {"Messages", "manual-upgrade",
     QT_TRANSLATE_NOOP("Messages", "It cannot be updated automatically. Go to the following website and update the "
                                   "firmware manually.")},
    {"Messages", "firmware-problem",
     QT_TRANSLATE_NOOP("Messages",
                       "There is a problem with the firmware in this installer. Please try downloading it again.")},
    {"Messages", "login-failed",
     QT_TRANSLATE_NOOP("Messages", "Cannot log in to the router. Please check the wiring, retype the password if "
                                   "needed, then click the Next button.")},
    {"Messages", "firmware-unconfirmed",
     QT_TRANSLATE_NOOP("Messages", "The router did not confirm that it received the new firmware. It may still be "
                                   "writing it: do not turn the router off or unplug it for the next few minutes.")},
    {"Messages", "upgrade-error", QT_TRANSLATE_NOOP("Messages", "There was an error with the upgrade process.")},
    {"Messages", "version-mismatch", QT_TRANSLATE_NOOP("Messages", "The firmware version does not match.")},
    {"Messages", "version-unreadable",
     QT_TRANSLATE_NOOP("Messages", "Could not connect to router and/or determine firmware version.")},
    {"Messages", "legacy-firmware", QT_TRANSLATE_NOOP("Messages", "This router has firmware version 3.0.")},
    {"Messages", "login-error", QT_TRANSLATE_NOOP("Messages", "Error logging into router.")},

    {"Messages", "restore-password",
     QT_TRANSLATE_NOOP("Messages", "The router did not accept the password. Type the router's current admin "
                                   "password to restore the settings:")},
    {"Messages", "replace-pending-backup",
     QT_TRANSLATE_NOOP("Messages", "\"%1\" holds your router settings from before an upgrade that did not finish. "
                                   "Saving now would replace them with the router's current settings.\n\nReplace "
                                   "the file anyway?")},
    {"Messages", "offer-pending-backup",
     QT_TRANSLATE_NOOP("Messages", "An earlier upgrade did not finish. Your router settings from before it are "
                                   "saved in \"%1\".\n\nOpen the Restore Settings page to put them back on the "
                                   "router?")},
    {"Messages", "offer-kept-backup",
     QT_TRANSLATE_NOOP("Messages", "An earlier upgrade finished, but without a password the program could not check "
                                   "that the router took its settings back. They are kept in \"%1\".\n\nOpen the "
                                   "Restore Settings page to put them back on the router?")},

    {"Messages", "restore-not-logged-in",
     QT_TRANSLATE_NOOP("Messages", "Cannot log in to the router, so the settings from \"%1\" were not sent. Please "
                                   "check the wiring and the password, then click Restore Settings again.")},
    {"Messages", "restore-unconfirmed",
     QT_TRANSLATE_NOOP("Messages", "The router did not confirm that it took the settings from \"%1\". The file is "
                                   "kept: check the wiring, then click Restore Settings again.")},
    {"Messages", "backup-not-recorded",
     QT_TRANSLATE_NOOP("Messages", "The settings backup could not be noted in the folder \"%1\", so it could not be "
                                   "offered again after a failure. The router has not been changed. Make sure you "
                                   "can write to that folder, then try again.")},
    {"Messages", "flash-write-hold",
     QT_TRANSLATE_NOOP("Messages", "The router may still be writing the new firmware, so nothing was sent to it. Do "
                                   "not turn it off or unplug it. Try again from %1 on.")},
    {"Messages", "web-page-not-settings",
     QT_TRANSLATE_NOOP("Messages", "The router sent a web page instead of its settings, so no backup was made and "
                                   "nothing on the router was changed. Please try again.")},
    {"Messages", "settings-file-unreadable",
     QT_TRANSLATE_NOOP("Messages",
                       "The settings file \"%1\" cannot be read or is empty. Nothing was sent to the router.")},
    {"Messages", "unsendable-restore-name",
     QT_TRANSLATE_NOOP("Messages", "The file name \"%1\" holds a quote or a line break, which cannot be sent to the "
                                   "router. Rename the file or move it to another folder, then try again.")},
    {"Messages", "firmware-changed-on-disk",
     QT_TRANSLATE_NOOP("Messages", "The firmware file changed on disk before it was sent.")},
    {"Messages", "empty-settings", QT_TRANSLATE_NOOP("Messages", "The router sent empty settings.")},
    {"Messages", "unknown-error", QT_TRANSLATE_NOOP("Messages", "Unknown error")},
    {"Messages", "run-locked",
     QT_TRANSLATE_NOOP("Messages", "Another run of this program is changing a router from this PC. Try again when it "
                                   "has finished.")},
    {"Messages", "run-lock-unavailable",
     QT_TRANSLATE_NOOP("Messages", "The lock that keeps two runs of this program from changing a router at the same "
                                   "time cannot be made in the folder \"%1\", so nothing was sent to the router. Make "
                                   "sure you can write to that folder, then try again.")},
};

// Compares the row count with the number of identifiers. RunLockUnavailable, the last, is 37, so
// 38 rows are needed. A missing or extra row stops the build, but two rows in swapped order still
// compile and show each other's text. An identifier added after RunLockUnavailable is only counted
// once kLastMessageId is moved to it.
static_assert(sizeof kTexts / sizeof kTexts[0] == static_cast<int>(kLastMessageId) + 1,
              "one text per identifier");

}  // namespace

// The enumerator's value is the row's index: RouterWritingFirmware is 9, so it maps to the tenth
// row, router-writing-firmware. No range check is made, so id must be a declared enumerator, not
// an integer cast into the enum. The reference points into static storage and stays valid for the
// whole run.
const TTextSource& MessageSource(TMessageId id) { return kTexts[static_cast<int>(id)]; }

// The args fill the row's placeholders in order, the first one for %1, and nothing checks that
// their number matches the row. For example, Message(TMessageId::ReplacePendingBackup,
// {Value(path)}) puts the path inside the quotes. Because the args are themselves messages, a
// translated sentence may also fill a placeholder.
TMessage Message(TMessageId id, std::vector<TMessage> args) { return TMessage(MessageSource(id), std::move(args)); }

// toStdString encodes the text as UTF-8 and ShownText decodes it with fromStdString, so a file
// name with non-ASCII letters comes back unchanged. Having no source row, the value is shown as it
// is and never translated.
TMessage Value(const QString& text) { return TMessage::Value(text.toStdString()); }
