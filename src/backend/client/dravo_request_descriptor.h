#pragma once

#include <string>
#include <string_view>

#include "backend/client/serialization/dravo_object.h"

namespace Velmor::Dravo {

/// A kind of request whose duplicates may share one trip to the server.
struct DravoRequestDescriptor {
    DravoRequestDescriptor() = default;
    DravoRequestDescriptor(const char* messageType) : MessageType(messageType) {}
    DravoRequestDescriptor(std::string messageType, DravoObjectPtr data = nullptr)
        : MessageType(std::move(messageType)), Data(std::move(data)) {}

    bool Matches(std::string_view messageType, const DravoObjectPtr& data) const;

    std::string MessageType;
    /// Entries that a request's data must hold; none means any data.
    DravoObjectPtr Data;
};

}  // namespace Velmor::Dravo
