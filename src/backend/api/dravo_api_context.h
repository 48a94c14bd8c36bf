#pragma once

#include "backend/api/abstract_dravo_api_context.h"

namespace Velmor::Dravo::Api {

// Code that reaches into the service or the tables includes "dravo_api_service.h" or "tables/dravo_tables.h".
class DravoApiService;
class DravoTables;

/// The game's back-end context.
class DravoApiContext : public DravoApiContextOf<DravoApiService, DravoTables> {
public:
    /// With `initialize` the context is made, or revived, if need be. Without, the answer may be none.
    static DravoApiContext* GetInstance(const std::string& id = {}, bool initialize = true);
    static DravoApiContext& Default() { return *GetInstance(); }

private:
    friend class DravoContext;

    DravoApiContext();
};

}  // namespace Velmor::Dravo::Api
