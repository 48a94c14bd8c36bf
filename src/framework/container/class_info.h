#pragma once

#include <tuple>
#include <vector>

#include "engine/scene/template.h"
#include "framework/container/icontainer.h"

namespace VelmorContainer {

/// Where the arguments of constructors and injected members come from. What it builds is not injected.
class IArgumentSource {
public:
    virtual ~IArgumentSource() = default;
    virtual Instance GetArgument(TypeKey type) = 0;
};

/// What the container knows of a class, gathered from its declarations by `ClassOf<T>()`.
struct ClassInfo {
    TypeKey Type;
    bool IsAbstract = false;
    std::vector<TypeKey> Interfaces;

    /// Each is absent where the class does not allow it.
    Instance (*Create)(IArgumentSource&) = nullptr;
    Velmor::Component& (*AddTo)(Velmor::Node&) = nullptr;
    void (*InjectMembers)(Velmor::Object&, IArgumentSource&) = nullptr;

    /// The entry of an object's run-time type; none unless `ClassOf` has been called for exactly that class.
    static const ClassInfo* Find(const Velmor::Object& object);
    static const ClassInfo& Remember(ClassInfo info);
};

namespace Detail {

void CheckReferable(const Instance& instance, TypeKey type);

/// A resolved argument, which it keeps alive through the call.
template <class T>
struct Argument {
    explicit Argument(IArgumentSource& source) {
        const Instance instance = source.GetArgument(TypeOf<T>());
        CheckReferable(instance, TypeOf<T>());
        Service = InstanceAs<T>(instance);
    }
    T& Get() const { return *Service; }

    std::shared_ptr<T> Service;
};

template <class T>
struct Argument<std::shared_ptr<T>> {
    explicit Argument(IArgumentSource& source) : Service(InstanceAs<T>(source.GetArgument(TypeOf<T>()))) {}
    std::shared_ptr<T> Get() const { return Service; }

    std::shared_ptr<T> Service;
};

template <class T>
struct Argument<Velmor::Handle<T>> : Argument<std::shared_ptr<T>> {
    using Argument<std::shared_ptr<T>>::Argument;
    Velmor::Handle<T> Get() const { return this->Service.get(); }
};

template <class Parameter>
using ArgumentFor = Argument<std::remove_cvref_t<Parameter>>;

template <class... Parameters>
auto CallWithResolved([[maybe_unused]] IArgumentSource& source, auto function) {
    // Braces evaluate left to right; a call's parentheses would not.
    const std::tuple<ArgumentFor<Parameters>...> arguments{ArgumentFor<Parameters>(source)...};
    return std::apply([&](const auto&... argument) { return function(argument.Get()...); }, arguments);
}

template <class T, class... Parameters>
Instance Create(IArgumentSource& source, Dependencies<Parameters...>) {
    return CallWithResolved<Parameters...>(source, [](auto&&... values) { return std::make_shared<T>(values...); });
}

template <class T, class Owner, class Result, class... Parameters>
void InjectMember(T& object, Result (Owner::*method)(Parameters...), IArgumentSource& source) {
    CallWithResolved<Parameters...>(source, [&](auto&&... values) { (object.*method)(values...); });
}

template <class T, class Owner, class Field>
requires std::is_object_v<Field>
void InjectMember(T& object, Field Owner::*field, IArgumentSource& source) {
    object.*field = Argument<Field>(source).Get();
}

template <class T, auto... Members>
void InjectMarked(T& object, IArgumentSource& source, ResolveAttribute<Members...>) {
    for (const bool fields : {true, false}) {
        ((std::is_member_object_pointer_v<decltype(Members)> == fields ? InjectMember(object, Members, source)
                                                                       : void()),
         ...);
    }
}

template <class T>
void InjectMembers(Velmor::Object& target, [[maybe_unused]] IArgumentSource& source) {
    [[maybe_unused]] T& object = static_cast<T&>(target);
    if constexpr (requires { typename T::Injected; }) InjectMarked(object, source, typename T::Injected());
    if constexpr (requires { &T::Construct; }) InjectMember(object, &T::Construct, source);
}

template <class T, class... Interfaces>
std::vector<TypeKey> ListInterfaces(Implements<Interfaces...>) {
    static_assert((std::derived_from<T, Interfaces> && ...), "The class lists an interface that it lacks");
    return {TypeOf<Interfaces>()...};
}

// A `Construct` that is private, protected or overloaded still makes this name ambiguous.
struct WithConstruct {
    void Construct();
};

template <class T>
struct ConstructProbe : T, WithConstruct {};

template <class T>
constexpr bool HidesConstruct() {
    if constexpr (std::is_final_v<T> || requires { &T::Construct; }) {
        return false;
    } else {
        return !requires {
            &ConstructProbe<T>::Construct;
        };
    }
}

template <class T>
ClassInfo Describe() {
    ClassInfo info{.Type = TypeOf<T>(), .IsAbstract = std::is_abstract_v<T>};
    if constexpr (requires { typename T::Interfaces; }) info.Interfaces = ListInterfaces<T>(typename T::Interfaces());

    if constexpr (!std::is_abstract_v<T>) {
        static_assert(std::derived_from<T, Velmor::Object>, "A service derives from Object");
        static_assert(!HidesConstruct<T>(), "Construct must be public and have no overloads");
        info.InjectMembers = InjectMembers<T>;
        if constexpr (std::derived_from<T, Velmor::Component> && std::default_initializable<T>) {
            info.AddTo = [](Velmor::Node& node) -> Velmor::Component& { return node.AddComponent<T>(); };
        } else if constexpr (requires { typename T::Inject; }) {
            info.Create = [](IArgumentSource& source) { return Create<T>(source, typename T::Inject()); };
        } else if constexpr (std::default_initializable<T>) {
            info.Create = [](IArgumentSource&) -> Instance { return std::make_shared<T>(); };
        }
    }
    return info;
}

}  // namespace Detail

/// Also makes the class known for `IContainer::ResolveObject`. The types it depends on must be complete here.
template <class T>
const ClassInfo& ClassOf() {
    static const ClassInfo& info = ClassInfo::Remember(Detail::Describe<T>());
    return info;
}

/// A template with what the container knows of its view, so that templates of many views go into one list.
struct ComponentTemplate {
    ComponentTemplate() = default;

    template <class View>
    ComponentTemplate(const Velmor::Template<View>& recipe) : Recipe(recipe), Class(&ClassOf<View>()) {}

    explicit operator bool() const { return static_cast<bool>(Recipe); }

    Velmor::AnyTemplate Recipe;
    const ClassInfo* Class = nullptr;
};

}  // namespace VelmorContainer
