/*
 * Gives modules and attributes one place to make requests, listen for messages and share write
 * batches. Requests come from the factory passed at construction, and listeners and mergeable
 * types go straight to the communicator.
 */
#include "backend/api/abstract_dravo_api_service.h"

#include "backend/api/attributes/attribute_write_batch.h"
#include "backend/client/dravo_communicator.h"

namespace Velmor::Dravo::Api {

AbstractDravoApiService::AbstractDravoApiService(DravoCommunicator* communicator, RequestFactoryMethod requestFactory)
    : _communicator(communicator), _requestFactory(std::move(requestFactory)) {}

// Defined here because the header only forward-declares AttributeWriteBatch, and destroying the
// map of unique_ptr needs the complete type.
AbstractDravoApiService::~AbstractDravoApiService() = default;

RequestPtr AbstractDravoApiService::CreateRequest(const std::string& messageType, DravoObjectPtr data) const {
    // Dispose clears the factory, so callers get null from then on and have to check for it.
    return _requestFactory ? _requestFactory(messageType, std::move(data)) : nullptr;
}

void AbstractDravoApiService::SubscribeOnMessageReceived(const MessageHandler& handler) const {
    // Removing first keeps a handler that subscribes twice from being called twice, and moves it
    // to the end.
    _communicator->MessageReceived.Remove(handler);
    _communicator->MessageReceived.Add(handler);
}

AttributeWriteBatch& AbstractDravoApiService::WriteBatch(std::type_index valueType) {
    // The lookup inserts an empty slot for a new type, which the next line fills. The batch lives
    // on the heap, so the returned reference stays valid as other types are added.
    std::unique_ptr<AttributeWriteBatch>& batch = _writeBatches[valueType];
    if (!batch) batch = std::make_unique<AttributeWriteBatch>(*this);
    return *batch;
}

void AbstractDravoApiService::DeclareMessages(std::span<const ApiMessage> messages) {
    _messages.insert(_messages.end(), messages.begin(), messages.end());
}

void AbstractDravoApiService::AddMergeableRequestType(DravoRequestDescriptor descriptor) const {
    _communicator->MergeableRequestTypes.push_back(std::move(descriptor));
}

}  // namespace Velmor::Dravo::Api
