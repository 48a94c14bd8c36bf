#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Velmor::Framework::Persistent {

/// A player value that lives in three places under one name: the preferences, which are the local truth, the back
/// end's user attribute, and analytics. A refresh settles a difference with the server by the value's conflict rule;
/// until one has seen the server's value, changes stay on the device.
template <class T>
class PersistentValue {
public:
    using ResolutionFunc = std::function<T(T local, T server)>;

    PersistentValue(const PersistentValue&) = delete;
    PersistentValue& operator=(const PersistentValue&) = delete;
    virtual ~PersistentValue() = default;

    /// The first read refreshes in any case.
    T GetValue(bool refresh = false);
    T RefreshValue();
    void SetValue(T value);

    /// For the rule `Custom`, which without it acts as `Local`.
    ResolutionFunc CustomResolutionFunc;

protected:
    PersistentValue(std::string attr, T defaultValue);

    const T& CurrentValue() const { return _value; }

    virtual T Resolve(T local, T server) const = 0;
    T ResolveCustom(T local, T server) const;

private:
    T ResolveServerValue(T local);
    void ReportToAnalytics() const;

    T _value;
    bool _valueInitialized = false;
    bool _serverValueInitialized = false;
    std::string _attr;
    std::string _prefsKey;
};

class PersistentBool : public PersistentValue<bool> {
public:
    enum class ResolutionMode { And, Or, Local, Server, Custom };

    PersistentBool(std::string attr, bool defaultValue) : PersistentValue(std::move(attr), defaultValue) {}

    /// Unlike its siblings, this does not read the value first.
    std::string ToString() const;

    ResolutionMode ConflictResolution = ResolutionMode::Or;

private:
    bool Resolve(bool local, bool server) const override;
};

class PersistentInt : public PersistentValue<int> {
public:
    enum class ResolutionMode { Min, Max, Local, Server, Custom };

    PersistentInt(std::string attr, int defaultValue) : PersistentValue(std::move(attr), defaultValue) {}

    /// These stop at the ends of `int`, and return the new value.
    int Increase(int amount);
    int Decrease(int amount);

    operator int() { return GetValue(); }
    std::string ToString() { return std::to_string(GetValue()); }

    ResolutionMode ConflictResolution = ResolutionMode::Max;

private:
    int Resolve(int local, int server) const override;
};

class PersistentString : public PersistentValue<std::optional<std::string>> {
public:
    using Text = std::optional<std::string>;

    enum class ResolutionMode { Local, Server, Custom };

    PersistentString(std::string attr, Text defaultValue) : PersistentValue(std::move(attr), std::move(defaultValue)) {}

    operator Text() { return GetValue(); }
    Text ToString() { return GetValue(); }

    ResolutionMode ConflictResolution = ResolutionMode::Local;

private:
    Text Resolve(Text local, Text server) const override;
};

}  // namespace Velmor::Framework::Persistent
