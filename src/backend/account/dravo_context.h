#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "backend/client/abstract_communicator_request.h"

namespace Velmor {
class LogReporter;
}

namespace Velmor::Dravo {

class AuthSubsystem;
class DravoConfig;

/// All that the library keeps for one back end. Contexts are found by id and stay at their address for the whole run;
/// a disposed one comes back to life when it is asked for again. Main thread only.
class DravoContext : public Object {
public:
    /// With `initialize` the context is made, or revived, if need be. Without, the answer may be none.
    static DravoContext* GetInstance(const std::string& id = {}, bool initialize = true);

    /// In the order they were made.
    static std::vector<DravoContext*> All();

    const std::string& Id() const { return _id; }
    bool IsDisposed() const { return _isDisposed; }

    DravoConfig& Config() const { return *_config; }
    /// None while the context is disposed.
    DravoCommunicator* Communicator() const { return _communicator.get(); }
    AuthSubsystem& Auth() const { return *_auth; }
    Velmor::LogReporter& LogReporter() const { return *_logReporter; }

    /// A request that waits for the login, unless it is made while the login request itself is being batched: then it
    /// travels right behind that.
    RequestPtr CreateRequest(const std::string& messageType, DravoObjectPtr data = nullptr) const;

    virtual void Dispose();

protected:
    DravoContext() = default;

    /// Throws `std::logic_error` if the id belongs to a context of another class. A class that hides its constructor
    /// must befriend this one.
    template <std::derived_from<DravoContext> TContext>
    static TContext* GetInstance(const std::string& id, bool initialize) {
        DravoContext* context = Find(id);
        if (!context && !initialize) return nullptr;
        if (!context) context = &Add(id, std::shared_ptr<DravoContext>(new TContext));

        auto* typed = dynamic_cast<TContext*>(context);
        if (!typed) ThrowWrongClass(typeid(*context), typeid(TContext));
        if (initialize && context->IsDisposed()) context->Initialize(id);
        return typed;
    }

    virtual void Initialize(const std::string& id);

private:
    static DravoContext* Find(const std::string& id);
    static DravoContext& Add(const std::string& id, std::shared_ptr<DravoContext> context);
    [[noreturn]] static void ThrowWrongClass(const std::type_info& actual, const std::type_info& wanted);

    std::string _id;
    bool _isDisposed = false;
    std::shared_ptr<DravoConfig> _config;
    std::shared_ptr<DravoCommunicator> _communicator;
    std::shared_ptr<AuthSubsystem> _auth;
    std::shared_ptr<Velmor::LogReporter> _logReporter;
};

/// Closes the back ends when the application quits.
class ContextTerminator {
public:
    /// Disposes every context. The host calls it on the main thread, before the `Runtime` and the data folder go.
    static void OnApplicationQuit();
};

}  // namespace Velmor::Dravo
