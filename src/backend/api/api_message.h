#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace Velmor::Dravo::Api {

/// A message that a module sends, as its family's table declares it.
struct ApiMessage {
    const char* Type;
    /// Whether duplicates that are under way at once may share one reply. Only a read that changes nothing may.
    bool Mergeable = false;
};

/// Says in a family's table that a message is mergeable.
inline constexpr bool MERGEABLE = true;

/// A message's type as its family's table hands it out. Nothing else makes one, so a module sends only what it
/// declares.
class DeclaredMessage {
public:
    const char* Type() const { return _type; }

private:
    template <std::size_t>
    friend class ApiMessages;

    constexpr explicit DeclaredMessage(const char* type) : _type(type) {}

    const char* _type;
};

/// Every message that one family sends, each declared once, with whether it is mergeable. The service learns the
/// mergeable ones from here; a method names its message through the table, so that one the table lacks does not
/// compile.
template <std::size_t N>
class ApiMessages {
public:
    consteval ApiMessages(const ApiMessage (&messages)[N]) {
        for (std::size_t i = 0; i < N; ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (std::string_view(messages[i].Type) == messages[j].Type) throw "a message is declared twice";
            }
            _messages[i] = messages[i];
        }
    }

    /// Does not compile for a type that the table does not declare.
    consteval DeclaredMessage operator[](std::string_view type) const {
        for (const ApiMessage& message : _messages) {
            if (type == message.Type) return DeclaredMessage(message.Type);
        }
        throw "the family declares no such message";
    }

    constexpr std::span<const ApiMessage> All() const { return _messages; }

private:
    std::array<ApiMessage, N> _messages{};
};

}  // namespace Velmor::Dravo::Api
