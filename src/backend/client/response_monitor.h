#pragma once

#include <map>
#include <string>

#include "base/clock.h"
#include "base/object.h"

namespace Velmor::Dravo {

class Analytics;

/// Tells analytics of requests whose reply is late or of another type. It only watches: requests never time out.
class ResponseMonitor : public Object {
public:
    static constexpr Duration RESPONSE_MONITORING_MAX_DELAY = 3000ms;
    static constexpr Duration CHECK_PERIOD = 1000ms;

    explicit ResponseMonitor(Analytics& analytics) : _analytics(analytics) {}

    void OnRequestSent(int requestId, std::string messageType);
    void OnMessageReceived(int requestId, const std::string& messageType);
    void Stop();

private:
    struct Item {
        std::string MessageType;
        Duration Time;
    };

    Task Watch();

    Analytics& _analytics;
    std::map<int, Item> _items;
    Task _task;
};

}  // namespace Velmor::Dravo
