#pragma once

#include "app/popups/popup_container.h"
#include "engine/ui/widget.h"

namespace App {

class MainView;
class MenuSwitcherView;
class Shop;
class SupplyView;

inline constexpr float TAB_BAR_HEIGHT = 180;

/// Adds the lobby to the main scene, and lists its views with the scene's container.
void BuildLobby(Node& root, Container& container);

/// The lobby's pages.
void BuildHomePage(Node& page, MainView& view, Container& container);
void BuildDepotPage(Node& page, SupplyView& view);
Widget DepotTopBar(SupplyView& view);
Widget ShopOffer(Handle<Shop>& shop);

/// The choice between the device's progress and the server's, with its two popups.
void AddConflictResolver(Node& root);

std::vector<PopupTemplate> EconomyPopups();
std::vector<PopupTemplate> OptionsPopups();
std::vector<PopupTemplate> ProfilePopups();

}  // namespace App
