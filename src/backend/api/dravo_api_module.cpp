/*
 * Shared plumbing for the API modules: sending declared messages, handling pushed ones and reading
 * what arrives. Request builds the data and sends it through the service, while Listen files a
 * handler by message type and OnMessageReceived picks it out again. Received wraps a reply and
 * throws when required content is missing.
 */
#include "backend/api/dravo_api_module.h"

#include "backend/client/protocol.h"

namespace Velmor::Dravo::Api {

bool DravoApiModule::Request(DeclaredMessage message, Parameters parameters,
                             AbstractCommunicatorRequest::ResponseHandler handler) const {
    const DravoObjectPtr data = MakeDravoObject();
    for (const Parameter& parameter : parameters) {
        // A parameter not marked as sent is left out altogether, so the server sees no key rather
        // than a null.
        if (parameter.Sent) data->Set(parameter.Key, parameter.Value);
    }

    const RequestPtr request = _service.CreateRequest(message.Type(), data);
    if (request) request->Request(std::move(handler));
    // False means that no request could be made, as after the service is disposed; the handler is
    // then never called.
    return request != nullptr;
}

void DravoApiModule::Listen(const char* messageType, AbstractCommunicatorRequest::ResponseHandler handler) {
    _pushHandlers.Set(messageType, std::move(handler));
    // Repeated calls leave a single subscription, because the service removes the handler before
    // adding it.
    _service.SubscribeOnMessageReceived({this, &DravoApiModule::OnMessageReceived});
}

void DravoApiModule::OnMessageReceived(Text messageType, Text errorCode, const DravoObjectPtr& data, int) const {
    if (const auto* handler = _pushHandlers.Find(messageType)) (*handler)(errorCode, data);
}

DravoApiModule::Received DravoApiModule::Received::Reply(Text errorCode, const DravoObjectPtr& data) {
    // Any code other than OK marks the reply as failed, even if it carries data.
    return {errorCode, data, errorCode != DravoErrorCodes::OK};
}

DravoObjectPtr DravoApiModule::Received::ParseRecord(const DravoValue& text) {
    const std::string* json = text.As<std::string>();
    // The record has to arrive as JSON text inside a string; a value that is already a map is
    // refused too.
    if (!json) throw ConversionError(text, typeid(std::string));
    return DravoObject::FromJSONString(*json);
}

const DravoValue& DravoApiModule::Received::At(const char* key) const {
    // Only missing data as a whole throws here; an absent key is left to the lookup below.
    if (!_data) throw MalformedData("The message has no data");
    return (*_data)[key];
}

}  // namespace Velmor::Dravo::Api
