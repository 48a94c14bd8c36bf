#pragma once

#include <stdexcept>
#include <string>
#include <typeindex>

#include "base/type_name.h"

namespace VelmorContainer {

/// A mistake in the registrations. Nothing is meant to catch it.
class ContainerError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// A type as a value: what a service is asked for by. Made by `TypeOf<T>()`.
class TypeKey {
public:
    /// A run-time type, of which no bases and no derived classes are known.
    explicit TypeKey(const std::type_info& type) : _type(&type) {}

    template <class T>
    explicit TypeKey(std::type_identity<T>) : _type(&typeid(T)), _throw(Throw<T>), _catches(Catches<T>) {}

    std::type_index Index() const { return *_type; }
    std::string Name() const { return Velmor::TypeName(*_type); }
    std::string ShortName() const { return Velmor::ShortTypeName(*_type); }

    bool operator==(const TypeKey& other) const { return *_type == *other._type; }

    /// Whether `other` is this type or derives from it.
    bool IsAssignableFrom(const TypeKey& other) const {
        return *this == other || (_catches && other._throw && _catches(other._throw));
    }

private:
    // With no object to cast, throwing a pointer is the one way to ask at run time what a class derives from.
    template <class T>
    static void Throw() {
        throw static_cast<T*>(nullptr);
    }

    template <class T>
    static bool Catches(void (*thrower)()) {
        try {
            thrower();
        } catch (T*) {
            return true;
        } catch (...) {
        }
        return false;
    }

    const std::type_info* _type;
    void (*_throw)() = nullptr;
    bool (*_catches)(void (*)()) = nullptr;
};

template <class T>
TypeKey TypeOf() {
    return TypeKey(std::type_identity<T>());
}

}  // namespace VelmorContainer
