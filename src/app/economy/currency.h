#pragma once

#include "app/player/app.h"
#include "base/object.h"

namespace App {

class CurrencyService;

enum class CurrencyType { MONEY, ENERGY, FAME };

/// A number that the player owns, kept in the profile. Change it through `CurrencyService`, which tells the screen.
class Currency : public Object {
public:
    explicit Currency(CurrencyService& currencyService) : _currencyService(currencyService) {}

    virtual int GetUserValue() const = 0;
    virtual void SetUserValue(int value) = 0;
    virtual int GetCurrencyMaxValue() const = 0;

    virtual void Set(int value);
    virtual void Add(int value);

    /// Stops at 0; nobody checks here that it could be afforded.
    virtual void Remove(int value);

protected:
    CurrencyService& _currencyService;
};

class MoneyCurrency : public Currency {
public:
    using Currency::Currency;

    int GetUserValue() const override;
    void SetUserValue(int value) override;
    int GetCurrencyMaxValue() const override;
};

}  // namespace App
