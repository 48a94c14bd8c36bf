#pragma once

#include <chrono>
#include <concepts>
#include <memory>

#include "backend/account/dravo_context.h"
#include "backend/account/tables/dravo_api_tables.h"
#include "backend/api/abstract_dravo_api_service.h"

namespace Velmor::Dravo {
class CalendarManager;
}

namespace Velmor::Dravo::Api {

class LogicManager;

/// A context with an API service and a set of tables, which it loads whenever the connection opens.
class AbstractDravoApiContext : public DravoContext {
public:
    /// Each is none unless the set holds its table.
    Api::LogicManager* LogicManager() const { return _logicManager.get(); }
    Dravo::CalendarManager* CalendarManager() const { return _calendarManager.get(); }

    void Dispose() override;

protected:
    using RequestFactoryMethod = AbstractDravoApiService::RequestFactoryMethod;

    void Initialize(const std::string& id) override;

    virtual std::shared_ptr<AbstractDravoApiService> CreateApi(RequestFactoryMethod requestFactory) = 0;
    virtual std::shared_ptr<DravoApiTables> CreateTables() = 0;

    std::shared_ptr<AbstractDravoApiService> _api;
    std::shared_ptr<DravoApiTables> _tables;
    /// The server's distance from UTC, for the calendar.
    std::chrono::minutes _serverTimeZone{};

private:
    void OnCommunicatorConnected();

    std::shared_ptr<Api::LogicManager> _logicManager;
    std::shared_ptr<Dravo::CalendarManager> _calendarManager;
};

/// The context of one project's service and tables.
///
/// Both may be declared only, where the context is named: the service and the tables need to be complete only in the
/// code that makes the context, or that reaches into either of them.
template <class TApi, class TTables>
class DravoApiContextOf : public AbstractDravoApiContext {
public:
    /// Both are none while the context is disposed.
    TApi* Api() const { return static_cast<TApi*>(_api.get()); }
    TTables* Tables() const { return static_cast<TTables*>(_tables.get()); }

private:
    std::shared_ptr<AbstractDravoApiService> CreateApi(RequestFactoryMethod requestFactory) override {
        static_assert(std::derived_from<TApi, AbstractDravoApiService>);
        return std::make_shared<TApi>(Communicator(), std::move(requestFactory));
    }

    std::shared_ptr<DravoApiTables> CreateTables() override {
        static_assert(std::derived_from<TTables, DravoApiTables>);
        return std::make_shared<TTables>();
    }
};

}  // namespace Velmor::Dravo::Api
