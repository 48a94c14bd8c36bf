#include "../account/context_fixture.h"
#include "backend/account/auth/credentials.h"
#include "backend/api/dravo_api_service.h"

namespace Velmor::Dravo {
namespace {

constexpr int ME = TestAccounts::FIRST_ID;

class AttributesTest : public ContextFixture {
protected:
    AttributesTest() {
        Accounts.Add({{"money", 150}, {"retired", 1}});
        Credentials{"login-101", "password-101"}.Store("");
        LogIn();
    }

    static std::string Fetch(DravoApiContext& context = Context()) {
        std::string result;
        context.Api()->UserAttr.GetAll([&](const std::string& errorCode, UserAttributes&) { result = errorCode; });
        WaitUntil([&] { return !result.empty(); });
        return result;
    }

    /// The batches that have reached the server after so much more time, each as "key=value ...".
    std::vector<std::string> WritesAfter(Duration time) {
        StepFor(time);
        Settle();
        std::vector<std::string> batches;
        for (const Json& request : Sent("attr.setMulti")) {
            std::string& batch = batches.emplace_back();
            for (const Json& write : request["data"]) {
                EXPECT_EQ(write["action"], "set");
                batch += (batch.empty() ? "" : " ") + write.value("key", "") + "=" + write["val"].dump();
            }
        }
        return batches;
    }

    UserAttributes& Attributes = DravoApi::UserAttr().UserAttributes();
};

TEST_F(AttributesTest, OnlyASuccessfulFetchInitialises) {
    Attributes.money.ValueChanged.Add([](int, int) { ADD_FAILURE() << "a first value is no change"; });
    Server.Answer("attr.getAll", "notInitialized");
    EXPECT_EQ(Fetch(), "notInitialized");
    EXPECT_FALSE(DravoApi::UserAttr().Initialized());

    Server.Answer("attr.getAll", "ok", Json::parse(R"({"data": [{"key": "money", "val": 150},
        {"key": "retired", "val": 1}, {"key": "regTS", "val": 99}, {"key": "energy", "val": "7"}]})"));
    EXPECT_EQ(Fetch(), "ok");
    EXPECT_TRUE(DravoApi::UserAttr().Initialized());
    EXPECT_THAT((std::vector<int>{Attributes.money, Attributes.regTS, Attributes.energy}), ElementsAre(150, 99, 7));
    EXPECT_THAT(WritesAfter(1s), IsEmpty());
}

TEST_F(AttributesTest, ChangesLeaveAsOneDelayedBatchPerType) {
    Fetch();
    Attributes.money.SetValue(10);
    Attributes.noAds.SetValue(true);
    Attributes.facebookBlob.SetValue(nullptr);
    Attributes.famePoints.SetValue(0);
    Attributes.regTS.SetValue(1);
    StepFor(200ms);
    Attributes.energy.SetValue(4);
    Attributes.money.SetValue(30);
    EXPECT_THAT(WritesAfter(50ms), IsEmpty());
    EXPECT_THAT(WritesAfter(100ms), ElementsAre("money=30 energy=4", "noAds=true", "facebookBlob=null"));

    Attributes.energy.SetValue(3);
    EXPECT_THAT(WritesAfter(250ms), SizeIs(3));
    EXPECT_EQ(WritesAfter(100ms).back(), "energy=3");
    EXPECT_EQ(Accounts.Get().Attributes["money"], 30);
}

TEST_F(AttributesTest, CallbacksHearTheBatchReplyOrAtOnceWhenNothingIsSent) {
    Fetch();
    Server.Answer("attr.setMulti", "paramsWrong", {{"key", "energy"}, {"val", 2}});
    std::vector<std::string> heard;
    const auto hear = [&](const char* who) {
        return [&heard, who](const std::string& errorCode, const std::string& key, const DravoValue& value) {
            heard.push_back(Format("{0}: {1} {2} {3}", who, errorCode, key, value.ToString()));
        };
    };

    Attributes.money.SetValue(1, hear("first"));
    Attributes.money.SetValue(2, hear("second"));
    Attributes.money.SetValue(2, hear("same"));
    Attributes.regTS.SetValue(5, hear("read-only"));
    EXPECT_THAT(WritesAfter(1s), SizeIs(1));
    EXPECT_THAT(heard, ElementsAre("same: ok money 2", "read-only: ok regTS 5", "first: paramsWrong energy 2",
                                   "second: paramsWrong energy 2"));
    EXPECT_EQ(Attributes.money.GetValue(), 2);
}

TEST_F(AttributesTest, PushedChangeIsRaisedAndEchoedUnlessReadOnly) {
    Fetch();
    std::vector<std::pair<int, int>> changes;
    const auto record = [&](int old, int value) { changes.emplace_back(old, value); };
    Attributes.money.ValueChanged.Add(record);
    Attributes.regTS.ValueChanged.Add(record);

    Accounts.PushAttribute(ME, "money", 200);
    Accounts.PushAttribute(ME, "regTS", 5);
    Accounts.PushAttribute(ME, "money", "no number");
    Settle();
    EXPECT_THAT(changes, ElementsAre(std::pair(150, 200), std::pair(TestAccounts::REGISTRATION_TIME, 5)));
    EXPECT_THAT(WritesAfter(1s), ElementsAre("money=200"));
}

TEST_F(AttributesTest, EachContextWritesToItsOwnAccount) {
    DravoApiContext& other = *DravoApiContext::GetInstance("other");
    LogIn(other);
    Fetch();
    Fetch(other);

    Attributes.money.SetValue(1);
    other.Api()->UserAttr.UserAttributes().money.SetValue(2);
    WritesAfter(1s);
    Settle(other);
    EXPECT_EQ(Accounts.Get(ME).Attributes["money"], 1);
    EXPECT_EQ(Accounts.Get(other.Auth().UserID()).Attributes["money"], 2);
}

TEST_F(AttributesTest, AreReachedByName) {
    Fetch();
    const Json onServer = Accounts.Get().Attributes;
    for (const auto& [key, value] : onServer.items())
        EXPECT_EQ(Attributes.Find(key) != nullptr, key != "retired") << key;

    EXPECT_TRUE(Attributes.TryGetValue("money").value() == DravoValue(150));
    EXPECT_FALSE(Attributes.TryGetValue("gamesWon").has_value());
    EXPECT_FALSE(Attributes.TrySetValue("gamesWon", 1));
    EXPECT_FALSE(Attributes.TrySetValue("money", "much"));
    EXPECT_TRUE(Attributes.TrySetValue("boosterBlock", "3"));
    EXPECT_THAT(WritesAfter(1s), ElementsAre("boosterBlock=3"));
}

TEST(AttributeEqualityTest, ComparesCollectionsByTheirElements) {
    const auto equal = DravoApiUserAttributeBase::AreEqual;
    EXPECT_TRUE(equal(nullptr, DravoList()));
    EXPECT_TRUE(equal(DravoList{1, DravoList{2, 3}}, DravoList{1, DravoList{2, 3}}));
    EXPECT_FALSE(equal(nullptr, ""));
    EXPECT_FALSE(equal(DravoList{1, 2}, DravoList{1, std::int64_t{2}}));
    EXPECT_FALSE(equal(DravoObject{{"a", 1}}, DravoObject{{"b", 1}}));
}

}  // namespace
}  // namespace Velmor::Dravo
