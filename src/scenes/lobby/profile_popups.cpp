/*
 * Builds the profile popup, the policy popup and the two popups that settle a conflict between
 * saved and local progress. The first two are returned as templates that fill their views' handles
 * when run. The conflict popups go straight to a resolver component on a node of its own, and they
 * store no handles for their buttons.
 */
#include "app/player/app_config.h"
#include "app/player/avatars_collection.h"
#include "app/player/user_data_conflict_resolver.h"
#include "app/profile/policy_popup.h"
#include "app/profile/profile_popup.h"
#include "base/format.h"
#include "scenes/kit/kit.h"
#include "scenes/lobby/lobby_scene.h"
#include "services/ads/iad_service.h"
#include "services/analytics/analytics_service.h"
#include "services/consent/policy_service.h"

namespace App {
namespace {

constexpr int AVATARS_IN_A_ROW = 4;
constexpr std::size_t LONGEST_NAME = 24;

Widget AvatarChoice(int id) {
    return Pile({Icon(AvatarsCollection::GetAvatar(id), 156)})
        .Size(176)
        .Named(Format("Avatar{0}", id))
        .With<UIToggle>([](UIToggle& choice) {
            // The picture is 156 wide in a cell of 176, so 10 units of the plate show on each side
            // of it.
            choice.GetNode().Add(Plate(Theme::Amber, ROUND).Stretch().Into(choice.OnLook)).SetSiblingIndex(0);
        });
}

Widget AvatarGrid(ProfilePopupView& view) {
    std::vector<Widget> rows;
    for (int id = 1; id <= AvatarsCollection::GetAvatarsCount(); ++id) {
        // Ids start at 1, so with four in a row the ids 1, 5 and 9 open new rows, and six avatars
        // give rows of four and two. Id 1 has to open a row, or rows.back() below would read an
        // empty list; the constant must therefore stay above 1.
        if (id % AVATARS_IN_A_ROW == 1) rows.push_back(Row({}).Gap(12));
        // Holding returns the extended widget, so the result is stored back in the row.
        rows.back() = rows.back().Holding({AvatarChoice(id).Into(view.Avatars)});
    }
    return Well(Column(std::move(rows)).Gap(12)).With<ToggleGroup>();
}

void BuildProfile(Node& root, ProfilePopupView& view) {
    const Widget name =
        InputField("POPUP_PROFILE_NAME").With<TextField>([](TextField& field) { field.CharacterLimit = LONGEST_NAME; });
    // The large picture starts inactive, which leaves the grid as the choice shown at first.
    Dialog(Column({
               Title("POPUP_PROFILE_TITLE"),
               name.Named("Name").Into(view.NameInputField),
               AvatarGrid(view).Into(view.AvatarsGroup),
               Well(Icon("avatars/default", 320).Into(view.FacebookAvatarImage))
                   .Across(Align::Center)
                   .Inactive()
                   .Into(view.FacebookAvatar),
               Button("glyphs/social", "POPUP_PROFILE_SOCIAL", Theme::Quiet).Into(view.FacebookButton),
           }),
           CloseCross().Into(view.CloseButton))
        .ApplyTo(root);
}

void BuildPolicy(Node& root, PolicyPopupView& view) {
    // The loader stays up until the policy is accepted, so this popup lies over it.
    Dialog(Column({
               Title("POPUP_POLICY_TITLE"),
               Art("screens/policy"),
               Note("POPUP_POLICY_NOTE"),
               Button("BTN_TERMS", Theme::Quiet.Small()).Into(view.ButtonTerms),
               Button("BTN_ACCEPT", Theme::Confirm).Into(view.ButtonApprove),
           }))
        .Layer(Layers::Loader + 1)
        .ApplyTo(root);
}

// The lambda copies the three pointers, not the texts, so callers must pass strings that outlive
// the template, as literals do.
Template<UIPopup> ConflictPopup(const char* note, const char* furtherTerm, const char* otherTerm) {
    return [=](Node& root, UIPopup&) {
        Dialog(Column({
                   Title("POPUP_CONFLICT_TITLE"),
                   Art("screens/offline"),
                   Note(note),
                   Button(furtherTerm, Theme::Confirm),
                   Button(otherTerm, Theme::Quiet),
               }))
            .ApplyTo(root);
    };
}

}  // namespace

void AddConflictResolver(Node& root) {
    auto& resolver = root.AddChild("ConflictResolver").AddComponent<UserDataConflictResolver>();
    // Both popups offer the same two choices. The confirming style goes to loading when the server
    // is ahead and to keeping when the device is.
    resolver.Merge1Popup = ConflictPopup("POPUP_CONFLICT_SERVER_AHEAD", "BTN_LOAD_SAVED", "BTN_KEEP_LOCAL");
    resolver.Merge2Popup = ConflictPopup("POPUP_CONFLICT_LOCAL_AHEAD", "BTN_KEEP_LOCAL", "BTN_LOAD_SAVED");
}

std::vector<PopupTemplate> ProfilePopups() {
    return {BuildProfile, BuildPolicy};
}

}  // namespace App
