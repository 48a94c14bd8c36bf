#pragma once

#include <string>
#include <vector>

#include "backend/api/attributes/dravo_api_user_attribute.h"
#include "base/clock.h"

namespace Velmor::Dravo::Api {

/// Gathers changes of attributes and sends them as one request, a moment after the first. A key keeps the place of its
/// first change and the value of its last. A write that fails is not tried again.
class AttributeWriteBatch : public Object {
public:
    static constexpr int SET_REQUEST_DELAY_MILLISECONDS = 300;

    using SetCallback = DravoApiUserAttributeBase::SetCallback;

    explicit AttributeWriteBatch(const AbstractDravoApiService& service) : _service(service) {}

    void Add(const std::string& key, DravoValue value, SetCallback callback);

private:
    struct SetRequest {
        DravoValue Value;
        std::vector<SetCallback> Callbacks;
    };

    Task DelayedSendSetRequests();

    const AbstractDravoApiService& _service;
    OrderedMap<std::string, SetRequest> _setRequests;
};

}  // namespace Velmor::Dravo::Api
