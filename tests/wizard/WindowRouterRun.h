// The wizard window with the real WRX-270 driver talking to the simulated
// router on 127.0.0.1, for what only the window does around a run: its
// close, its Save Firmware button. The restart wait moves the router's clock
// instead of sleeping, so a whole upgrade runs in well under a second.
#pragma once

#include "driver/ProgramFiles.h"
#include "driver/SettingsBackups.h"
#include "driver/utWrx310.h"
#include "resources/ProductProfile.h"
#include "tests/support/Ports.h"
#include "tests/support/ProductTexts.h"
#include "tests/support/Files.h"
#include "tests/support/SimulatedRouterDriver.h"
#include "tests/wizard/WizardTestSupport.h"
#include "tools/router-sim/lib/RouterSim.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <functional>
#include <memory>
#include <vector>

namespace windowrouter {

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

class RouterRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        wizardtest::Application();  // the program's folder is known only with an application
        const testsupport::TProgramFolderFiles files;
        SettingsFile = files.SettingsFile;
        FirmwareFile = files.FirmwareFile;
        files.Clear();
    }

    void TearDown() override
    {
        window_.reset();
        router_.reset();
        testsupport::TProgramFolderFiles().Clear();
        ProgramFiles::SetProgramFolder({});
    }

    // Starts the router (on a clock that only the injected wait moves) and
    // the window, pointed at the router's port.
    void Start(testsupport::RouterSimConfig config = {})
    {
        config.clock = [] { return std::int64_t{0}; };
        router_ = std::make_unique<testsupport::RouterSim>(std::move(config));
        window_ = wizardtest::MakeTestWindow(MakeWrx310);
        Form().edPort->setText(QString::number(router_->Port()));
        testsupport::ReadyForSimulatedRouter(Driver(), *router_, Waits, OnWait);
    }

    // Ticks the wired box, types the password on the Upgrade Type page and presses Next.
    void PressNext(const QString& password)
    {
        Form().WiredChk->setChecked(true);
        Form().edExpressAdminPassword->setText(password);
        Form().btnNext->click();
    }

    QString OutcomeText() const { return Form().lblSuccessFailureMessage->text(); }
    // The logins the router received, in order.
    std::vector<testsupport::RouterRequest> LoginRequests() const
    {
        std::vector<testsupport::RouterRequest> logins;
        for (const auto& request : router_->Requests())
            if (request.http.Path() == "/post_login.xml")
                logins.push_back(request);
        return logins;
    }
    bool OutcomeIsSuccess() const { return Form().pcSuccessFailure->currentWidget() == Form().tsSuccess; }
    QWidget* Page() const { return Form().pcCards->currentWidget(); }

    TfrmMain& Form() const { return window_->Form(); }
    wizardtest::TSeamRecorder& Seams() const { return window_->Seams; }
    TNorvoFirmwareUpgrader& Driver() const { return Form().Upgrader(); }
    testsupport::RouterSim& Router() const { return *router_; }
    wizardtest::TFakeAdapterQuery& Adapters() const { return *window_->Adapters; }

    std::vector<int> Waits;        // every pause the driver asked for, in ms
    std::function<void()> OnWait;  // runs at each pause, before the clock moves

    QString SettingsFile;  // the express run's settings backup
    QString FirmwareFile;  // the firmware file written for the upload

private:

    std::unique_ptr<testsupport::RouterSim> router_;
    std::unique_ptr<wizardtest::TTestWindow> window_;
};

inline QString Text(const char* latin1) { return QString::fromLatin1(latin1); }
inline const QString UpgradeErrorText =
    QStringLiteral("There was an error with the upgrade process. ") + Text(ProductTexts::RetryAdvice.c_str());

}  // namespace windowrouter
