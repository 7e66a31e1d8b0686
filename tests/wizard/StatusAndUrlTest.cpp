// The status display's progress steps and the router's base URL.
#include "driver/Messages.h"
#include "tests/wizard/FakeUpgrader.h"
#include "tests/wizard/WizardTestSupport.h"

#include <gtest/gtest.h>

using namespace wizardtest;

namespace {

TEST(Status, FirstStepWithoutStartMovesByOneAndShowsTheText)
{
    auto window = MakeTestWindow(MakeFakeUpgrader, {}, /*show=*/false);
    TfrmMain& form = window->Form();
    // The bar starts at 0 before any status call, so the next step's effect can be measured from a
    // known position.
    ASSERT_EQ(form.ProgressBar1->value(), 0);
    // StepStatus is called without StartStatus, and it still advances the bar by exactly one.
    form.StepStatus(Value("Saving router settings..."));
    EXPECT_EQ(form.ProgressBar1->value(), 1);
    EXPECT_EQ(form.lblStatus->text(), "Saving router settings...");
    // The label must be at least as wide as its size hint, so the text is not clipped.
    EXPECT_GE(form.lblStatus->width(), form.lblStatus->sizeHint().width()) << "the label fits its text";
}

TEST(Status, WrapsPastTheMaximumAndNeverResetsBetweenOperations)
{
    auto window = MakeTestWindow(MakeFakeUpgrader, {}, /*show=*/false);
    TfrmMain& form = window->Form();
    form.StartStatus(Value("one"));
    for (int i = 0; i < 60; ++i)
        form.StepStatus(Value("one"));
    // StartStatus does not reset the bar, so after 60 steps the position is still 60.
    form.StartStatus(Value("two"));  // a new operation keeps the position
    EXPECT_EQ(form.ProgressBar1->value(), 60);
    for (int i = 0; i < 40; ++i)
        form.StepStatus(Value("two"));
    EXPECT_EQ(form.ProgressBar1->value(), 100);
    // At 100 a further step wraps the bar to 0 instead of going past the maximum. The step after
    // that continues from 0 to 1.
    form.StepStatus(Value("two"));
    EXPECT_EQ(form.ProgressBar1->value(), 0);
    form.StepStatus(Value("two"));
    EXPECT_EQ(form.ProgressBar1->value(), 1);
}

TEST(Status, ProcessesPendingEvents)
{
    auto window = MakeTestWindow(MakeFakeUpgrader, {}, /*show=*/false);
    bool ran = false;
    // A queued call runs only when pending events are processed. So `ran` becoming true shows that
    // StartStatus, and later StepStatus, process those events themselves.
    QMetaObject::invokeMethod(
        &window->Form(), [&] { ran = true; }, Qt::QueuedConnection);
    window->Form().StartStatus(Value("x"));
    EXPECT_TRUE(ran);
    ran = false;
    QMetaObject::invokeMethod(
        &window->Form(), [&] { ran = true; }, Qt::QueuedConnection);
    window->Form().StepStatus(Value("x"));
    EXPECT_TRUE(ran);
}

TEST(RouterUrl, PortRule)
{
    struct TCase {
        const char* Address;
        const char* Port;
        const char* Url;
    };
    // In these cases, port "80" (with or without surrounding spaces), an empty port or a blank
    // port gives a URL with no port. Any other port is appended exactly as typed, so "8080 " keeps
    // its trailing space and "080" is kept as "080". The address is used untrimmed.
    const TCase cases[] = {
        {"192.168.0.1", "80", "http://192.168.0.1"},
        {"192.168.0.1", "8080", "http://192.168.0.1:8080"},
        {"192.168.0.1", "", "http://192.168.0.1"},
        {"192.168.0.1", "   ", "http://192.168.0.1"},
        {"192.168.0.1", " 80", "http://192.168.0.1"},
        {"192.168.0.1", "80 ", "http://192.168.0.1"},
        {"192.168.0.1", "8080 ", "http://192.168.0.1:8080 "},
        {"192.168.0.1", "080", "http://192.168.0.1:080"},
        {" 10.0.0.1 ", "80", "http:// 10.0.0.1 "},
        {"", "80", "http://"},
    };
    auto window = MakeTestWindow(MakeFakeUpgrader, {}, /*show=*/false);
    TfrmMain& form = window->Form();
    // The port field starts out holding "80".
    EXPECT_EQ(form.edPort->text(), "80");
    for (const TCase& c : cases) {
        form.edIPAddress->setText(c.Address);
        form.edPort->setText(c.Port);
        // The inputs are printed in quotes so that stray spaces are visible in a failure message.
        EXPECT_EQ(form.GetRouterURL(), c.Url) << '"' << c.Address << "\" \"" << c.Port << '"';
    }
}

}  // namespace
