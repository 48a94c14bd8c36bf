#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "backend/api/abstract_dravo_api_service.h"
#include "backend/api/api_record.h"
#include "base/signal.h"

namespace Velmor::Dravo::Api {

template <class T>
constexpr bool IS_LIST = false;
template <class T>
constexpr bool IS_LIST<std::vector<T>> = true;

/// Base of the modules, one for each family of messages. A module declares its family's messages in one table, which it
/// hands over as it is made. A method names its message from that table, its parameters, and the keys of its reply, one
/// for each argument of the callback after the error code.
///
/// Such a method answers false when no request could be made. True only says that the request is under way; it waits
/// for the login. A reply with an error code calls back with defaults for whatever it lacks.
class DravoApiModule : public Object {
public:
    /// The error code, "ok" on success, and then the fields of the reply.
    template <class... Fields>
    using Reply = Callback<const std::string&, Fields...>;

    using Text = const std::string&;
    using OptionalText = const std::optional<std::string>&;
    template <class Record>
    using List = const std::vector<Record>&;

    /// A push that any thread may listen to. It is raised on the main thread.
    template <class... Args>
    using PushEvent = SharedSignal<Args...>;

    DravoApiModule(AbstractDravoApiService& service, std::span<const ApiMessage> messages) : _service(service) {
        service.DeclareMessages(messages);
    }

protected:
    struct Parameter {
        const char* Key;
        DravoValue Value;
        bool Sent = true;
    };

    using Parameters = std::initializer_list<Parameter>;

    /// A parameter that is left out when it is zero, false or no text at all.
    template <class T>
    static Parameter Optional(const char* key, const T& value) {
        return {key, value, static_cast<bool>(value)};
    }

    /// In place of a key: the error code, where it is not the first argument.
    struct ErrorCode {};

    /// A key whose record, or each of whose records, comes as JSON text.
    struct JsonText {
        const char* Key;
    };

    template <class... Args, class... Keys>
    bool Send(DeclaredMessage message, Parameters parameters, const Callback<Args...>& callback, Keys... keys) const {
        return Request(message, parameters, [=](Text errorCode, const DravoObjectPtr& data) {
            const Received reply = Received::Reply(errorCode, data);
            callback ? std::apply(callback, reply.ReadAll<Args...>(keys...)) : reply.ReadLists<Args...>(keys...);
        });
    }

    /// For a reply that needs more than passing on.
    bool Request(DeclaredMessage message, Parameters parameters,
                 AbstractCommunicatorRequest::ResponseHandler handler) const;

    /// Raises `event` for every message of this type. The keys are as for `Send`.
    template <class... Args, class... Keys>
    void OnPush(const char* messageType, const PushEvent<Args...>& event, Keys... keys) {
        Listen(messageType, [&event, keys...](Text errorCode, const DravoObjectPtr& data) {
            const Received push = Received::Push(errorCode, data);
            if (event.Empty()) return push.ReadLists<Args...>(keys...);
            std::apply([&](const auto&... fields) { event.Raise(fields...); }, push.ReadAll<Args...>(keys...));
        });
    }

    /// A message to read fields from. One that is malformed throws, unless it is a reply that reports an error.
    class Received {
    public:
        static Received Reply(Text errorCode, const DravoObjectPtr& data);
        static Received Push(Text errorCode, const DravoObjectPtr& data) { return {errorCode, data, false}; }

        template <class T, class Key>
        T Read(Key key) const {
            try {
                T field{};
                Fill(key, field);
                return field;
            } catch (const std::exception&) {
                if (!_refused) throw;
                return T{};
            }
        }

        /// With one key fewer than there are arguments, the first of those is the error code.
        template <class... Args, class... Keys>
        std::tuple<std::decay_t<Args>...> ReadAll(Keys... keys) const {
            if constexpr (sizeof...(Keys) < sizeof...(Args)) {
                return ReadAll<Args...>(ErrorCode{}, keys...);
            } else {
                return {Read<std::decay_t<Args>>(keys)...};
            }
        }

        /// Reads the lists among the fields and drops them. Lists are read even when nobody hears of them, so that a
        /// malformed one is reported all the same.
        template <class... Args, class... Keys>
        void ReadLists(Keys... keys) const {
            if constexpr (sizeof...(Keys) < sizeof...(Args)) {
                ReadLists<Args...>(ErrorCode{}, keys...);
            } else {
                (ReadIfList<std::decay_t<Args>>(keys), ...);
            }
        }

    private:
        template <class T, class Key>
        void ReadIfList(Key key) const {
            if constexpr (IS_LIST<T>) Read<T>(key);
        }

        Received(Text errorCode, const DravoObjectPtr& data, bool refused)
            : _errorCode(errorCode), _data(data), _refused(refused) {}

        static DravoObjectPtr ParseRecord(const DravoValue& text);
        const DravoValue& At(const char* key) const;

        void Fill(ErrorCode, std::string& field) const { field = _errorCode; }
        void Fill(const char* key, auto& field) const { ReadField(At(key), field); }
        void Fill(JsonText text, auto& record) const { ReadField(ParseRecord(At(text.Key)), record); }

        template <class Record>
        void Fill(JsonText texts, std::vector<Record>& records) const {
            for (const DravoValue& text : OrEmpty(At(texts.Key).AsList()))
                records.push_back(Record::From(ParseRecord(text)));
        }

        Text _errorCode;
        const DravoObjectPtr& _data;
        bool _refused;
    };

private:
    void Listen(const char* messageType, AbstractCommunicatorRequest::ResponseHandler handler);
    void OnMessageReceived(Text messageType, Text errorCode, const DravoObjectPtr& data, int requestId) const;

    AbstractDravoApiService& _service;
    OrderedMap<std::string, AbstractCommunicatorRequest::ResponseHandler> _pushHandlers;
};

}  // namespace Velmor::Dravo::Api
