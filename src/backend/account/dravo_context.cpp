/*
 * Keeps one context per id in a registry and builds, revives and disposes its parts. A lookup that
 * finds nothing can add a context, which is initialized before it is registered. Disposal drops
 * the communicator but leaves the config, login and log objects in place; the next initialization
 * replaces them all.
 */
#include "backend/account/dravo_context.h"

#include <stdexcept>

#include "backend/account/auth/auth_subsystem.h"
#include "backend/account/log/log_reporter.h"
#include "backend/account/tables/tables_config.h"
#include "backend/client/dravo_communicator.h"
#include "backend/client/dravo_communicator_request.h"
#include "backend/client/dravo_config.h"
#include "backend/client/unauthorized_request.h"
#include "base/format.h"
#include "base/type_name.h"

namespace Velmor::Dravo {
namespace {

// Made on first use. The map holds shared pointers, so a context keeps its address however the map
// grows.
OrderedMap<std::string, std::shared_ptr<DravoContext>>& Registry() {
    static OrderedMap<std::string, std::shared_ptr<DravoContext>> contexts;
    return contexts;
}

}  // namespace

DravoContext* DravoContext::GetInstance(const std::string& id, bool initialize) {
    return GetInstance<DravoContext>(id, initialize);
}

std::vector<DravoContext*> DravoContext::All() {
    // A snapshot of pointers: a caller can go through it while contexts are being added to the
    // registry.
    std::vector<DravoContext*> all;
    for (const auto& [id, context] : Registry()) all.push_back(context.get());
    return all;
}

DravoContext* DravoContext::Find(const std::string& id) {
    const auto* context = Registry().Find(id);
    return context ? context->get() : nullptr;
}

DravoContext& DravoContext::Add(const std::string& id, std::shared_ptr<DravoContext> context) {
    // If this throws, the registry stays without the id, and a later request starts afresh.
    context->Initialize(id);
    return *Registry().Set(id, std::move(context));
}

void DravoContext::ThrowWrongClass(const std::type_info& actual, const std::type_info& wanted) {
    throw std::logic_error(
        Format("Unable to cast DravoContext of type '{0}' to type '{1}'", TypeName(actual), TypeName(wanted)));
}

void DravoContext::Initialize(const std::string& id) {
    _id = id;
    _isDisposed = false;
    // A live communicator means that the parts exist and must be kept. After `Dispose()` it is
    // null, so everything below is made anew, and references taken earlier from `Config()`,
    // `Auth()` or `LogReporter()` do not refer to the new objects.
    if (_communicator) return;

    _config = std::make_shared<DravoConfig>(id);
    _config->ConfigureTables = &TablesConfig::Init;
    _communicator = std::make_shared<DravoCommunicator>(_config);
    // The order matters: the communicator needs the config, and the login part needs both.
    _auth = std::make_shared<AuthSubsystem>(_communicator.get(), _config);
    _logReporter = std::make_shared<Velmor::LogReporter>(*this);
}

void DravoContext::Dispose() {
    // The flag is set before anything else happens, so a second or nested call returns at once.
    if (std::exchange(_isDisposed, true)) return;
    // Dropped first: a listener that asks for the context meanwhile revives it with a communicator of its own.
    if (const auto communicator = std::move(_communicator)) communicator->Dispose();
}

RequestPtr DravoContext::CreateRequest(const std::string& messageType, DravoObjectPtr data) const {
    if (_communicator && _communicator->BatchMode() && !_communicator->LoggedIn()) {
        return UnauthorizedRequest::Create(Communicator(), messageType, std::move(data));
    }
    return DravoCommunicatorRequest::Create(Communicator(), _auth.get(), messageType, std::move(data));
}

void ContextTerminator::OnApplicationQuit() {
    for (DravoContext* context : DravoContext::All()) context->Dispose();
}

}  // namespace Velmor::Dravo
