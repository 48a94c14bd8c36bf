/*
 * Sets the stored preferences, starts the stage on them, and gives tests waits that step the game
 * until something holds and throw if it does not. A returning player's constructor also runs
 * WaitUntilLoaded; for a new one the test goes through AcceptPolicy and WaitUntilLoaded itself.
 */
#include "support/game/game.h"

#include <nlohmann/json.hpp>

#include "app/player/prefs.h"
#include "app/player/user_data.h"
#include "base/random.h"
#include "framework/persistent/persistent_values_service.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/preferences.h"
#include "scenes/game_setup.h"
#include "services/ads/iad_service.h"

namespace App::Testing {
namespace {

// Called for the argument of the Stage constructor, so the preferences are written before the
// stage exists. A language that is already stored is kept, and a new player's other values are
// left alone.
GameSetup Prepare(Game::Player player) {
    if (!Preferences::HasKey("Language")) Preferences::SetString("Language", "en");
    if (player == Game::Player::Returning) {
        Preferences::SetInt(Prefs::POLICY_APPROVED, 1);
        Preferences::SetInt(Prefs::IS_TUTORIAL, 0);
    }
    return StoreysSetup();
}

void Require(bool happened, std::string_view what, std::string_view path) {
    // The path comes first in the message: a loader that stays gives "Loader never went".
    if (!happened) throw std::runtime_error(Format("{0} {1}", path, what));
}

}  // namespace

Game::Game(Player player) : Stage(Prepare(player)) {
    if (player == Player::Returning) WaitUntilLoaded();
}

void Game::Configure(const nlohmann::json& values) {
    PutFile(DataFolder::Path() / "remote_config.json", values.dump());
}

void Game::Store(std::string_view attribute, int value) {
    Preferences::SetInt(Format("{0}{1}", PersistentValuesService::PREFS_KEY_PREFIX, attribute), value);
}

int Game::Money() {
    return UserData::Instance().Money.GetValue();
}

int Game::Energy() {
    return UserData::Instance().Energy.GetValue();
}

void Game::AcceptPolicy() {
    Require(RunUntil([] { return Has("PolicyPopupView"); }), "never came", "The privacy popup");
    Press("PolicyPopupView/BTN_ACCEPT");
}

void Game::WaitUntilLoaded(std::uint64_t seed) {
    // The tables are read by workers, so the number of frames until here differs from run to run.
    Require(RunUntil([] { return Scenes::CurrentIndex() == 1; }), "never came", "The main scene");
    WaitUntilGone("Loader");
    // The advertising SDK starts a little later.
    std::ignore = StepUntil([] { return Service<IAdService>().Rewarded()->IsReady(); }, 2s);
    // Seeding comes last, so that whatever was drawn during a load of varying length does not
    // shift later draws. Advertisements that are not ready after the two seconds are no error,
    // since that wait's result is dropped.
    Random::Seed(seed);
}

void Game::WaitFor(std::string_view path, Duration limit) {
    Require(StepUntil([path] { return Has(path); }, limit), "never came", path);
}

void Game::WaitUntilGone(std::string_view path, Duration limit) {
    Require(StepUntil([path] { return !Has(path); }, limit), "never went", path);
}

void Game::WatchAd() {
    WaitFor("Advertisement");
    // Lets the advertisement reach its end, so that the close in SkipAd counts as watched.
    StepFor(3200ms);
    SkipAd();
}

void Game::SkipAd() {
    Press("Advertisement/Close");
    WaitUntilGone("Advertisement");
    // An unrewarded close is reported half a second later.
    StepFor(700ms);
}

}  // namespace App::Testing
