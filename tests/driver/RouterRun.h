// The real WRX-270 driver with a fake view, talking to the simulated router
// on 127.0.0.1. The fixture does what the window does around the driver's
// runs: the gateway lookup before an express run, the start-up offer of a
// kept backup, and the error box of any error that escapes a run (kept here
// as text). The restart wait moves the router's clock instead of sleeping,
// so a whole upgrade with two restarts runs in well under a second.
#pragma once

#include "driver/Messages.h"
#include "driver/ProgramFiles.h"
#include "driver/SettingsBackups.h"
#include "driver/utWrx310.h"
#include "resources/ProductProfile.h"
#include "tests/support/ProductTexts.h"
#include "tests/driver/FakeUpgraderView.h"
#include "tests/support/Files.h"
#include "tests/support/SimulatedRouterDriver.h"
#include "tests/support/Ports.h"
#include "tests/support/TestHttpServer.h"
#include "tests/support/UserFolders.h"
#include "tools/router-sim/lib/RouterSim.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace drivertest {

// The driver waits only through its view, so a core application does; the
// program's folder is known only with one.
inline void RouterRunApplication()
{
    testsupport::UserFolders();
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "driver-router-test";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);  // lives until the process ends
}

// Files the driver keeps beside the program (the test binary here).
inline QString BesideProgram(const char* name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromLatin1(name);
}

using testsupport::ClosedPort;
using testsupport::ReadFile;
using testsupport::WriteFile;

inline QByteArray Bytes(const std::string& text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

inline testsupport::ScriptedReply Answer(const std::string& statusLine, const std::string& body = "")
{
    return testsupport::TestHttpServer::Reply(statusLine, body);
}

inline const QString GatewayStatusText = QStringLiteral("Retrieving default gateway...");

class RouterRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        RouterRunApplication();
        const testsupport::TProgramFolderFiles files;
        SettingsFile = files.SettingsFile;
        FirmwareFile = files.FirmwareFile;
        files.Clear();
    }

    void TearDown() override
    {
        driver_.reset();
        view_.reset();
        router_.reset();
        testsupport::TProgramFolderFiles().Clear();
        ProgramFiles::SetProgramFolder({});
    }

    // Starts the router (on a clock that only the injected wait moves) and
    // the driver with a new view, pointed at the router's port, as a window
    // starts: the gateway lookup fills the address, then a kept backup is
    // offered (and left for later).
    void Start(testsupport::RouterSimConfig config = {})
    {
        config.clock = [] { return std::int64_t{0}; };
        driver_.reset();
        router_ = std::make_unique<testsupport::RouterSim>(std::move(config));
        view_ = std::make_unique<TFakeUpgraderView>();
        TFirmwareSource firmware;
        firmware.LoadImage = [this, embedded = firmware.LoadImage] { return LoadFirmware ? LoadFirmware() : embedded(); };
        driver_ = std::make_unique<TWrx310>(*view_, firmware);
        View().HandIn = [this](const TShownPage& shown) { driver_->SetShownPage(shown); };
        View().OnGatewayLookup = [this](IUpgraderView::TGatewayUpdate update) { LookUpGateway(update); };
        Gateway = QStringLiteral("127.0.0.1");
        address_.clear();
        port_ = router_->Port();
        Driver().SetTypedPasswords(View().Typed);
        testsupport::ReadyForSimulatedRouter(Driver(), *router_, Waits, OnWait);
        Guarded([this] { View().GetDefaultGateway(IUpgraderView::TGatewayUpdate::Always); });
        Guarded([this] { Driver().OfferPendingBackupAtStart(); });
    }

    // Types the passwords into the view's boxes, which hand them to the driver.
    void TypePasswords(const QString& configuration, const QString& express)
    {
        View().Typed = {configuration, express};
        Driver().SetTypedPasswords(View().Typed);
    }
    void TypeExpressPassword(const QString& express) { TypePasswords(View().Typed.Configuration, express); }

    // Types the password on the Upgrade Type page and runs the express
    // upgrade as its Next button does: a gateway lookup, then the run.
    void PressNext(const QString& password)
    {
        TypeExpressPassword(password);
        Guarded([this] {
            View().GetDefaultGateway(IUpgraderView::TGatewayUpdate::Always);
            Driver().ExpressUpgrade();
        });
    }
    // The view's Next command, as its handler runs it.
    void ExecuteNext()
    {
        Guarded([this] {
            TFakeAction next;
            View().Navigation.NextExecute(next);
        });
    }
    // The Configuration page's Check Firmware Version button.
    void CheckFirmware()
    {
        Guarded([this] { Driver().CheckFirmware(); });
    }
    // The Save Settings page's button, with the name in its box.
    void SaveSettings(const QString& file)
    {
        Guarded([&] { Driver().SaveSettingsFromPage(file); });
    }
    // The Restore Settings page's button, with the name in its box (trimmed).
    void RestoreSettings(const QString& file)
    {
        Guarded([&] { Driver().RestoreSettingsAndRestart(file.trimmed()); });
    }
    // The Outcome page's button that opens the offered backup for restoring.
    void RestoreOfferedBackup()
    {
        Guarded([this] { Driver().OpenOfferedBackup(); });
    }

    // Opens a page the way its tab does.
    void OpenPage(TUpgraderPage page) { View().ShowPage(page); }

    // Whether the Next and Previous commands are enabled now, by the driver's rules.
    bool NextCommandEnabled()
    {
        TFakeAction next;
        View().Navigation.NextUpdate(next);
        return next.Enabled;
    }
    bool PreviousCommandEnabled()
    {
        TFakeAction previous;
        View().Navigation.PreviousUpdate(previous);
        return previous.Enabled;
    }
    void PressPrevious()
    {
        Guarded([this] {
            TFakeAction previous;
            View().Navigation.PreviousExecute(previous);
        });
    }

    // The router's port as the user typed it; the address stays.
    void SetPort(int port)
    {
        port_ = port;
        HandAddress();
    }
    QString Address() const { return address_; }

    // "METHOD /path" of every request the router received, in order.
    std::vector<std::string> Received() const
    {
        std::vector<std::string> lines;
        for (const auto& request : router_->Requests())
            lines.push_back(request.http.method + " " + request.http.Path());
        return lines;
    }

    std::vector<testsupport::RouterRequest> LoginRequests() const
    {
        std::vector<testsupport::RouterRequest> logins;
        for (const auto& request : router_->Requests())
            if (request.http.Path() == "/post_login.xml")
                logins.push_back(request);
        return logins;
    }

    // Whether the outcome page offers file for restoring: the view was told
    // to offer it and it is there.
    bool Offers(const QString& file) const { return View().Backup == file && QFileInfo(file).isFile(); }
    bool OffersABackup() const { return !View().Backup.isEmpty() && QFileInfo(View().Backup).isFile(); }

    // The end of a run that may have changed the router without success:
    // the failure outcome, the backup on disk and recorded, and the offer to
    // restore it, which names the file.
    void ExpectBackupOffered() const
    {
        EXPECT_EQ(Page(), TUpgraderPage::Outcome);
        EXPECT_FALSE(OutcomeIsSuccess());
        EXPECT_TRUE(QFile::exists(SettingsFile));
        EXPECT_EQ(TSettingsBackups().NewestPending(), SettingsFile);
        EXPECT_TRUE(Offers(SettingsFile)) << View().Backup.toStdString();
    }

    QString OutcomeText() const { return View().OutcomeText(); }
    bool OutcomeIsSuccess() const { return View().OutcomeIsSuccess(); }
    TUpgraderPage Page() const { return View().Page; }
    // The hourglass is gone.
    bool NotBusy() const { return View().Waits.Busy == 0; }

    // The errors that escaped the driver's runs, as the window's error box
    // would have shown them.
    QStringList Errors() const { return errors_; }
    QString ErrorText() const { return errors_.isEmpty() ? QString() : errors_.last(); }

    TFakeUpgraderView& View() const { return *view_; }
    TWrx310& Driver() const { return *driver_; }
    testsupport::RouterSim& Router() const { return *router_; }

    std::vector<int> Waits;        // every pause the driver asked for, in ms
    std::function<void()> OnWait;  // runs at each pause, before the clock moves
    // The address a gateway lookup finds (empty: none, as with the link down).
    QString Gateway = QStringLiteral("127.0.0.1");
    // The firmware image the driver sends, before the placeholder rule;
    // unset means the embedded one.
    std::function<QByteArray()> LoadFirmware;

    QString SettingsFile;  // the express run's settings backup
    QString FirmwareFile;  // the firmware file written for the upload

