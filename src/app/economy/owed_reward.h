#pragma once

#include <algorithm>
#include <array>
#include <optional>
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

    /// Pays each part through its own payment, `pays` in the order of the keys, and takes it off what is owed in the
    /// same save; all of it reaches the disk at once. A payment writes what it pays before it tells anyone of it, as
    /// the currencies, boosters and keys do, so one that a listener breaks off leaves owed exactly the parts that it
    /// has not paid.
    template <class... Payments>
    requires(sizeof...(Payments) == N) void Pay(const Amounts& amounts, Payments&&... pays) const {
        const PreferencesBatch together;
        std::size_t i = 0;
        (PayPart(i++, amounts, pays), ...);
    }

    /// At a start, before anything new can be earned: what an earlier run earned and did not pay, for `Pay`. None
    /// when nothing is owed.
    std::optional<Amounts> LeftOver() const {
        const Amounts owed = AllOwed();
        if (std::ranges::all_of(owed, [](int amount) { return amount == 0; })) return std::nullopt;
        Log::Info("Paying the {0} that the last run owed", _name);
        return owed;
    }

private:
    /// The part leaves the record just before its payment writes it, so that by the time a listener can throw, the
    /// part is both paid and off the record, and the parts after it are neither.
    template <class Payment>
    void PayPart(std::size_t i, const Amounts& amounts, Payment& pay) const {
        const int owed = Owed(i);
        const int left = owed - std::min(Part(amounts, i), owed);
        left > 0 ? Preferences::SetInt(_keys[i], left) : Preferences::DeleteKey(_keys[i]);
        pay(amounts[i]);
    }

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
