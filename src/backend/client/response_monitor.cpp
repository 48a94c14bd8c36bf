/*
 * Keeps each sent request, other than a login, in a map by id until a reply takes it out or the
 * watch task finds it too old. A reply of another type and a missing reply are both reported to
 * analytics. The first tracked request starts the task, which then runs until Stop.
 */
#include "backend/client/response_monitor.h"

#include "backend/account/analytics.h"
#include "backend/client/debug_logger.h"
#include "backend/client/protocol.h"

namespace Velmor::Dravo {

void ResponseMonitor::OnRequestSent(int requestId, std::string messageType) {
    if (messageType == DravoMessageTypes::USER_LOGIN) return;
    _items[requestId] = {std::move(messageType), Clock::RealTime()};
    if (!_task.Running()) _task = Watch();
}

void ResponseMonitor::OnMessageReceived(int requestId, const std::string& messageType) {
    // The entry goes whatever the reply's type, so a second reply with the same id is ignored.
    const auto item = _items.extract(requestId);
    if (!item || item.mapped().MessageType == messageType) return;
    _analytics.TrackEvent(
        "Wrong response type",
        {{"request_id", requestId}, {"request_type", item.mapped().MessageType}, {"response_type", messageType}});
}

void ResponseMonitor::Stop() {
    _items.clear();
    _task.Cancel();
}

Task ResponseMonitor::Watch() {
    // A stop during the wait ends it there, without a word.
    do {
        co_await Delay(CHECK_PERIOD);
        // Ids grow with time, so the oldest request comes first.
        while (!_items.empty() && Clock::RealTime() - _items.begin()->second.Time > RESPONSE_MONITORING_MAX_DELAY) {
            // Taken out as it is reported, so a late request is told once. With checks at whole
            // seconds, one sent at 500 ms is reported at 4000 ms, when it is 3500 ms old.
            const auto item = _items.extract(_items.begin());
            _analytics.TrackEvent("Response not found",
                                  {{"request_id", item.key()}, {"message_type", item.mapped().MessageType}});
        }
    } while (_task.Running());
    DebugLogger::Log("[DravoClient] ResponseMonitoring - finish");
}

}  // namespace Velmor::Dravo
