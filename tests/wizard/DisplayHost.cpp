// The real window on a real display, for tests that drive it from outside as
// a user or a screen reader would (keys sent by xdotool, the accessibility
// bus). It does nothing by itself: it shows the window and says on standard
// output what a watcher needs to know, one line each:
//   focus: OBJECT   the control that took the keyboard focus
//   wired: on|off   the wired-connection box was ticked or cleared
//   page: OBJECT    a page was shown
//   prompt: TEXT    the login-failed prompt
//   outcome: TEXT   the outcome page's text
//   closed          the window closed; the program ends
//
//   wizard_display_host [--simulated-router PASSWORD] [--wait-divisor N]
//                       [--step-pause MS] [--allow-placeholder-firmware]
//
// --simulated-router PASSWORD  runs the simulated WRX-270 in this process on
//                   127.0.0.1 (its admin password PASSWORD), the only
//                   adapter's gateway; the restart waits move its clock on
//                   instead of sleeping. Without it the router is the
//                   system's default gateway (a test's network namespace).
// --wait-divisor N  divides every restart pause by N
// --step-pause MS   holds each new status text for MS milliseconds, the
//                   window running meanwhile, as a real router's steps take
//                   time: a reader asks for the text when it hears it changed
// --allow-placeholder-firmware  lets a build without real firmware send its
//                   placeholder image: only ever to a simulated router
//
// The window speaks the desktop's language, as the program does.
#include "driver/utWrx310.h"
#include "i18n/Translations.h"
#include "resources/FirmwareSource.h"
#include "tests/wizard/WizardTestSupport.h"
#include "tools/router-sim/lib/RouterSim.h"
#include "wizard/fmMain.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct Options {
    std::optional<std::string> simulatedRouterPassword;
    int waitDivisor = 1;
    int stepPauseMs = 0;
    bool allowPlaceholder = false;
};

bool Parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--simulated-router") && hasValue)
            o.simulatedRouterPassword = argv[++i];
        else if (!std::strcmp(argv[i], "--wait-divisor") && hasValue)
            o.waitDivisor = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--step-pause") && hasValue)
            o.stepPauseMs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--allow-placeholder-firmware"))
            o.allowPlaceholder = true;
        else
            return false;
    }
    return o.waitDivisor > 0;
}

void Say(const char* what, const QString& text = QString())
{
    if (text.isNull())
        std::printf("%s\n", what);
    else
        std::printf("%s: %s\n", what, text.toUtf8().constData());
    std::fflush(stdout);
}

using wizardtest::RunEventsFor;

// The window whose status steps take at least a given time each.
class TPacedWindow : public TfrmMain {
public:
    TPacedWindow(TDriverFactory makeDriver, int stepPauseMs) : TfrmMain(std::move(makeDriver)), pauseMs_(stepPauseMs)
    {
    }
    void StartStatus(const TMessage& text) override
    {
        TfrmMain::StartStatus(text);
        Pace(text);
    }
    void StepStatus(const TMessage& text) override
    {
        TfrmMain::StepStatus(text);
        Pace(text);
    }

private:
    void Pace(const TMessage& text)
    {
        if (text != last_)
            RunEventsFor(pauseMs_);
        last_ = text;
    }
    int pauseMs_;
    TMessage last_;
};

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: wizard_display_host [--simulated-router PASSWORD] [--wait-divisor N] "
                     "[--step-pause MS] [--allow-placeholder-firmware]\n");
        return 2;
    }
    QApplication application(argc, argv);
    InstallTranslations(application);

    std::unique_ptr<testsupport::RouterSim> router;
    if (options.simulatedRouterPassword) {
        testsupport::RouterSimConfig config;
        config.password = *options.simulatedRouterPassword;
        config.clock = [] { return std::int64_t{0}; };  // only the injected wait moves it
        router = std::make_unique<testsupport::RouterSim>(config);
    }

    const TFirmwareSource firmware(options.allowPlaceholder);
    TPacedWindow form(
        [&firmware](IUpgraderView& view) -> std::unique_ptr<TNorvoFirmwareUpgrader> {
            return std::make_unique<TWrx310>(view, firmware);
        },
        options.stepPauseMs);
    if (router) {
        form.SetAdapterQuery(std::make_unique<wizardtest::TFakeAdapterQuery>(
            TAdapterList{{IfType::Ethernet, router->Address()}}));
        form.edPort->setText(QString::number(router->Port()));
        form.Upgrader().SetWait([&router](int ms) { router->AdvanceTime(ms); });
    } else {
        const int divisor = options.waitDivisor;
        form.Upgrader().SetWait([divisor](int ms) { RunEventsFor(ms / divisor); });
    }

    QObject::connect(&application, &QApplication::focusChanged, [](QWidget*, QWidget* now) {
        if (now)
            Say("focus", now->objectName());
    });
    QObject::connect(form.WiredChk, &QCheckBox::toggled,
                     [](bool on) { Say("wired", on ? QStringLiteral("on") : QStringLiteral("off")); });
    QObject::connect(form.pcCards, &QTabWidget::currentChanged, [&form](int index) {
        QWidget* page = form.pcCards->widget(index);
        Say("page", page->objectName());
        if (page == form.tsOutcome)
            Say("outcome", form.lblSuccessFailureMessage->text());
    });
    // The login-failed prompt replaces the page's text while the box is hidden.
    QString prompt;
    QObject::connect(form.pcCards, &QTabWidget::currentChanged, [&form, &prompt](int index) {
        if (form.pcCards->widget(index) == form.tsUpgradeType && form.WiredChk->isHidden() &&
            form.lblExpressUpgrade->text() != prompt)
            Say("prompt", prompt = form.lblExpressUpgrade->text());
    });

    form.show();
    const int status = application.exec();
    Say("closed");
    return status;
}
