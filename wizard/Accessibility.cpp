/*
 * Gives the window's controls translated accessible names and descriptions from a fixed table
 * keyed by object name, and raises accessibility events so that a screen reader speaks changed
 * status text, a prompt or the outcome. The table stores untranslated source strings marked for
 * extraction. DescribeControls translates them only when it applies them, so it reads the
 * translator installed at the time of the call. The Announce functions all go through Raise, which
 * builds one event and passes it to QAccessible.
 */
#include "wizard/Accessibility.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

namespace {

// Name: only for controls whose own text (or the label that names them)
// says nothing to a listener: pictures, "..." buttons, the answer box.
// Description: what the control is for, read after the name.
struct TControlText {
    // The object name the form gives the control; an entry whose name matches no widget under the
    // root is skipped.
    const char* ObjectName;
    const char* Name;  // nullptr: the control's own text or its label names it
    const char* Description;
};

// QT_TRANSLATE_NOOP only marks each text for extraction under the context "Accessibility" and
// leaves the pointer as it is. That context must stay the same as the one in Translated, or the
// lookup finds no translation and the English source text is used.
const TControlText ControlTexts[] = {
    // Header
    {"imgNorvo", QT_TRANSLATE_NOOP("Accessibility", "Norvo logo"),
     QT_TRANSLATE_NOOP("Accessibility", "The maker's logo")},
    {"lblRouterModel", nullptr, QT_TRANSLATE_NOOP("Accessibility", "The router model this program upgrades")},
    {"lblHeaderFirmware", nullptr, QT_TRANSLATE_NOOP("Accessibility", "The version of this upgrade program")},
    {"pcCards", QT_TRANSLATE_NOOP("Accessibility", "Upgrade steps"),
     QT_TRANSLATE_NOOP("Accessibility", "The page of the upgrade shown now")},
    // Upgrade Type page
    {"edExpressAdminPassword", nullptr,
     QT_TRANSLATE_NOOP("Accessibility",
                       "The router's administrator password; leave it empty if the router has none. Enter starts "
                       "the upgrade")},
    {"WiredChk", nullptr,
     QT_TRANSLATE_NOOP("Accessibility",
                       "Tick it when this PC is connected to the router by a cable; then the upgrade can start")},
    // Status page
    {"lblStatus", nullptr, QT_TRANSLATE_NOOP("Accessibility", "The step the upgrade is at")},
    {"ProgressBar1", nullptr, QT_TRANSLATE_NOOP("Accessibility", "How far the current operation has come")},
    // Configuration page
    {"edIPAddress", nullptr, QT_TRANSLATE_NOOP("Accessibility", "The router's address; found as the default gateway")},
    {"edPort", nullptr, QT_TRANSLATE_NOOP("Accessibility", "The port of the router's web interface, normally 80")},
    {"edUsername", nullptr, QT_TRANSLATE_NOOP("Accessibility", "The router's administrator user name")},
    {"edPassword", nullptr,
     QT_TRANSLATE_NOOP("Accessibility", "The router's administrator password; when empty the one of the first page")},
    {"btnCheckFirmware", nullptr,
     QT_TRANSLATE_NOOP("Accessibility", "Asks the router for its firmware version and shows it below")},
    {"lblFirmwareVersion", nullptr, QT_TRANSLATE_NOOP("Accessibility", "The firmware version the router reported")},
    // Save Settings page
    {"edSaveSettingsFile", nullptr, QT_TRANSLATE_NOOP("Accessibility", "The file the router settings are saved to")},
    {"btnBrowseSaveSettings", QT_TRANSLATE_NOOP("Accessibility", "Choose settings file"),
     QT_TRANSLATE_NOOP("Accessibility", "Opens a dialog to choose the file the router settings are saved to")},
    {"btnSaveSettings", nullptr,
     QT_TRANSLATE_NOOP("Accessibility", "Downloads the router settings into the file named above")},
    // Output page
    {"mmoOutput", QT_TRANSLATE_NOOP("Accessibility", "Router answer"),
     QT_TRANSLATE_NOOP("Accessibility", "The router's answer to the last upload")},
    // Restore Settings page
    {"edRestoreSettingsFilename", nullptr,
     QT_TRANSLATE_NOOP("Accessibility", "The settings file that is sent back to the router")},
    {"btnRestoreSettings", nullptr,
     QT_TRANSLATE_NOOP("Accessibility", "Sends the settings file to the router and restarts the router")},
    {"btnBrowseRestore", QT_TRANSLATE_NOOP("Accessibility", "Choose settings file"),
     QT_TRANSLATE_NOOP("Accessibility", "Opens a dialog to choose the settings file to restore")},
    // Outcome page
    {"imgSuccess", QT_TRANSLATE_NOOP("Accessibility", "Success"),
     QT_TRANSLATE_NOOP("Accessibility", "The upgrade succeeded")},
    {"imgFailure", QT_TRANSLATE_NOOP("Accessibility", "Failure"),
     QT_TRANSLATE_NOOP("Accessibility", "The upgrade did not succeed")},
    {"lblSuccessFailureMessage", nullptr, QT_TRANSLATE_NOOP("Accessibility", "The outcome of the upgrade")},
    {"Link_Label", nullptr,
     QT_TRANSLATE_NOOP("Accessibility", "The product support web site; Enter or Space opens it")},
    {"lblSupportLog", nullptr, QT_TRANSLATE_NOOP("Accessibility", "The file to send to support")},
    {"btnRestoreBackup", nullptr,
     QT_TRANSLATE_NOOP("Accessibility", "Opens the page that puts the saved router settings back")},
    {"btnSaveFirmware", nullptr,
     QT_TRANSLATE_NOOP("Accessibility", "Saves the firmware file, for an upgrade through the router's own pages")},
    // Footer
    {"btnCancel", nullptr, QT_TRANSLATE_NOOP("Accessibility", "Closes the program")},
    {"btnNext", nullptr,
     QT_TRANSLATE_NOOP("Accessibility", "Goes on; on the first page it starts the upgrade of the router")},
    {"btnPrevious", nullptr, QT_TRANSLATE_NOOP("Accessibility", "Goes back to the page before")},
    {"btnTest", nullptr, QT_TRANSLATE_NOOP("Accessibility", "Runs the test code")},
    {"ckShowTabs", nullptr, QT_TRANSLATE_NOOP("Accessibility", "Shows the tabs of all pages")},
};

// QCoreApplication::translate falls back to the source text when no installed translator has it,
// so an untranslated language still gets readable names.
QString Translated(const char* text) { return QCoreApplication::translate("Accessibility", text); }

// The event lives only for this call, which passes it on to any active assistive technology.
void Raise(QObject* object, QAccessible::Event kind)
{
    QAccessibleEvent event(object, kind);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

namespace Accessibility {

// Each entry touches only the widget it names, so the order of the table does not matter;
// findChild searches recursively, so controls inside pages and panels are found.
void DescribeControls(QWidget& root)
{
    for (const TControlText& control : ControlTexts) {
        auto* widget = root.findChild<QWidget*>(QLatin1String(control.ObjectName));
        // A name that this form lacks costs nothing, so one table can cover controls that only
        // some builds of the form contain.
        if (!widget)
            continue;
        // With a null Name the accessible name is left unset, and the reader falls back to the
        // control's current caption or its label. A button whose caption changes is then read as
        // it shows now.
        if (control.Name)
            widget->setAccessibleName(Translated(control.Name));
        // The description is set for every entry found, whether or not it also got a name.
        widget->setAccessibleDescription(Translated(control.Description));
    }
}

// The label raises its own name change, as long as it has no fixed
// accessible name (the table above gives it none); the bar, named by the
// label, does not know that its name changed with it.
void AnnounceStatus(QProgressBar& bar) { Raise(&bar, QAccessible::NameChanged); }

// An alert is spoken without moving the focus, so the cursor stays in the box that the prompt asks
// the user to fill in.
void AnnouncePrompt(QLabel& prompt) { Raise(&prompt, QAccessible::Alert); }

void AnnounceOutcome(QLabel& outcome)
{
    // The focus moves before the alert is raised, so a reader that follows focus and one that
    // follows alerts both reach the same label.
    outcome.setFocus(Qt::OtherFocusReason);
    Raise(&outcome, QAccessible::Alert);
}

}  // namespace Accessibility
