#pragma once

#include "app/player/app.h"
#include "engine/scene/template.h"
#include "engine/ui/ui_view.h"

namespace App {

/// Lets the player choose between the progress on the device and that on the server. The game does not ask yet.
class UserDataConflictResolver : public Component {
public:
    /// With the chosen level and true level.
    using Choice = Callback<int, int>;

    /// For when the server is ahead, and for when it is not. In both, the first button below the root takes the
    /// progress that is ahead and the second takes the other.
    Template<UIPopup> Merge1Popup;
    Template<UIPopup> Merge2Popup;

    void ResolveUserData(int currentDataLevel, int loadedDataLevel, int currentTrueLevel, int loadedDataTrueLevel,
                         const Choice& callback);

private:
    void StayWithCurrentData(const Choice& callback) const;
    void ReplaceData(const Choice& callback) const;

    int _currentLevel = 0;
    int _loadedDataLevel = 0;
    int _currentTrueLevel = 0;
    int _loadedDataTrueLevel = 0;
};

}  // namespace App
