/*
 * Shows one of two popups, depending on which progress is ahead, and reports the pair of levels
 * behind the pressed button to the callback. It moves no data itself, so applying the choice is up
 * to the callback.
 */
#include "app/player/user_data_conflict_resolver.h"

#include "base/log.h"
#include "engine/ui/ui_button.h"

namespace App {

void UserDataConflictResolver::ResolveUserData(int currentDataLevel, int loadedDataLevel, int currentTrueLevel,
                                               int loadedDataTrueLevel, const Choice& callback) {
    _currentLevel = currentDataLevel;
    _loadedDataLevel = loadedDataLevel;
    _currentTrueLevel = currentTrueLevel;
    _loadedDataTrueLevel = loadedDataTrueLevel;

    // Equal levels count as the server not being ahead.
    const bool serverIsAhead = currentDataLevel < loadedDataLevel;
    const Handle<UIPopup> popup = (serverIsAhead ? Merge1Popup : Merge2Popup).Instantiate();
    const std::vector<UIButton*> buttons = popup->GetNode().FindAllBelow<UIButton>();

    const auto offer = [&](UIButton* button, bool takesServer) {
        // Captured by value, because the click comes after this function has returned.
        button->Clicked.Add(this, [this, popup, callback, takesServer] {
            popup->Hide();
            takesServer ? ReplaceData(callback) : StayWithCurrentData(callback);
        });
    };
    // With 5 on the device and 8 on the server, the first button takes 8; with the two swapped, it
    // keeps the device's 8.
    offer(buttons.at(0), serverIsAhead);
    offer(buttons.at(1), !serverIsAhead);
    popup->Show();
}

void UserDataConflictResolver::StayWithCurrentData(const Choice& callback) const {
    Log::Info("STAY WITH LOCAL DATA");
    callback(_currentLevel, _currentTrueLevel);
}

void UserDataConflictResolver::ReplaceData(const Choice& callback) const {
    Log::Info("SWITCH TO SERVER DATA");
    callback(_loadedDataLevel, _loadedDataTrueLevel);
}

}  // namespace App
