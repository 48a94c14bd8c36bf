#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "app/player/app.h"
#include "base/log.h"
#include "base/numbers.h"
#include "platform/storage/preferences.h"

namespace App {

/// A reward of one kind that is earned at one moment and paid a little later, once its popup has closed or its flight
/// has landed. What is owed is kept in the preferences from the moment it is earned until it is paid, so that a game
/// that ends in between, closed or killed, pays it at its next start rather than losing it. Several rewards of a kind
/// may be owed at once, and their amounts add up. Main thread only.
template <std::size_t N>
class OwedReward {
public:
    using Amounts = std::array<int, N>;

    /// `keys` are the preference keys of the amounts, which are absent while nothing is owed.
    constexpr OwedReward(std::string_view name, std::array<std::string_view, N> keys) : _name(name), _keys(keys) {}

    /// Where the reward is earned. It is on the disk when this returns, or, in a `PreferencesBatch` of the caller's,
    /// when that ends, together with what the caller wrote in it, such as the price that bought the reward.
    void Owe(const Amounts& amounts) const {
        const PreferencesBatch together;
        for (std::size_t i = 0; i < N; ++i) {
            if (Part(amounts, i) > 0) Preferences::SetInt(_keys[i], SaturatingAdd(Owed(i), Part(amounts, i)));
        }
    }

    /// Pays through `pay(amounts)` and takes the amounts off what is owed; both reach the disk together, at once.
    template <class Payment>
    void Pay(const Amounts& amounts, Payment&& pay) const {
        const PreferencesBatch together;
        pay(amounts);
        for (std::size_t i = 0; i < N; ++i) {
            const int owed = Owed(i);
            const int left = owed - std::min(Part(amounts, i), owed);
            left > 0 ? Preferences::SetInt(_keys[i], left) : Preferences::DeleteKey(_keys[i]);
        }
    }

    /// At a start, before anything new can be earned: pays what an earlier run earned and did not pay.
    template <class Payment>
    void PayLeftOver(Payment&& pay) const {
        const Amounts owed = AllOwed();
        if (std::ranges::all_of(owed, [](int amount) { return amount == 0; })) return;
        Log::Info("Paying the {0} that the last run owed", _name);
        Pay(owed, pay);
    }

private:
    Amounts AllOwed() const {
        Amounts owed{};
        for (std::size_t i = 0; i < N; ++i) owed[i] = Owed(i);
        return owed;
    }

    /// The file can be edited, and a negative amount would be a debt of the player's.
    int Owed(std::size_t i) const { return std::max(Preferences::GetInt(_keys[i]), 0); }
    static int Part(const Amounts& amounts, std::size_t i) { return std::max(amounts[i], 0); }

    std::string_view _name;
    std::array<std::string_view, N> _keys;
};

}  // namespace App
