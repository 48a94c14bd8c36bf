#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "backend/client/serialization/dravo_object.h"

namespace Velmor::Social {

/// The codes of the social networks.
struct SocialNetworkType {
    static constexpr char FACEBOOK[] = "FB";
    static constexpr char NONE[] = "__";

    /// The code in upper case if it is a known one, and `NONE` otherwise.
    static std::string GetCorrectValue(std::string_view code);
};

/// A player's profile on a social network, whichever it is.
class SocialUserProfile {
public:
    /// Unlike `SetNetworkType`, this takes the code as it is.
    SocialUserProfile(std::string id = {}, std::string networkType = SocialNetworkType::NONE)
        : _id(std::move(id)), _networkType(std::move(networkType)) {}
    virtual ~SocialUserProfile() = default;

    /// Both throw if the JSON is not an object or null, or if the gender or a flag does not convert.
    static SocialUserProfile FromJSON(std::string_view json);
    static SocialUserProfile FromObject(const DravoValue& rawData);

    const std::string& Id() const { return _id; }
    void SetId(std::string id) { _id = std::move(id); }

    const std::string& NetworkType() const { return _networkType; }
    void SetNetworkType(std::string_view code) { _networkType = SocialNetworkType::GetCorrectValue(code); }

    std::string CombinedUserID() const { return _networkType + _id; }
    std::string ToString() const { return CombinedUserID(); }
    std::string Name() const { return FirstName.value_or("") + " " + LastName.value_or(""); }

    /// Profiles are equal when they are of the same player.
    bool Equals(std::string_view id, std::string_view networkType) const {
        return _id == id && _networkType == networkType;
    }
    bool operator==(const SocialUserProfile& other) const { return Equals(other._id, other._networkType); }

    /// A plain profile, whatever this one's class.
    SocialUserProfile Clone() const { return *this; }

    virtual DravoObject ToObject(bool full) const;
    virtual std::string ToJSONString(bool full) const { return ToObject(full).ToJSONString(); }

    std::optional<std::string> FirstName;
    std::optional<std::string> LastName;
    std::optional<std::string> PhotoSmallURL;
    std::optional<std::string> PhotoMediumURL;
    std::optional<std::string> Link;
    int Gender = 0;
    bool Online = false;
    bool Invitable = false;

private:
    std::string _id;
    std::string _networkType;
};

/// A profile whose short form leaves the photos out.
class FacebookUserProfile : public SocialUserProfile {
public:
    using SocialUserProfile::SocialUserProfile;

    DravoObject ToObject(bool full) const override;
};

}  // namespace Velmor::Social
