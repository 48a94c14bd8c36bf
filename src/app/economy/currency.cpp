/*
 * Reduces every change of an amount to the virtual `Set`, so an override of that also sees
 * additions and removals.
 */
#include "app/economy/currency.h"

#include <algorithm>

#include "app/player/user_data.h"
#include "base/log.h"
#include "base/numbers.h"

namespace App {

void Currency::Set(int value) {
    SetUserValue(value);
}

void Currency::Add(int value) {
    Set(SaturatingAdd(GetUserValue(), value));
}

void Currency::Remove(int value) {
    // Subtracts in 64 bits so that the difference can't overflow: 5 less 8 gives -3, stored as 0.
    Set(std::max(ClampToInt(std::int64_t{GetUserValue()} - value), 0));
}

int MoneyCurrency::GetUserValue() const {
    return UserData::Instance().Money.GetValue();
}

void MoneyCurrency::SetUserValue(int value) {
    UserData::Instance().Money.SetValue(value);
}

int MoneyCurrency::GetCurrencyMaxValue() const {
    Log::Error("MoneyCurrency doesn't have max value");
    return -1;
}

}  // namespace App
