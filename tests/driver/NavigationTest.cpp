// The driver's Next and Previous rules, page by page, and the password it
// logs in with, through a fake view as the window hands them in.
#include "driver/utWrx310.h"
#include "tests/driver/FakeUpgraderView.h"
#include "tests/driver/RouterRun.h"

#include <gtest/gtest.h>

namespace drivertest {
namespace {

using P = TUpgraderPage;

struct NavigationCase {
    const char* name;
    P page;
    bool versionShown;   // the Configuration page shows a version
    bool returnPageSet;  // a Check Firmware outcome recorded its return page
    bool nextEnabled;
    bool previousEnabled;
    std::optional<P> previousGoesTo;  // none: Previous leaves the page as it is
    bool navigationHidden;            // Previous hides the Next and Previous panels
};

void PrintTo(const NavigationCase& c, std::ostream* os) { *os << c.name; }

class Navigation : public ::testing::TestWithParam<NavigationCase> {};

TEST_P(Navigation, NextAndPreviousFollowThePage)
{
    const NavigationCase& c = GetParam();
    RouterRunApplication();
    TFakeUpgraderView view;
    TWrx310 driver(view);
    testsupport::UsePrivateRunLock(driver);
    view.HandIn = [&driver](const TShownPage& shown) { driver.SetShownPage(shown); };
    view.ShowPage(c.page);
    // As Check Firmware leaves it: a version read, or only blanks.
    driver.ShowFirmwareVersion(c.versionShown ? QStringLiteral("3.5") : QStringLiteral("  "));
    if (c.returnPageSet)
        view.SetReturnPage(P::Outcome, P::Configuration);
    view.Calls.clear();

    TFakeAction next, previous;
    view.Navigation.NextUpdate(next);
    view.Navigation.PreviousUpdate(previous);
    EXPECT_EQ(next.Enabled, c.nextEnabled);
    EXPECT_EQ(previous.Enabled, c.previousEnabled);

    view.Navigation.PreviousExecute(previous);
    EXPECT_EQ(view.Page, c.previousGoesTo.value_or(c.page));
    EXPECT_EQ(view.Calls.contains(QStringLiteral("HideNavigationButtons")), c.navigationHidden);
    if (c.page == P::Outcome && c.returnPageSet) {
        EXPECT_FALSE(view.ReturnPage(P::Outcome)) << "a return page is used once";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, Navigation,
    ::testing::Values(
        NavigationCase{"upgrade_type", P::UpgradeType, false, false, true, false, std::nullopt, false},
        NavigationCase{"status_disables_both", P::Status, true, true, false, false, std::nullopt, false},
        NavigationCase{"configuration_without_version", P::Configuration, false, false, false, true, P::UpgradeType,
                       true},
        NavigationCase{"configuration_with_version", P::Configuration, true, false, true, true, P::UpgradeType, true},
        NavigationCase{"save_settings", P::SaveSettings, false, false, true, true, P::Configuration, false},
        NavigationCase{"output", P::Output, true, true, false, false, std::nullopt, false},
        NavigationCase{"restore_settings", P::RestoreSettings, false, false, true, false, std::nullopt, false},
        NavigationCase{"outcome_with_return_page", P::Outcome, false, true, false, true, P::Configuration, false},
        NavigationCase{"outcome_without_return_page", P::Outcome, true, false, false, false, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DriverPassword, ConfigurationBoxWinsUnlessBlank)
{
    RouterRunApplication();
    TFakeUpgraderView view;
    TWrx310 driver(view);
    testsupport::UsePrivateRunLock(driver);
    struct Case {
        QString configuration, express;
        std::string used;
    };
    const Case cases[] = {
        {QStringLiteral("config"), QStringLiteral("express"), "config"},
        {QStringLiteral("  "), QStringLiteral(" express "), "express"},
        {QString(), QString(), ""},
        {QString::fromUtf8(" p\xc3\xa4ss "), QString(), "p\xc3\xa4ss"},  // UTF-8 bytes go to the hash
    };
    for (const Case& c : cases) {
        // The boxes hand what they show to the driver, as the window's do.
        driver.SetTypedPasswords({c.configuration, c.express});
        EXPECT_EQ(driver.GetPassword(), c.used);
    }
}

}  // namespace
}  // namespace drivertest
