/*
 * Checks what the analytics pass on to a tracker, using a recording one that takes effect as soon
 * as it is constructed. The instances outlive the trackers, so the order of setting ids, creating
 * a tracker and marking it initialized decides what is kept and what is lost. The last test
 * reports from a worker thread, which needs the main thread to be pumped.
 */
#include "backend/account/analytics.h"

#include <gmock/gmock.h>

#include "base/worker.h"
#include "support/backend/recording_tracker.h"
#include "support/sandbox.h"

namespace Velmor::Dravo {
namespace {

using namespace Testing;

TEST(DravoAnalytics, KeepsOnlyTheIdsUntilATrackerIsReady) {
    Analytics& analytics = Analytics::GetInstance();
    analytics.SetUserId("1");
    analytics.SetUserId("2");
    analytics.TrackEvent("lost");
    // Constructing the tracker delivers the latest user id alone; the earlier id and the event are
    // gone.
    RecordingTracker tracker;
    EXPECT_THAT(tracker.UserIds, testing::ElementsAre("2"));

    tracker.Initialized = false;
    analytics.SetDebugId("abc");
    analytics.SetUserProperty("lost", 1);
    analytics.TrackEvent("lost");
    // From here reports get through. The debug id set before is still delivered, while the
    // property and the event are not.
    tracker.Initialized = true;
    analytics.PingTime = 1500us;
    analytics.TrackEventValue("kept", 5);
    analytics.TrackErrorCodeNotOk("clan.get", tracker.IgnoredErrorCode, nullptr);

    EXPECT_EQ(tracker.UserProperties.ToJSONString(), R"({"debugID":"abc"})");
    ASSERT_EQ(tracker.Events.size(), 1u);
    // The whole text is compared, so key order and package version count too. The ping of 1500us
    // is reported as 1.5, in milliseconds.
    EXPECT_EQ(tracker.Events[0].ToJSONString(),
              R"({"value":5,"event_type":"kept","dravo_package_version":"5.1.2","ping_time":1.5})");
}

TEST(DravoAnalytics, ANamedContextMarksItsReportsAndSetsNoUser) {
    RecordingTracker tracker;
    Analytics& analytics = Analytics::GetInstance("eu");
    analytics.SetUserId("1");
    analytics.SetDebugId("abc");
    analytics.TrackEvent("event");
    analytics.TrackError("error", nullptr);

    EXPECT_TRUE(tracker.UserIds.empty());
    EXPECT_EQ(tracker.UserProperties["eu debugID"], "abc");
    EXPECT_EQ(tracker.Events.at(0)["darvo_context"], "eu");
    EXPECT_EQ(tracker.Errors.at(0).second["darvo_context"], "eu");
}

TEST(DravoAnalytics, AWorkerWaitsForTheMainThreadAndIsSparedTheTrackersFailure) {
    struct FailingTracker : RecordingTracker {
        void TrackEvent(const std::string& name, const DravoObject&) override { throw std::runtime_error(name); }
    } tracker;

    // Stays at -1 until the worker's call has returned, and is atomic because both threads use it.
    std::atomic<int> loggedOnReturn = -1;
    const Worker worker([&](std::stop_token stop) {
        Analytics::GetInstance().TrackEvent("event", DravoObject(), stop);
        loggedOnReturn = Sandbox::Logged("The tracker failed: Dravo Event");
    });
    // Pumping lets the worker's event reach the tracker. A count of 1 shows that the failure was
    // logged before the worker's call returned.
    ASSERT_TRUE(PumpUntil([&] { return loggedOnReturn >= 0; }));
    EXPECT_EQ(loggedOnReturn, 1);
    EXPECT_NO_THROW(Analytics::GetInstance().TrackEvent("event"));
}

}  // namespace
}  // namespace Velmor::Dravo
