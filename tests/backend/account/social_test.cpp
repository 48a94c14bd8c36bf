#include <gmock/gmock.h>

#include "backend/account/social/facebook_provider.h"
#include "support/sandbox.h"
#include "support/scripted_identity_sdks.h"

namespace Velmor::Social {
namespace {

using namespace Testing;
using testing::ElementsAre;

class SocialProviderTest : public testing::Test {
protected:
    /// What the callbacks heard.
    std::string Init() {
        // Both callbacks append here, so an empty result means that neither was called within the
        // five frames, and a repeated call would show as well.
        std::string heard;
        FacebookProvider::Instance().Init([&] { heard += "done"; }, [&] { heard += "failed"; });
        StepFrames(5);
        return heard;
    }

    FacebookProvider Provider;
};

TEST_F(SocialProviderTest, StandInInitialisesButOffersNoLogin) {
    EXPECT_EQ(Init(), "failed");
    EXPECT_TRUE(Sdk<ISocialSdk>::Get().IsInitialized());
    EXPECT_EQ(Provider.PlayerProfile(), nullptr);
    EXPECT_EQ(Sandbox::Logged("Login failed. Error: Social login is not available"), 1);
}

TEST_F(SocialProviderTest, SignsInAndCompletesOnceForEachSignIn) {
    ScriptedSocial& network = ScriptedSocial::Install();
    network.AppLink = "storeys://invite?from=7";
    EXPECT_EQ(Init(), "done");
    EXPECT_THAT(network.Permissions, ElementsAre("gaming_profile"));
    EXPECT_THAT(network.JsonRequests, ElementsAre("me fields=id,first_name,last_name,picture"));
    // The query is cut off the link.
    EXPECT_EQ(Provider.AppLinkUrl(), "storeys://invite");
    EXPECT_EQ(Provider.PlayerProfile()->Name(), "Ada Mason");
    EXPECT_EQ(Provider.PlayerProfile()->PhotoMediumURL, "http://localhost/api/social-7/picture/?width=100&height=100");
    EXPECT_EQ(SocialProvider::FindCachedProfile("FBsocial-7"), Provider.PlayerProfile());

    // Where both are given, uid wins over id, so the profile becomes FB8. The provider is already
    // signed in, so this refreshes the profile without calling back, and the new profile is not
    // found in the cache.
    network.Profile.Text = R"({"uid": 8, "id": 9, "picture": {"data": {"url": "photo"}}})";
    EXPECT_EQ(Init(), "");
    EXPECT_EQ(Provider.PlayerProfile()->PhotoSmallURL, "photo");
    EXPECT_EQ(Provider.PlayerProfile()->CombinedUserID(), "FB8");
    EXPECT_EQ(SocialProvider::FindCachedProfile("FB8"), nullptr);

    network.LoggedIn = false;
    EXPECT_EQ(Init(), "done");
}

TEST_F(SocialProviderTest, FailedProfileRequestCallsNobodyBack) {
    ScriptedSocial::Install().Profile = {.Error = "offline"};
    EXPECT_EQ(Init(), "");
    EXPECT_FALSE(Provider.Initialized());
}

// The id may also come as networkid and the network as nt or netid. A network that is not known,
// or none at all, gives two underscores in place of the prefix.
TEST(SocialUserProfileTest, ReadsOtherKeyNamesAndItsOwnJson) {
    EXPECT_EQ(SocialUserProfile::FromJSON(R"({"networkid": 5, "nt": "vk"})").CombinedUserID(), "VK5");
    EXPECT_EQ(SocialUserProfile::FromJSON(R"({"id": "a", "networkid": "b", "netid": "xx"})").CombinedUserID(), "__a");
    EXPECT_EQ(SocialUserProfile::FromJSON("null").CombinedUserID(), "__");
    EXPECT_ANY_THROW(SocialUserProfile::FromJSON(R"({"gender": "x"})"));

    FacebookUserProfile profile("7", "FB");
    profile.FirstName = "A";
    profile.PhotoSmallURL = "s";
    profile.Gender = 2;
    profile.Online = true;
    // The short form writes an unset name as null; reading that back gives an empty string, as the
    // long form below shows.
    EXPECT_EQ(profile.ToJSONString(false), R"({"id":"7","networktype":"FB","first_name":"A","last_name":null})");
    EXPECT_EQ(SocialUserProfile::FromJSON(profile.ToJSONString(true)).ToJSONString(true),
              R"({"id":"7","networktype":"FB","first_name":"A","last_name":"","photo_small":"s","photo_medium":"",)"
              R"("link":"","gender":2,"online":true,"invitable":false})");
}

}  // namespace
}  // namespace Velmor::Social
