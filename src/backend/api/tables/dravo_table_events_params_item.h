#pragma once

#include <string>

#include "backend/account/tables/dravo_table.h"

namespace Velmor::Dravo::Api {

/// The numbers of one kind of in-round event.
struct DravoTableEventsParamsItem : DravoTableItem {
    /// The event's name in lower case.
    std::string stringID;
    int param1 = 0;
    int param2 = 0;
    int param3 = 0;

    void Read(const TableReader& read);
};

}  // namespace Velmor::Dravo::Api
