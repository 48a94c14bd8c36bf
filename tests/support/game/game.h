#pragma once

#include <nlohmann/json_fwd.hpp>

#include "app/player/app.h"
#include "framework/container/composition_root.h"
#include "support/engine/stage.h"

namespace App::Testing {

using namespace Velmor::Testing;

/// The whole game on a stage, started on whatever the data folder holds. One process runs one game: for a second start
/// use `Sandbox::Restart`.
class Game : public Stage {
public:
    enum class Player {
        New,        ///< As the data folder has it; the constructor returns at once.
        Returning,  ///< Past the policy and the tutorial; the constructor returns in the lobby.
    };

    explicit Game(Player player = Player::Returning);

    /// Before the start: the operator's "remote_config.json", and the stored value of one of the profile's numbers.
    static void Configure(const nlohmann::json& values);
    static void Store(std::string_view attribute, int value);

    template <class T>
    static T& Service() {
        return *CompositionRoot::Instance->GetContainer().GetOrResolve<T>();
    }

    static int Money();
    static int Energy();

    /// Waits for the privacy popup and accepts it.
    void AcceptPolicy();

    /// Waits until the loader is gone. From there on the random numbers are the same in every run with that `seed`.
    void WaitUntilLoaded(std::uint64_t seed = 1);

    /// Wait for the node to be there, or gone; they throw if it does not happen within `limit`.
    void WaitFor(std::string_view path, Duration limit = 15s);
    void WaitUntilGone(std::string_view path, Duration limit = 15s);

    /// Waits for an advertisement and closes it: after its end, or at once and so without a reward.
    void WatchAd();
    void SkipAd();
};

/// Changes every row of a table.
template <class Table, class Edit>
void EditRows(Table& table, Edit edit) {
    for (auto row : std::vector(table.begin(), table.end())) {
        edit(row);
        table.GetItems().Put(row);
    }
}

}  // namespace App::Testing
