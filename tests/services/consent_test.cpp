/*
 * Covers what the player is asked or shown around consent: the tracking gate, the policy approval,
 * the store review popup and the localised texts. The first three run on the services fixture, and
 * the review tests build their own StoreReviewService over a scripted store. The locale test needs
 * no services, only a Stage whose text files are written beforehand.
 */
#include "app/player/prefs.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_button.h"
#include "platform/sdk/sdk.h"
#include "platform/storage/packaged_files.h"
#include "services/consent/att_initializer.h"
#include "services/consent/policy_service.h"
#include "services/consent/store_review_popup.h"
#include "services/consent/store_review_service.h"
#include "services/locale/locale_manager.h"
#include "services/locale/localizable_text.h"
#include "services_fixture.h"

namespace App {
namespace {

using ConsentTest = ServicesFixture;

TEST_F(ConsentTest, TheGateOpensOnWakingAndTakesItsPopupAway) {
    // Added inactive, so that the component can be given its popup before it wakes. Until
    // SetActive the gate stays closed.
    Node& node = Scenes::Root().AddChild("Gate", false);
    node.AddComponent<ATTInitializer>().Popup = Scenes::Root().AddChild("Popup");
    EXPECT_FALSE(ATTInitializer::Ready());
    node.SetActive(true);
    World.Step();
    EXPECT_TRUE(ATTInitializer::Ready());
    EXPECT_FALSE(Stage::Has("Popup"));
    EXPECT_THAT(ATTLocalizationAsset::Instance().Localization, SizeIs(9));
}

TEST_F(ConsentTest, ApprovalIsReportedOnceEvenIfThePreferenceWasWrittenFirst) {
    Start();
    Preferences::SetInt(Prefs::POLICY_APPROVED, 1);
    // The running service does not go by a preference changed behind its back, so the approval
    // made through it is still news and is reported, but only the first time. The service built at
    // the end reads the stored 1 and counts as approved from the beginning.
    EXPECT_FALSE(Get<PolicyService>().PolicyApproved());
    Get<PolicyService>().SetPolicyApproved();
    Get<PolicyService>().SetPolicyApproved();
    EXPECT_THAT(Recorded("analytics", "Policy Approved"), SizeIs(1));
    EXPECT_TRUE(PolicyService(nullptr).PolicyApproved());
}

class StoreReviewTest : public ServicesFixture {
protected:
    // Both flows return the same Request, so assigning to it scripts them together. Launched
    // collects the review info of each launch and stays empty if the store was never opened.
    struct Store : IStoreReviewSdk {
        std::shared_ptr<const Operation> RequestReviewFlow() override { return Request; }
        std::shared_ptr<const Operation> LaunchReviewFlow(const std::string& reviewInfo) override {
            Launched += reviewInfo;
            return Request;
        }

        std::shared_ptr<Operation> Request = std::make_shared<Operation>(Operation{.IsDone = true, .ReviewInfo = "x"});
        std::string Launched;
    };

    // The members declared below are initialised before this body runs: Shop already exists when
    // it is installed, and the popup is instantiated before the services start. The store is set
    // first so that the start and Service find it.
    StoreReviewTest() {
        Sdk<IStoreReviewSdk>::Set(Shop);
        Start();
        Service.emplace(nullptr, Services->Resolve<IAdService>());
    }

    // Lays out the popup for the template. The buttons and the slider sit under Content, so
    // looking for "Submit" tells whether the content is showing.
    static void Build(Node& root, StoreReviewPopup& popup) {
        popup.Content = root.AddChild("Content");
        popup.SubmitButton = popup.Content->AddChild("Submit").AddComponent<UIButton>();
        popup.CancelButton = popup.Content->AddChild("Cancel").AddComponent<UIButton>();
        popup.StarsSlider = popup.Content->AddChild("Stars").AddComponent<Slider>();
    }

