#pragma once

#include <string>
#include <typeindex>

#include "backend/client/serialization/type_converter.h"
#include "base/signal.h"

namespace Velmor::Dravo::Api {

class AbstractDravoApiService;

/// The client's copy of one value that the server keeps for the player, whatever its type. Main thread only.
class DravoApiUserAttributeBase {
public:
    /// The error code, the key and the value.
    using SetCallback = Callback<const std::string&, const std::string&, const DravoValue&>;

    DravoApiUserAttributeBase(AbstractDravoApiService& service, std::string key)
        : _dravoApi(service), _key(std::move(key)) {}
    DravoApiUserAttributeBase(const DravoApiUserAttributeBase&) = delete;
    DravoApiUserAttributeBase& operator=(const DravoApiUserAttributeBase&) = delete;
    virtual ~DravoApiUserAttributeBase() = default;

    /// Of the same kind and value. Collections are compared by their elements, and an empty one equals null.
    static bool AreEqual(const DravoValue& a, const DravoValue& b);

    const std::string& Key() const { return _key; }
    std::string ToString() const { return GetUntypedValue().ToString(); }

    virtual DravoValue GetUntypedValue() const = 0;

    /// Throws `ConversionError`, and stores nothing, if the value does not convert to the attribute's type.
    virtual void SetValue(const DravoValue& value, SetCallback callback = {}) = 0;

protected:
    /// Tells a callback that the present value stands, with no word to the server.
    void Confirm(const SetCallback& callback) const;
    /// Queues the present value for the server, with the other changes of its type.
    void AddSetRequest(std::type_index valueType, SetCallback callback) const;

private:
    AbstractDravoApiService& _dravoApi;
    std::string _key;
};

/// An attribute that the client never writes to the server.
template <class T>
class DravoApiReadOnlyUserAttribute : public DravoApiUserAttributeBase {
public:
    using DravoApiUserAttributeBase::DravoApiUserAttributeBase;

    const T& GetValue() const { return _value; }
    operator const T&() const { return _value; }

    DravoValue GetUntypedValue() const override { return _value; }

    void SetValue(const DravoValue& value, SetCallback callback = {}) override {
        const T old = std::exchange(_value, TypeConverter::Convert<T>(value));
        const bool changed = std::exchange(_initialized, true) && !AreEqual(old, _value);
        OnSet(changed, old, std::move(callback));
    }

    /// The old value and the new. The first value that the attribute gets is no change.
    Signal<const T&, const T&> ValueChanged;

protected:
    virtual void OnSet(bool changed, const T& old, SetCallback callback) {
        Confirm(callback);
        if (changed) ValueChanged.Raise(old, _value);
    }

private:
    T _value{};
    bool _initialized = false;
};

/// An attribute whose changes go to the server, even those that came from there. Its first value does not.
template <class T>
class DravoApiUserAttribute : public DravoApiReadOnlyUserAttribute<T> {
public:
    using DravoApiReadOnlyUserAttribute<T>::DravoApiReadOnlyUserAttribute;

protected:
    void OnSet(bool changed, const T& old, DravoApiUserAttributeBase::SetCallback callback) override {
        if (!changed) return this->Confirm(callback);
        this->ValueChanged.Raise(old, this->GetValue());
        this->AddSetRequest(typeid(T), std::move(callback));
    }
};

}  // namespace Velmor::Dravo::Api
