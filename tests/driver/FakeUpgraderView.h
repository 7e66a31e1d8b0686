// A view for the driver without the window: it keeps what it shows (page,
// return pages, passwords, version, texts), hands the page shown to the
// driver as the window does, records every call that changes something, in
// order, and counts the waits it is asked for. Tests read the texts it was
// given only through the accessors below, which return plain strings.
#pragma once

#include "driver/MessageText.h"
#include "driver/UpgraderView.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace drivertest {

inline const char* PageName(TUpgraderPage page)
{
    static const char* const names[kUpgraderPageCount] = {
        "UpgradeType", "Status", "Configuration", "SaveSettings", "Output", "RestoreSettings", "Outcome"};
    return names[static_cast<int>(page)];
}

// A command whose enabled state the test reads.
struct TFakeAction : IUpgraderAction {
    void SetEnabled(bool enabled) override { Enabled = enabled; }
    bool Enabled = false;
};

// The waits a driver asks for, none of them waiting: the hourglass's depth,
// the pauses, and the repaints by whether user input got through.
struct TFakeWaiting : IWaiting {
    void BeginBusy() override { BusiestDepth = std::max(BusiestDepth, ++Busy); }
    void EndBusy() override { --Busy; }
    void Pause(int milliseconds) override
    {
        Pauses.push_back(milliseconds);
        if (OnPause)
            OnPause(milliseconds);
    }
    void KeepPainted(TInput input) override { ++(input == TInput::Held ? RepaintsInputHeld : RepaintsInputTaken); }

    int Busy = 0;
    int BusiestDepth = 0;
    std::vector<int> Pauses;
    std::function<void(int milliseconds)> OnPause;
    int RepaintsInputHeld = 0;
    int RepaintsInputTaken = 0;
};

class TFakeUpgraderView : public IUpgraderView {
public:
    void ShowPage(TUpgraderPage page) override
    {
        Page = page;
        Record(QStringLiteral("ShowPage(%1)").arg(QLatin1String(PageName(page))));
        HandShownPage();
    }
    void HideNavigationButtons() override { Record(QStringLiteral("HideNavigationButtons")); }
    std::optional<TUpgraderPage> ReturnPage(TUpgraderPage page) const
    {
        const auto found = ReturnPages.find(page);
        return found == ReturnPages.end() ? std::nullopt : std::optional<TUpgraderPage>(found->second);
    }
    void SetReturnPage(TUpgraderPage page, TUpgraderPage returnPage) override
    {
        ReturnPages[page] = returnPage;
        HandShownPage();
    }
    void ForgetReturnPage(TUpgraderPage page) override
    {
        ReturnPages.erase(page);
        HandShownPage();
    }
    void SetNavigationHandlers(TNavigationHandlers handlers) override { Navigation = std::move(handlers); }

    // Texts are kept as the support log has them: in English.
    void StartStatus(const TMessage& message) override
    {
        const QString text = EnglishText(message);
        statusTexts_.append(text);
        Record(QStringLiteral("StartStatus(%1)").arg(text));
    }
    void StepStatus(const TMessage& message) override
    {
        const QString text = EnglishText(message);
        statusTexts_.append(text);
        Record(QStringLiteral("StepStatus(%1)").arg(text));
    }
    void BeginBusyStatus(const TMessage& message) override
    {
        if (!message.IsNull())
            statusTexts_.append(EnglishText(message));
        busyStatus_ = true;
        Record(QStringLiteral("BeginBusyStatus"));
    }
    void EndBusyStatus() override
    {
        busyStatus_ = false;
        Record(QStringLiteral("EndBusyStatus"));
    }

    void ShowOutcome(const TMessage& message, bool success) override
    {
        const QString text = EnglishText(message);
        Record(QStringLiteral("ShowOutcome(%1, %2)").arg(text, success ? "success" : "failure"));
        outcomeText_ = text;
        outcomeSuccess_ = success;
        // As the window's buttons: a run's end may be closed, not run again.
        NextEnabled = false;
        CancelEnabled = true;
        Page = TUpgraderPage::Outcome;
        HandShownPage();
    }
    void OfferBackup(const QString& file) override
    {
        Backup = file;
        Record(QStringLiteral("OfferBackup(%1)").arg(file));
    }
    void OpenBackupRestore(const QString& file) override
    {
        Opened = file;
        Record(QStringLiteral("OpenBackupRestore(%1)").arg(file));
        ReturnPages[TUpgraderPage::RestoreSettings] = Page;
        Page = TUpgraderPage::RestoreSettings;
        HandShownPage();
    }

    void SetPasswords(const TPasswords& passwords) override
    {
        Typed = passwords;
        Record(QStringLiteral("SetPasswords(%1, %2)").arg(passwords.Configuration, passwords.Express));
    }
    void ShowFirmwareVersion(const QString& version) override
    {
        Version = version;
        Record(QStringLiteral("ShowFirmwareVersion(%1)").arg(version));
    }
    void ShowSupportLink(bool visible) override
    {
        SupportLinkShown = visible;
        Record(QStringLiteral("ShowSupportLink(%1)").arg(visible ? "true" : "false"));
    }
    void GetDefaultGateway(TGatewayUpdate update) override
    {
        Record(QStringLiteral("GetDefaultGateway"));
        if (OnGatewayLookup)
            OnGatewayLookup(update);
    }

