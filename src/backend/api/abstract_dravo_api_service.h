#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "backend/api/api_message.h"
#include "backend/client/abstract_communicator_request.h"

namespace Velmor::Dravo {
struct DravoRequestDescriptor;
}

namespace Velmor::Dravo::Api {

class AttributeWriteBatch;

/// What the API's modules and attributes share of their context: its requests and its messages. Main thread only.
class AbstractDravoApiService : public Object {
public:
    using RequestFactoryMethod = std::function<RequestPtr(const std::string& messageType, DravoObjectPtr data)>;
    /// Message type, error code, data (which may be absent) and request id.
    using MessageHandler = Callback<const std::string&, const std::string&, const DravoObjectPtr&, int>;

    AbstractDravoApiService(DravoCommunicator* communicator, RequestFactoryMethod requestFactory);
    ~AbstractDravoApiService() override;

    /// No more requests are made after this.
    virtual void Dispose() { _requestFactory = nullptr; }

    /// Not sent yet. None when the factory gives none.
    RequestPtr CreateRequest(const std::string& messageType, DravoObjectPtr data = nullptr) const;

    /// Makes `handler` the last of the communicator's listeners.
    void SubscribeOnMessageReceived(const MessageHandler& handler) const;

    /// The pending writes of this service's attributes of one value type.
    AttributeWriteBatch& WriteBatch(std::type_index valueType);

    /// What a module says of its family's messages as it is made.
    void DeclareMessages(std::span<const ApiMessage> messages);
    /// Every message that the modules declared, in the order in which they were made.
    const std::vector<ApiMessage>& Messages() const { return _messages; }

protected:
    void AddMergeableRequestType(DravoRequestDescriptor descriptor) const;

private:
    Handle<DravoCommunicator> _communicator;
    RequestFactoryMethod _requestFactory;
    std::map<std::type_index, std::unique_ptr<AttributeWriteBatch>> _writeBatches;
    std::vector<ApiMessage> _messages;
};

}  // namespace Velmor::Dravo::Api
