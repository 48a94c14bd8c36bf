/*
 * Sets up the game's own context and looks up its instances by id through DravoContext.
 */
#include "backend/api/dravo_api_context.h"

#include "backend/api/dravo_api_service.h"
#include "backend/api/tables/dravo_tables.h"

namespace Velmor::Dravo::Api {

DravoApiContext::DravoApiContext() {
    // Set in the constructor because Initialize passes it to the calendar manager; it is stored as
    // 180 minutes.
    _serverTimeZone = 3h;
}

DravoApiContext* DravoApiContext::GetInstance(const std::string& id, bool initialize) {
    return DravoContext::GetInstance<DravoApiContext>(id, initialize);
}

}  // namespace Velmor::Dravo::Api
