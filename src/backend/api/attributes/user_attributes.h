#pragma once

#include "backend/api/attributes/dravo_api_user_attributes.h"

namespace Velmor::Dravo::Api {

/// The game's attributes, each named like its key on the server and like the player's value that mirrors it.
class UserAttributes : public DravoApiUserAttributes {
public:
    using IntAttribute = DravoApiUserAttribute<int>;
    using BoolAttribute = DravoApiUserAttribute<bool>;
    using TextAttribute = DravoApiUserAttribute<std::optional<std::string>>;
    using ReadOnlyIntAttribute = DravoApiReadOnlyUserAttribute<int>;

    using DravoApiUserAttributes::DravoApiUserAttributes;

    /// The player's social profile, as JSON.
    TextAttribute& facebookBlob = RegisterAttribute<TextAttribute>("facebookBlob");
    IntAttribute& avatarID = RegisterAttribute<IntAttribute>("avatarID");
    BoolAttribute& noAds = RegisterAttribute<BoolAttribute>("noAds");
    IntAttribute& numPayments = RegisterAttribute<IntAttribute>("numPayments");
    /// When the account was registered, in Unix seconds.
    ReadOnlyIntAttribute& regTS = RegisterAttribute<ReadOnlyIntAttribute>("regTS");
    IntAttribute& money = RegisterAttribute<IntAttribute>("money");
    IntAttribute& boosterBlock = RegisterAttribute<IntAttribute>("boosterBlock");
    IntAttribute& boosterRotate = RegisterAttribute<IntAttribute>("boosterRotate");
    IntAttribute& boosterDelete = RegisterAttribute<IntAttribute>("boosterDelete");
    IntAttribute& famePoints = RegisterAttribute<IntAttribute>("famePoints");
    IntAttribute& energy = RegisterAttribute<IntAttribute>("energy");
    IntAttribute& energyRefreshTS = RegisterAttribute<IntAttribute>("energyRefreshTS");
};

}  // namespace Velmor::Dravo::Api
