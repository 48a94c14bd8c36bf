/*
 * Watches the data folder's failure flag every frame and opens a notice the first time it is set.
 * The component sits on an outer node that stays active and survives scene loads, while its view
 * shows and hides.
 */
#include "scenes/data_folder_notice.h"

#include "engine/scene/scenes.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_view.h"
#include "platform/storage/data_folder.h"
#include "scenes/kit/kit.h"

namespace App {
namespace {

class DataFolderNotice : public Component {
public:
    Handle<UIView> View;
    Handle<UIButton> OkButton;

private:
    void Awake() override { Scenes::KeepAcrossLoads(GetNode()); }
    // `OkButton` is filled only after the component has been added, so it is wired here.
    void Start() override { OkButton->PointerDown.Add(this, &DataFolderNotice::Close); }

    // A save may fail at any time, so the folder is watched until there is something to say.
    void Update() override {
        if (_said || !DataFolder::CannotWrite()) return;
        // The flag may stay set, and without this the notice would open again after OK.
        _said = true;
        View->Show();
    }

    void Close() { View->Hide(); }

    bool _said = false;
};

}  // namespace

void AddDataFolderNotice(Node& root) {
    Node& node = root.Add(Group().Stretch().Named("DataFolderNotice").Layer(Layers::Notices));
    auto& notice = node.AddComponent<DataFolderNotice>();
    node.Add(Overlay(Sheet(Column({
                         Title("POPUP_NOT_KEPT_TITLE"),
                         Icon("icons/warning", 200),
                         Note("POPUP_NOT_KEPT_NOTE"),
                         Button("BTN_OK").Into(notice.OkButton),
                     })))
                 .Named("NotKept")
                 .Into(notice.View));
}

}  // namespace App