    std::optional<QString> AskRouterPassword(const TMessage& text) override
    {
        passwordPrompts_.append(EnglishText(text));
        Record(QStringLiteral("AskRouterPassword"));
        return PasswordAnswer;
    }
    bool Confirm(const TMessage& text) override
    {
        questions_.append(EnglishText(text));
        Record(QStringLiteral("Confirm"));
        return ConfirmAnswer;
    }
    // The start-up question about a kept backup, answered as a yes/no one.
    TBackupAnswer AskAboutBackup(const TMessage& text) override
    {
        backupQuestions_.append(EnglishText(text));
        Record(QStringLiteral("Confirm"));
        return ConfirmAnswer ? TBackupAnswer::Restore : TBackupAnswer::Later;
    }
    void HoldBackupRestoreUntil(const QDateTime& until) override { restoreHeldUntil_ = until; }
    void ShowRouterAnswer(const QString& text) override
    {
        routerAnswers_.append(text);
        Record(QStringLiteral("ShowRouterAnswer"));
    }
    void ShowLoginFailedPrompt(const TMessage& message) override
    {
        const QString text = EnglishText(message);
        loginPrompt_ = text;
        Record(QStringLiteral("ShowLoginFailedPrompt(%1)").arg(text));
    }
    void SetRunButtonsEnabled(bool enabled) override
    {
        NextEnabled = CancelEnabled = enabled;
        Record(QStringLiteral("SetRunButtonsEnabled(%1)").arg(enabled ? "true" : "false"));
    }

    IWaiting& Waiting() override { return Waits; }

    void RouterChangeStarted() override { ++RouterChanges; }
    void RouterChangeEnded() override { --RouterChanges; }

    // The calls that decide something, without the status display's steps
    // and the Status page it comes with.
    QStringList Decisions() const
    {
        QStringList decisions;
        for (const QString& call : Calls)
            if (!call.contains(QLatin1String("Status")))
                decisions.append(call);
        return decisions;
    }

    // The texts the view was given, as plain strings.
    QString OutcomeText() const { return outcomeText_; }      // empty: no outcome shown
    bool OutcomeIsSuccess() const { return outcomeSuccess_; }  // of the last outcome shown
    QString StatusText() const { return statusTexts_.isEmpty() ? QString() : statusTexts_.last(); }
    QStringList StatusTexts() const { return statusTexts_; }  // every status text, in order
    bool BusyStatus() const { return busyStatus_; }           // the progress bar moves on its own
    QString LoginPrompt() const { return loginPrompt_; }      // the last failed-login prompt
    QString RouterAnswer() const { return routerAnswers_.isEmpty() ? QString() : routerAnswers_.last(); }
    QStringList Questions() const { return questions_; }              // yes/no questions asked
    QStringList BackupQuestions() const { return backupQuestions_; }  // start-up offers of a kept backup
    QStringList PasswordPrompts() const { return passwordPrompts_; }  // router password prompts shown
    QDateTime RestoreHeldUntil() const { return restoreHeldUntil_; }  // invalid: the offer is not held

    TUpgraderPage Page = TUpgraderPage::UpgradeType;
    std::map<TUpgraderPage, TUpgraderPage> ReturnPages;
    TNavigationHandlers Navigation;
    QString Backup;
    TPasswords Typed;                       // what the password boxes show
    QString Version;                        // the version the Configuration page shows
    std::optional<QString> PasswordAnswer;  // what the password prompt returns; none: Cancel
    bool ConfirmAnswer = false;             // the answer to a yes/no question
    QString Opened;                         // the file the Restore Settings page was opened with
    // Where the view hands the page it shows, as the window does to its driver.
    std::function<void(const TShownPage&)> HandIn;
    // Runs whenever the page shown changes (not when it is shown again).
    std::function<void()> OnPageChanged;
    // Runs at every gateway lookup the driver asks for; none: nothing is looked up.
    std::function<void(TGatewayUpdate)> OnGatewayLookup;
    // The Next and Cancel buttons that start and end a run, as the window
    // sets them: by SetRunButtonsEnabled, and by an outcome (Next off, Cancel on).
    bool NextEnabled = true;
    bool CancelEnabled = true;
    bool SupportLinkShown = false;
    TFakeWaiting Waits;
    int RouterChanges = 0;
    mutable QStringList Calls;

private:
    void Record(const QString& call) const { Calls.append(call); }
    void HandShownPage()
    {
        if (HandIn)
            HandIn({Page, ReturnPage(Page)});
        if (Page != handedPage_) {
            handedPage_ = Page;
            if (OnPageChanged)
                OnPageChanged();
        }
    }

    TUpgraderPage handedPage_ = TUpgraderPage::UpgradeType;
    QString outcomeText_;
    bool outcomeSuccess_ = false;
    QStringList statusTexts_;
    bool busyStatus_ = false;
    QString loginPrompt_;
    QStringList routerAnswers_;
    QStringList questions_;
    QStringList backupQuestions_;
    QStringList passwordPrompts_;
    QDateTime restoreHeldUntil_;
};

}  // namespace drivertest
