/*
 * Keeps one profile in memory and copies changes of name and avatar to the preferences, to the
 * server when its module is there, and then to listeners. Instance creates and loads it on first
 * use: stored values win, and gaps are filled from the account name or at random. The social
 * profile is parsed from its JSON only when that text changes, and LoadAvatar uses it to replace
 * the built-in picture with a photo.
 */
#include "app/player/user_data.h"

#include <algorithm>
#include <mutex>

#include "app/player/app_events.h"
#include "app/player/avatars_collection.h"
#include "app/player/default_user_names.h"
#include "backend/account/auth/auth_subsystem.h"
#include "backend/account/social/social_user_profile.h"
#include "backend/api/dravo_api_context.h"
#include "backend/api/dravo_api_service.h"
#include "backend/client/simple_image_loader.h"
#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "engine/ui/graphic.h"
#include "framework/events/event_dispatcher.h"
#include "platform/storage/preferences.h"

namespace App {
namespace {

// Guards the pointer below, not the profile's fields.
std::mutex instanceLock;
std::unique_ptr<UserData> instance;

/// None before the back-end context is made, and after it has gone.
Dravo::Api::DravoApiModuleAction* ActionModule() {
    const auto* context = Dravo::Api::DravoApiContext::GetInstance({}, false);
    return context && context->Api() ? &context->Api()->Action : nullptr;
}

std::string AccountName() {
    const auto* context = Dravo::DravoContext::GetInstance({}, false);
    return context ? context->Auth().UserName().value_or("") : "";
}

/// In any script.
bool IsBlank(std::string_view text) {
    // Compared as whole code points, since the wider spaces take several bytes in UTF-8. An empty
    // name counts as blank too.
    constexpr std::u32string_view WHITE_SPACE =
        U"\t\n\v\f\r \u0085\u00a0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200a\u2028\u2029"
        U"\u202f\u205f\u3000";
    return DecodeUtf8(text).find_first_not_of(WHITE_SPACE) == std::u32string::npos;
}

std::shared_ptr<const Social::SocialUserProfile> ParseProfile(std::string_view blob) {
    if (blob.empty()) return nullptr;
    try {
        return std::make_shared<Social::SocialUserProfile>(Social::SocialUserProfile::FromJSON(blob));
    } catch (const std::exception&) {
        // The failure's own text might quote the profile.
        Log::Warning("The stored social profile cannot be read");
        return nullptr;
    }
}

}  // namespace

UserData& UserData::Instance() {
    std::unique_lock lock(instanceLock);
    if (instance) return *instance;

    // Stored before it is loaded, so a call made from within Load gets this same, partly filled
    // object. Keeping the lock would deadlock there, as the mutex is not recursive.
    instance.reset(new UserData());
    UserData& profile = *instance;
    // Loading raises events, whose listeners may well ask for the profile.
    lock.unlock();
    profile.Load();
    return profile;
}

// References obtained from Instance dangle after this; the next call to Instance loads a new
// profile.
void UserData::DestroyInstance() {
    const std::scoped_lock lock(instanceLock);
    instance.reset();
}

void UserData::Load() {
    _userName = Preferences::GetString(PREFS_USER_NAME, AccountName());
    if (_userName.empty()) SetUserName(std::string(DefaultUserNames::GetRandomName()));

    _avatarID = Preferences::GetInt(PREFS_AVATAR_ID);
    // Ids start at 1, so 0 means that none was stored.
    if (_avatarID == 0) SetAvatarID(Random::Range(1, AvatarsCollection::GetAvatarsCount() + 1), false);

    Refresh();
}

void UserData::Refresh() {
    FacebookBlob.RefreshValue();
    for (PersistentInt* value : {&BoosterBlock, &BoosterRotate, &BoosterDelete, &FamePoints, &Money, &Energy,
                                 &EnergyRefreshTS, &GamesStarted, &GamesWins, &GamesLose, &NumPayments}) {
        value->RefreshValue();
    }
    // Called for its side effect: it parses the refreshed JSON now.
    FacebookUserProfile();
}

void UserData::SetUserName(std::string name, bool notify) {
    if (IsBlank(name) || name == _userName) return;
    _userName = std::move(name);
    Preferences::SetString(PREFS_USER_NAME, _userName);
    if (auto* action = ActionModule()) action->UserSetName(_userName);
    if (notify) EventDispatcher::Dispatch(UserDataNameUpdatedEvent{_userName});
}

void UserData::SetAvatarID(int avatarID, bool notify) {
    // Stores the new id and compares the old one in a single step, so an unchanged id keeps the
    // sprite and sends nothing.
    if (std::exchange(_avatarID, avatarID) == avatarID) return;
    // An empty sprite makes the next LoadAvatar start over instead of showing the previous avatar.
    _avatarSprite = {};
    Preferences::SetInt(PREFS_AVATAR_ID, avatarID);
    if (auto* action = ActionModule()) action->UserSetAvatar(avatarID);
    if (notify) EventDispatcher::Dispatch(UserDataAvatarIdUpdatedEvent{avatarID});
}

std::shared_ptr<const Social::SocialUserProfile> UserData::FacebookUserProfile() {
    // Text that fails to parse is remembered as well, so the warning comes once for each change
    // and not on every call.
    if (std::string blob = FacebookBlob.GetValue().value_or(""); blob != _parsedBlob) {
        _facebookUserProfile = ParseProfile(blob);
        _parsedBlob = std::move(blob);
    }
    return _facebookUserProfile;
}

void UserData::LoadAvatar(Handle<Image> image) {
    const auto profile = FacebookUserProfile();
    // A cached built-in sprite is not enough once there is a social profile: the photo is then
    // requested again.
    if (_avatarSprite && (!profile || _isFBAvatar)) return ShowAvatar(_avatarSprite, _isFBAvatar, image);

    // The built-in one comes first, since the loader may have the photo at hand and answer at once.
    if (Sprite builtIn = AvatarsCollection::GetAvatar(_avatarID)) ShowAvatar(std::move(builtIn), false, image);
    if (!profile) return;

    const auto onLoaded = [this, image](const Utils::WebSpritePtr& photo) {
        if (auto picture = std::dynamic_pointer_cast<const Picture>(photo->Texture->Picture))
            ShowAvatar(Sprite(std::move(picture)), true, image);
    };
    Utils::SimpleImageLoader::LoadSprite(profile->PhotoSmallURL.value_or(""), {this, onLoaded}, false);
}

void UserData::ShowAvatar(Sprite sprite, bool isPhoto, const Handle<Image>& image) {
    _avatarSprite = std::move(sprite);
    _isFBAvatar = isPhoto;
    // The sprite is cached even when the image is gone by the time the photo arrives.
    if (image) image->SetSprite(_avatarSprite);
}

}  // namespace App
