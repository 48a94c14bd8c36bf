#pragma once

#include "backend/api/abstract_dravo_api_context.h"
#include "backend/api/dravo_api_service.h"
#include "backend/api/tables/dravo_tables.h"

namespace Velmor::Dravo::Api {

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
