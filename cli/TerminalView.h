// The router driver's view for a command-line run: instead of pages, one
// line per status text with the time, a progress figure on a terminal, and
// the outcome kept for the last line. It waits in a core event loop, so a
// signal's notifier is heard during the pauses.
#pragma once

#include "cli/TerminalOutput.h"
#include "driver/UpgraderView.h"
#include "net/IPFunctions.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class TNorvoFirmwareUpgrader;

class TTerminalView : public IUpgraderView, private IWaiting {
public:
    // adapters: where the default gateway is looked up; not owned.
    TTerminalView(TTerminalOutput output, IAdapterQuery& adapters, bool quiet);
    TTerminalView(const TTerminalView&) = delete;
    TTerminalView& operator=(const TTerminalView&) = delete;

    // The driver the lookups hand the router's address to.
    void SetDriver(TNorvoFirmwareUpgrader* driver) { driver_ = driver; }
    // A router named on the command line ("host[:port]"): handed to the
    // driver now, and kept by every later lookup (a restart wait included).
    void FixRouter(const QString& hostAndPort);
    // --json: every new status step goes to onStep as well, and no
    // question is asked (nobody reads the terminal for one): a password
    // prompt gets none, a yes-or-no question a no. Which kind was withheld
    // stays known for the final object.
    void ReportSteps(std::function<void(const TMessage&)> onStep) { onStep_ = std::move(onStep); }
    void WithholdQuestions() { questionsWithheld_ = true; }
    enum class TWithheld { None, Password, Question };
    TWithheld Withheld() const { return withheld_; }
    // The status step shown last (none before the first).
    const TMessage& Status() const { return status_; }
    // The address the last lookup found (empty: none), or the fixed one.
    QString RouterAddress() const { return address_; }

    // What the run ended on: the outcome's text and kind, the version read.
    // Empty or none until then.
    const TMessage& Outcome() const { return outcome_; }
    std::optional<bool> OutcomeSuccess() const { return outcomeSuccess_; }
    QString FirmwareVersion() const { return version_; }

    // Ends a status line that a progress figure left open, then writes one
    // whole line to standard output (also with --quiet) or error.
    void PrintLine(const TMessage& text);
    void PrintError(const TMessage& text);

    // IUpgraderView
    void ShowPage(TUpgraderPage) override {}
    void HideNavigationButtons() override {}
    void SetReturnPage(TUpgraderPage, TUpgraderPage) override {}
    void ForgetReturnPage(TUpgraderPage) override {}
    void SetNavigationHandlers(TNavigationHandlers) override {}
    void StartStatus(const TMessage& text) override;
    void StepStatus(const TMessage& text) override;
    void BeginBusyStatus(const TMessage& text) override;
    void EndBusyStatus() override {}
    void ShowOutcome(const TMessage& text, bool success) override;
    void OfferBackup(const QString&) override {}
    void OpenBackupRestore(const QString&) override {}
    void SetPasswords(const TPasswords&) override {}
    void ShowFirmwareVersion(const QString& version) override { version_ = version; }
    void ShowSupportLink(bool) override {}
    void GetDefaultGateway(TGatewayUpdate update) override;
    std::optional<QString> AskRouterPassword(const TMessage& text) override;
    bool Confirm(const TMessage& text) override;
    void ShowRouterAnswer(const QString&) override {}
    // The run's last line says why a login failed; the prompt is the window's.
    void ShowLoginFailedPrompt(const TMessage&) override {}
    void SetRunButtonsEnabled(bool) override {}
    IWaiting& Waiting() override { return *this; }

private:
    // IWaiting: no cursor here; pauses and repaints run the core event loop.
    void BeginBusy() override {}
    void EndBusy() override {}
    void Pause(int milliseconds) override;
    void KeepPainted(TInput input) override;

    // A new status text gets its own line; the same one again only moves
    // the progress figure.
    void ShowStatus(const TMessage& text);
    void ShowProgress();
    QString StatusLine() const;
    // Ends a status line that a progress figure left without its line end.
    void EndOpenLine();

    TTerminalOutput output_;
    IAdapterQuery& adapters_;
    bool quiet_;
    TNorvoFirmwareUpgrader* driver_ = nullptr;
    std::optional<QString> fixedRouter_;
    QString address_;

    TMessage status_;               // the status of the last line
    QString statusTime_;            // the time of day it was printed at
    std::int64_t statusSince_ = 0;  // the clock when it was printed
    int shownSeconds_ = 0;          // the progress figure on that line
    bool lineOpen_ = false;         // the line has no line end yet (terminal only)

    TMessage outcome_;
    std::optional<bool> outcomeSuccess_;
    QString version_;
    std::function<void(const TMessage&)> onStep_;
    bool questionsWithheld_ = false;
    TWithheld withheld_ = TWithheld::None;
};
