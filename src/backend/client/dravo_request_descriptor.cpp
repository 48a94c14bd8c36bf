/*
 * Decides whether a request fits a descriptor: the message types must match, and data, when given,
 * must hold each descriptor entry with an equal value.
 */
#include "backend/client/dravo_request_descriptor.h"

#include <algorithm>

namespace Velmor::Dravo {

bool DravoRequestDescriptor::Matches(std::string_view messageType, const DravoObjectPtr& data) const {
    if (messageType != MessageType) return false;
    return !data || std::ranges::all_of(OrEmpty(Data), [&](const DravoObject::Entry& entry) {
        const DravoValue* value = data->Find(entry.first);
        return value && *value == entry.second;
    });
}

}  // namespace Velmor::Dravo
