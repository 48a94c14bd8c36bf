/*
 * Converts social profiles from and to JSON objects. Reading accepts several spellings of the id
 * and network keys, while writing uses one of each, which reading accepts again. Text that is
 * absent stays unset, apart from the id and the network, which get defaults.
 */
#include "backend/account/social/social_user_profile.h"

#include "backend/client/serialization/type_converter.h"
#include "base/text.h"

namespace Velmor::Social {
namespace {

/// The text under the first of the keys that is there.
std::optional<std::string> FindText(const DravoObject& data, std::initializer_list<std::string_view> keys) {
    for (const std::string_view key : keys) {
        // Presence decides and not content: an empty "id" wins over a filled "networkid".
        if (data.Contains(key)) return data.SafeGetString(key);
    }
    return std::nullopt;
}

}  // namespace

std::string SocialNetworkType::GetCorrectValue(std::string_view code) {
    const std::string upper = ToUpper(code);
    // "fb" gives "FB", and an empty or unknown code gives "__".
    return upper == FACEBOOK || upper == "VK" || upper == "MM" || upper == "OD" ? upper : NONE;
}

SocialUserProfile SocialUserProfile::FromJSON(std::string_view json) {
    return FromObject(DravoObject::FromJSONString(json));
}

SocialUserProfile SocialUserProfile::FromObject(const DravoValue& rawData) {
    // A null value reads as an empty object, and so gives a profile with no id and the network
    // `NONE`.
    const DravoObject& data = OrEmpty(rawData.AsObject());
    SocialUserProfile profile(FindText(data, {"id", "networkid"}).value_or(""));
    profile.SetNetworkType(FindText(data, {"network_type", "networktype", "nt", "netid"}).value_or(""));
    profile.FirstName = FindText(data, {"first_name"});
    profile.LastName = FindText(data, {"last_name"});
    profile.PhotoSmallURL = FindText(data, {"photo_small"});
    profile.PhotoMediumURL = FindText(data, {"photo_medium"});
    profile.Link = FindText(data, {"link"});
    profile.Gender = TypeConverter::Convert<int>(data["gender"]);
    profile.Online = TypeConverter::Convert<bool>(data["online"]);
    profile.Invitable = TypeConverter::Convert<bool>(data["invitable"]);
    return profile;
}

DravoObject SocialUserProfile::ToObject(bool full) const {
    DravoObject object{{"id", _id},
                       {"networktype", _networkType},
                       {"first_name", FirstName},
                       {"last_name", LastName},
                       {"photo_small", PhotoSmallURL},
                       {"photo_medium", PhotoMediumURL}};
    if (full) {
        object.Set("link", Link);
        object.Set("gender", Gender);
        object.Set("online", Online);
        object.Set("invitable", Invitable);
    }
    return object;
}

DravoObject FacebookUserProfile::ToObject(bool full) const {
    DravoObject object = SocialUserProfile::ToObject(full);
    // Only the short form drops the photos. `Clone` returns the base class, so the short form of a
    // clone has them again.
    if (!full) {
        object.Remove("photo_small");
        object.Remove("photo_medium");
    }
    return object;
}

}  // namespace Velmor::Social