    // Opens the popup, sets the stars and submits. While it is open a second Show must refuse, and
    // the buttons do not appear in the same moment. ASSERT_TRUE ends only this helper and not the
    // calling test.
    void Rate(float stars, Duration after = 300ms) {
        ASSERT_TRUE(StoreReviewPopup::Show(*Service));
        EXPECT_FALSE(StoreReviewPopup::Show(*Service) || Stage::Has("Submit"));
        World.StepFor(after);
        // The slider runs over a fraction, so the stars are divided by the highest number of them.
        Popup.StarsSlider->SetValue(stars / StoreReviewPopup::MAX_STARS);
        Stage::Find("Submit").GetComponent<UIButton>()->Clicked.Raise();
        World.StepFor(300ms);
    }

    static int Rating() { return Preferences::GetInt(StoreReviewService::PREFS_RATING); }

    std::shared_ptr<Store> Shop = std::make_shared<Store>();
    std::optional<StoreReviewService> Service;
    StoreReviewPopup& Popup = Template<StoreReviewPopup>(Build).Instantiate();
};

TEST_F(StoreReviewTest, OnlyFourStarsOrMoreLeadToTheStore) {
    EXPECT_FALSE(Stage::Has("StoreReviewPopup"));
    Rate(3);
    EXPECT_EQ(Rating(), 3);
    EXPECT_EQ(Shop->Launched, "");

    // Part of a star counts as a whole one: 3.2 is stored as 4, which is just enough to open the
    // store.
    Rate(3.2f);
    EXPECT_EQ(Rating(), 4);
    EXPECT_EQ(Shop->Launched, "x");
    // After the visit to the store, coming back to the game must not bring up an interstitial.
    EXPECT_FALSE(Get<IAdService>().Interstitial()->TriggerOnAppUnpaused());
    EXPECT_FALSE(Stage::Has("StoreReviewPopup"));
}

TEST_F(StoreReviewTest, SubmittingDuringTheAnimationLeavesItOpenAndAStoreErrorIsOnlyLogged) {
    *Shop->Request = {};
    // Submitting after 50 ms falls into the opening animation. The request is not done yet, so the
    // popup waits with Cancel still there and Submit gone.
    Rate(5, 50ms);
    EXPECT_TRUE(Stage::Has("Cancel") && !Stage::Has("Submit"));

    *Shop->Request = {.IsDone = true, .ErrorCode = "StoreNotFound"};
    World.StepFor(200ms);
    // The failure ends in one log line, and the launch is never tried.
    EXPECT_EQ(Sandbox::Logged("StoreNotFound"), 1);
    EXPECT_EQ(Shop->Launched, "");
}

TEST(LocaleTest, TextsFollowTheLanguageWithTheirReplacements) {
    PutFile(Sandbox::Folder() / "assets/texts/en.txt", "LEVEL = Level {0}\nWIDTH = 12\n");
    PutFile(Sandbox::Folder() / "assets/texts/de.txt", "LEVEL = Stufe {0}\n");
    PackagedFiles::SetFolder(Sandbox::Folder() / "assets");
    // Created after the files are written and their folder is set, so that the texts are there to
    // be loaded. English comes first in the list and is the language of the checks below.
    Stage stage({.Languages = {{"en"}, {"de"}}});

    EXPECT_EQ(LocaleManager::FormatString("LEVEL", 3), "Level 3");
    // An unknown key comes back as its own text. A text that is no number, like that of LEVEL,
    // gives the default passed in.
    EXPECT_EQ(LocaleManager::GetString("UNKNOWN"), "UNKNOWN");
    EXPECT_EQ(LocaleManager::GetInt("WIDTH", -1), 12);
    EXPECT_EQ(LocaleManager::GetFloat("LEVEL", -1), -1);

    Node& node = Scenes::Root().AddChild("Label");
    const Text& label = node.AddComponent<Text>();
    auto& localizable = node.AddComponent<LocalizableText>();
    // The spaces around the key must be ignored when it is looked up.
    localizable.Value = " LEVEL ";
    stage.Step();
    // With false the replacement is only remembered, and the label keeps "Level {0}" until
    // UpdateAll.
    localizable.Replace("{0}", "7", false);
    EXPECT_EQ(label.GetText(), "Level {0}");
    LocalizableText::UpdateAll();
    EXPECT_EQ(label.GetText(), "Level 7");
    // Changing the language refreshes the label by itself and applies the remembered replacement
    // to the new text.
    Localization::SetLanguage("de");
    EXPECT_EQ(label.GetText(), "Stufe 7");
}

}  // namespace
}  // namespace App
