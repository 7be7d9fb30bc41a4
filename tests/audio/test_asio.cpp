/*
 * Checks opening and closing an ASIO driver's settings window against a scripted host that records
 * the calls it gets as text. The fixture installs the host before a test and removes it after, so
 * a test compares the recorded order: driver list, load, init, panel, then a release on close. A
 * parameterised suite makes one step fail and expects a reason in words and no driver left loaded.
 * The last test installs no scripted host.
 */
#include "audio/asio_host.h"
#include "test_engine_fakes.h"

#include <gtest/gtest.h>

using namespace zv::audio;
using zv::test::FakeAsioHost;
using Calls = std::vector<std::string>;

namespace {

class AsioPanel : public ::testing::Test {
protected:
    void SetUp() override { setAsioHost(&host); }
    // The host is a member of the fixture, so it must be uninstalled before the fixture goes;
    // otherwise a pointer to a destroyed object would stay behind.
    void TearDown() override { setAsioHost(nullptr); }
    FakeAsioHost host;
};

} // namespace

TEST_F(AsioPanel, OpensTheSettingsWindowAndKeepsTheDriverUntilReleased)
{
    // Preset so that a string left alone differs from one set to empty: success must not write to
    // it.
    std::string error = "untouched";
    ASSERT_TRUE(openAsioControlPanel("Interface A", 42, &error));
    EXPECT_EQ(error, "untouched");
    EXPECT_EQ(host.calls, (Calls{"createDriverList", "loadDriver Interface A", "init 42", "controlPanel"}));

    host.calls.clear();
    closeAsioPanelDriver();
    closeAsioPanelDriver(); // the second time nothing is loaded
    EXPECT_EQ(host.calls, (Calls{"exit"}));
}

TEST_F(AsioPanel, DriverListIsCreatedOnce)
{
    ensureAsioDrivers();
    ensureAsioDrivers();
    // Opening asks for the driver list as well, so three requests in a row must still give a
    // single createDriverList.
    openAsioControlPanel("Interface A", 1, nullptr);
    EXPECT_EQ(host.calls, (Calls{"createDriverList", "loadDriver Interface A", "init 1", "controlPanel"}));
}

TEST_F(AsioPanel, SecondOpenReleasesTheFirstDriver)
{
    host.drivers = {"Interface A", "Interface B"};
    ASSERT_TRUE(openAsioControlPanel("Interface A", 1, nullptr));
    host.calls.clear();
    ASSERT_TRUE(openAsioControlPanel("Interface B", 1, nullptr));
    // The old driver is released before the new one is loaded. The driver list is not created
    // again, since the first open already did that.
    EXPECT_EQ(host.calls, (Calls{"exit", "loadDriver Interface B", "init 1", "controlPanel"}));
}

TEST_F(AsioPanel, CloseWithNothingLoadedDoesNothing)
{
    closeAsioPanelDriver();
    EXPECT_TRUE(host.calls.empty());
}

// One way for opening to fail: what the host is told to answer, then the text and the calls
// expected from it.
struct FailureCase {
    const char* name;
    const char* driver;
    int initResult;
    const char* initMessage;
    int panelResult;
    const char* error;
    Calls tail; // calls after createDriverList
};

class AsioPanelFailure : public AsioPanel, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AsioPanelFailure, ReportsWhyAndLeavesNothingLoaded)
{
    const FailureCase& c = GetParam();
    host.initResult = c.initResult;
    host.initMessage = c.initMessage;
    host.panelResult = c.panelResult;
    std::string error;
    EXPECT_FALSE(openAsioControlPanel(c.driver, 3, &error));
    EXPECT_EQ(error, c.error);
    Calls expected{"createDriverList"};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(host.calls, expected);

    // Nothing stays loaded: releasing calls nothing more.
    host.calls.clear();
    closeAsioPanelDriver();
    EXPECT_TRUE(host.calls.empty());
    // And a null error text is allowed.
    EXPECT_FALSE(openAsioControlPanel(c.driver, 3, nullptr));
}

// A failed load is undone with removeCurrentDriver, a failure after the load with exit. The
// driver's own text wins when it gives one: InitWithText reports "No clock source", while
// InitSilent falls back to the fixed sentence.
INSTANTIATE_TEST_SUITE_P(
    Cases, AsioPanelFailure,
    ::testing::Values(
        FailureCase{"NotInstalled", "Missing", kAsioOk, "", kAsioOk, "The driver could not be loaded.",
                    {"loadDriver Missing", "removeCurrentDriver"}},
        FailureCase{"InitSilent", "Interface A", -1000, "", kAsioOk, "The driver could not be started.",
                    {"loadDriver Interface A", "init 3", "exit"}},
        FailureCase{"InitWithText", "Interface A", -997, "No clock source", kAsioOk, "No clock source",
                    {"loadDriver Interface A", "init 3", "exit"}},
        FailureCase{"NoPanel", "Interface A", kAsioOk, "", -998, "The driver has no settings window.",
                    {"loadDriver Interface A", "init 3", "controlPanel", "exit"}}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// Without the fixture the call meets whatever is in place by default. It must fail as a driver
// that cannot be loaded, and closing afterwards must be harmless.
TEST(AsioPlatform, NoDriverExistsHere)
{
    std::string error;
    EXPECT_FALSE(openAsioControlPanel("Any driver", 0, &error));
    EXPECT_EQ(error, "The driver could not be loaded.");
    closeAsioPanelDriver();
}
