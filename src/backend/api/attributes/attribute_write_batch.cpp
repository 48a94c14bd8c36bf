/*
 * Add gathers changes by key, and the first one into an empty batch starts a delayed send. When
 * the delay ends, the whole batch is taken out and goes as a single "attr.setMulti" request.
 */
#include "backend/api/attributes/attribute_write_batch.h"

#include "backend/api/abstract_dravo_api_service.h"

namespace Velmor::Dravo::Api {

void AttributeWriteBatch::Add(const std::string& key, DravoValue value, SetCallback callback) {
    // This must come before the insertion, since emptiness is the sign that no send is pending.
    // Later changes do not restart the delay: with changes at 0, 100 and 250 ms, all three leave
    // at about 300 ms.
    if (_setRequests.Empty()) DelayedSendSetRequests();

    SetRequest& request = _setRequests[key];
    // The last value wins, but the callbacks of every change to the key are kept.
    request.Value = std::move(value);
    if (callback) request.Callbacks.push_back(std::move(callback));
}

Task AttributeWriteBatch::DelayedSendSetRequests() {
    co_await Delay(SET_REQUEST_DELAY_MILLISECONDS * 1ms);

    DravoList writes;
    std::vector<SetCallback> callbacks;
    // The exchange leaves the member empty, so the next Add starts a new delay and a new batch.
    for (const auto& [key, pending] : std::exchange(_setRequests, {})) {
        writes.push_back(DravoObject{{"key", key}, {"val", pending.Value}, {"action", "set"}});
        callbacks.insert(callbacks.end(), pending.Callbacks.begin(), pending.Callbacks.end());
    }

    const RequestPtr request = _service.CreateRequest("attr.setMulti", MakeDravoObject({{"data", std::move(writes)}}));
    if (!request) co_return;
    request->Request([callbacks](const std::string& errorCode, const DravoObjectPtr& data) {
        const DravoObject& reply = OrEmpty(data);
        for (const SetCallback& callback : callbacks) callback(errorCode, reply.SafeGetString("key"), reply["val"]);
    });
}

}  // namespace Velmor::Dravo::Api