private:
    // Runs a handler as the window runs every button's: an error that
    // escapes it is shown in a box, here kept.
    void Guarded(const std::function<void()>& handler)
    {
        try {
            handler();
        } catch (const std::exception& error) {
            errors_.append(QString::fromUtf8(error.what()));
        } catch (...) {
            errors_.append(QStringLiteral("Unknown error"));
        }
    }

    // The window's lookup shows the Status page with its own text, takes
    // what it finds as the address (or keeps the address when nothing is
    // found and it may), then returns to the page it came from.
    void LookUpGateway(IUpgraderView::TGatewayUpdate update)
    {
        const TUpgraderPage before = View().Page;
        View().ShowPage(TUpgraderPage::Status);
        View().StartStatus(Message(TMessageId::RetrievingGateway));
        if (!Gateway.isEmpty() || update == IUpgraderView::TGatewayUpdate::Always) {
            address_ = Gateway;
            HandAddress();
        }
        View().StepStatus(Message(TMessageId::RetrievingGateway));
        View().ShowPage(before);
    }

    void HandAddress() { Driver().SetRouterURL(QStringLiteral("http://%1:%2").arg(address_).arg(port_)); }


    QStringList errors_;
    QString address_;
    int port_ = 0;
    std::unique_ptr<testsupport::RouterSim> router_;
    std::unique_ptr<TFakeUpgraderView> view_;
    std::unique_ptr<TWrx310> driver_;
};

inline QString Text(const char* latin1) { return QString::fromLatin1(latin1); }

inline const QString RetryAdvice = Text(ProductTexts::RetryAdvice.c_str());
inline const QString UpgradeErrorText = QStringLiteral("There was an error with the upgrade process. ") + RetryAdvice;
inline const QString MismatchText = QStringLiteral("The firmware version does not match. ") + RetryAdvice;
inline const QString FirmwareProblemText =
    QStringLiteral("There is a problem with the firmware in this installer. Please try downloading it again.");
inline const QString LoginFailedText = QStringLiteral(
    "Cannot log in to the router. Please check the wiring, retype the password if needed, then click the Next button.");

}  // namespace drivertest
