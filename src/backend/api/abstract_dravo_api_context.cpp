/*
 * Builds the API service, the tables and the managers that work on them, and takes them down
 * again. The presence of _api marks the context as built: Initialize does nothing more while it is
 * set, and Dispose moves it out, so that a later Initialize builds everything anew. Tables are
 * created here but loaded only when the communicator reports a connection.
 */
#include "backend/api/abstract_dravo_api_context.h"

#include "backend/account/logic/calendar_manager.h"
#include "backend/account/logic/logic_manager.h"
#include "backend/client/dravo_communicator.h"
#include "base/main_thread.h"

namespace Velmor::Dravo::Api {

void AbstractDravoApiContext::Initialize(const std::string& id) {
    DravoContext::Initialize(id);
    if (_api) return;

    Communicator()->ConnectionSucceeded.Add(this, &AbstractDravoApiContext::OnCommunicatorConnected);
    const RequestFactoryMethod requestFactory = std::bind_front(&DravoContext::CreateRequest, this);
    _api = CreateApi(requestFactory);
    _tables = CreateTables();

    // The manager keeps a raw pointer into _tables, so the tables have to exist first and must not
    // be replaced under it.
    if (const auto* logic = _tables->GetTable<DravoTableLogicItem>()) {
        _logicManager = std::make_shared<Api::LogicManager>(Communicator(), requestFactory, logic);
    }
    if (const auto* calendar = _tables->GetTable<DravoTableCalendarItem>()) {
        _calendarManager = std::make_shared<Dravo::CalendarManager>(calendar, _serverTimeZone);
    }
}

void AbstractDravoApiContext::OnCommunicatorConnected() {
    // _tables is null once Dispose has moved it out.
    if (_tables) _tables->Load();
}

void AbstractDravoApiContext::Dispose() {
    if (IsDisposed()) return;
    // The managers go first, while the service and tables that they were built on still exist.
    if (_logicManager) _logicManager->Dispose();
    if (_calendarManager) _calendarManager->Dispose();
    if (_api) _api->Dispose();

    // They are freed a turn later, since this call may come from one of their own callbacks.
    MainThread::Post([api = std::move(_api), tables = std::move(_tables)] {});

    if (Communicator())
        Communicator()->ConnectionSucceeded.Remove(this, &AbstractDravoApiContext::OnCommunicatorConnected);
    DravoContext::Dispose();
}

}  // namespace Velmor::Dravo::Api
