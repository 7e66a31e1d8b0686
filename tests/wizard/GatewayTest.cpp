// Default-gateway discovery through the window: which adapter's gateway wins,
// what the status page shows, and what a failed query leaves behind.
#include "driver/Messages.h"
#include "tests/wizard/FakeUpgrader.h"
#include "tests/wizard/WizardTestSupport.h"

#include <gtest/gtest.h>

using namespace wizardtest;

namespace {

// One table row: the adapters the fake query reports, in order, and the text the address box must
// hold afterwards. Name only labels the row, through PrintTo and the name generator below.
struct TGatewayCase {
    const char* Name;
    TAdapterList Adapters;
    const char* Expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TGatewayCase& c, std::ostream* os) { *os << c.Name; }

// Holds no state of its own; each row builds a fresh window in its test body.
class GatewayChoice : public ::testing::TestWithParam<TGatewayCase> {};

TEST_P(GatewayChoice, FillsTheAddressBox)
{
    auto window = MakeTestWindow(MakeFakeUpgrader, {});
    TfrmMain& form = window->Form();
    // The box starts with text so that rows expecting an empty result prove that GetDefaultGateway
    // clears the box rather than leaving it alone.
    form.edIPAddress->setText("typed by hand");
    // The fake query hands back exactly this list on the next lookup.
    window->Adapters->Adapters = GetParam().Adapters;
    form.GetDefaultGateway();
    EXPECT_EQ(form.edIPAddress->text(), GetParam().Expected);
    // A query that succeeds raises no error box, even when no adapter or no gateway is found.
    EXPECT_TRUE(window->Seams.Errors.empty());
}

const TAdapterList None{};
// Together the rows fix the choice. A later non-empty gateway replaces an earlier one. A type 1
// adapter's gateway beats the others wherever it stands, but only the last type 1 adapter counts.
// Worked case from LastTypeOtherEmptyFallsBackToLast: the second type 1 adapter has an empty
// gateway, so the first one's is not used either, and the result falls back to the last non-empty
// gateway, the third adapter's. All-zero text counts as a gateway.
INSTANTIATE_TEST_SUITE_P(
    Adapters, GatewayChoice,
    ::testing::Values(
        TGatewayCase{"FirstHasGatewaySecondNone", {{6, "192.168.0.1"}, {6, ""}}, "192.168.0.1"},
        TGatewayCase{"LastNonEmptyWins", {{6, "10.0.0.1"}, {6, "192.168.0.1"}}, "192.168.0.1"},
        TGatewayCase{"TypeOtherWinsOverLater", {{1, "10.1.1.1"}, {6, "192.168.0.1"}}, "10.1.1.1"},
        TGatewayCase{"TypeOtherWinsOverEarlier", {{6, "192.168.0.1"}, {1, "10.1.1.1"}, {71, "172.16.0.1"}}, "10.1.1.1"},
        TGatewayCase{
            "LastTypeOtherEmptyFallsBackToLast", {{1, "10.1.1.1"}, {1, ""}, {6, "192.168.0.1"}}, "192.168.0.1"},
        TGatewayCase{"UnknownTypeIsNotPreferred", {{0, "10.9.9.9"}, {6, "192.168.0.1"}}, "192.168.0.1"},
        TGatewayCase{"ZerosCountAsGateway", {{6, "192.168.0.1"}, {6, "0.0.0.0"}}, "0.0.0.0"},
        TGatewayCase{"NoGatewayEmptiesBox", {{24, ""}, {6, ""}}, ""}, TGatewayCase{"NoAdapterEmptiesBox", None, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// Checks the progress steps around the query and that the status page and wait cursor appear only
// while the query runs.
TEST(Gateway, StepsOnceBeforeOncePerAdapterOnceAfterAndRestoresPageAndCursor)
{
    auto window = MakeTestWindow(MakeFakeUpgrader);
    TfrmMain& form = window->Form();
    // Starting on the output page lets the test see that page come back after the query.
    form.pcCards->setCurrentWidget(form.tsOutput);
    // Three adapters give three per-adapter steps. Only the second has a gateway, so it becomes
    // the result.
    window->Adapters->Adapters = {{6, ""}, {6, "10.0.0.1"}, {24, ""}};
    form.StartStatus(Value("reset step"));  // step 1 from here on
    // Read after StartStatus, so the difference below counts only GetDefaultGateway's steps.
    const int before = form.ProgressBar1->value();

    QWidget* pageDuringQuery = nullptr;
    bool busyDuringQuery = false;
    // Wraps the fake query so the callback runs at the moment of the query, before the fake
    // answers. This shows the window's state in the middle of the lookup.
    struct TSpy : TFakeAdapterQuery {
        using TFakeAdapterQuery::TFakeAdapterQuery;
        std::function<void()> OnQuery;
        std::uint32_t Query(TAdapterList& a, int& e) override
        {
            OnQuery();
            return TFakeAdapterQuery::Query(a, e);
        }
    };
    auto spy = std::make_unique<TSpy>(window->Adapters->Adapters);
    // Captures the locals by reference; it runs inside GetDefaultGateway, while they are still
    // alive.
    spy->OnQuery = [&] {
        pageDuringQuery = form.pcCards->currentWidget();
        busyDuringQuery =
            QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
        EXPECT_EQ(form.lblStatus->text(), "Retrieving default gateway...");
    };
    // The unique_ptr moves into the form, so spy is empty from here on.
    form.SetAdapterQuery(std::move(spy));
    form.GetDefaultGateway();

    // One step before the query, one for each of the three adapters, and one after: 1 + 3 + 1 = 5.
    EXPECT_EQ(form.ProgressBar1->value() - before, 1 + 3 + 1);
    EXPECT_EQ(pageDuringQuery, form.tsStatus);
    EXPECT_TRUE(busyDuringQuery);
    EXPECT_EQ(form.pcCards->currentWidget(), form.tsOutput);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(form.edIPAddress->text(), "10.0.0.1");
}

TEST(Gateway, FailedQueryReachesTheErrorBoxAndLeavesBoxPageAndCursor)
{
    auto window = MakeTestWindow(MakeFakeUpgrader);
    TfrmMain& form = window->Form();
    form.WiredChk->setChecked(true);
    form.edIPAddress->setText("10.9.8.7");
    // The query fails with NoData, so no adapter list comes back. The error text names
    // GetAdaptersInfo and that result.
    window->Adapters->Result = IpHlpResult::NoData;
    // Counted from here so that only lookups made by the click are compared.
    const int lookupsBefore = window->Adapters->Calls;
    const auto& fake = FakeOf(form);

    form.btnNext->click();  // gateway lookup, then the express upgrade

    ASSERT_EQ(window->Seams.Errors.size(), 1u);
    EXPECT_EQ(window->Seams.Errors[0],
              "Function GetAdaptersInfo. No adapter information exists for the local computer.");
    // Exactly one lookup: the failure is not retried.
    EXPECT_EQ(window->Adapters->Calls, lookupsBefore + 1);
    // A failed query leaves the hand-typed address in the box.
    EXPECT_EQ(form.edIPAddress->text(), "10.9.8.7");
    // The window does not stay on the status page shown during the query.
    EXPECT_EQ(form.pcCards->currentWidget(), form.tsUpgradeType);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(std::find(fake.Calls.begin(), fake.Calls.end(), "ExpressUpgrade") == fake.Calls.end())
        << "the rest of the Next click is skipped";
}

}  // namespace
