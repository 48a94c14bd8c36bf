/*
 * Looks the tables up in the default API context at each call.
 */
#include "app/economy/tables.h"

#include "backend/api/dravo_api_context.h"

namespace App {

Dravo::Api::DravoTables& Tables() {
    return *Dravo::Api::DravoApiContext::Default().Tables();
}

}  // namespace App
