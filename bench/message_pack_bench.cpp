/*
 * Compares our MessagePack encoder and decoder with nlohmann-json on a small reply and on a large
 * one. The messages are built and packed once by nlohmann-json, so both sides work from the same
 * bytes, and Compare registers four benchmarks for each message before main runs them.
 */
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "backend/client/serialization/message_pack.h"

namespace Velmor::MessagePack {
namespace {

using Json = nlohmann::ordered_json;

Bytes Reply(const char* type, Json data) {
    return Json::to_msgpack({{"t", type}, {"errorCode", "ok"}, {"id", 17}, {"data", std::move(data)}});
}

/// A player's attributes, as they come after each login.
Bytes TypicalReply() {
    Json list = Json::array({{{"key", "name"}, {"val", "Builder 4711"}}, {{"key", "noAds"}, {"val", false}}});
    // Each value is seven times the last, from 21 up to 847,425,747, so the integers take
    // MessagePack forms of several widths and still fit an int.
    for (int value = 3; const char* key : {"money", "energy", "fame", "avatarID", "keysMetal", "keysGold", "cityID",
                                           "energyTime", "keyMetalTime", "registrationTime"}) {
        list.push_back({{"key", key}, {"val", value *= 7}});
    }
    return Reply("attr.getAll", {{"list", list}});
}

/// A leaderboard of a megabyte.
Bytes LargeMessage() {
    Json list = Json::array();
    for (int place = 1; place <= 7700; ++place) {
        const std::string id = std::to_string(100'000 + place * 37);
        // The rows mix kinds of value: every fourth name is Cyrillic, at two bytes a letter in
        // UTF-8, ratings are floating-point, and the last badge is negative.
        list.push_back({{"place", place},
                        {"userID", 100'000 + place * 37},
                        {"score", 9'000'000 / place},
                        {"name", (place % 4 ? "Builder " : "Строитель ") + id},
                        {"rating", place * 0.25},
                        {"online", place % 3 == 0},
                        {"photo", "https://pictures.example/small/" + id + ".jpg"},
                        {"badges", {place % 7, place % 300, -place}}});
    }
    return Reply("leaderboard.get", {{"list", list}});
}

template <class Work>
void Register(const std::string& name, std::size_t bytes, Work work) {
    // The lambda is mutable because an encoder's work changes the buffer that it carries from one
    // iteration to the next.
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) mutable {
        for (auto _ : state) work();
        state.SetBytesProcessed(state.iterations() * bytes);
    })->Unit(benchmark::kMicrosecond);
}

/// Each encoder writes into a buffer that it keeps; each decoder builds a whole value and lets it go.
void Compare(const std::string& name, const Bytes& packed) {
    // Parsing happens here, at registration, so only the encoding is timed.
    Register("encode " + name + "/ours", packed.size(),
             [object = MessagePackDeserializer::Parse(packed).AsObject(), buffer = Bytes()]() mutable {
                 benchmark::DoNotOptimize(MessagePackSerializerNonAlloc().Serialize(buffer, *object));
             });
    Register("encode " + name + "/nlohmann-json", packed.size(),
             [json = Json::from_msgpack(packed), buffer = Bytes()]() mutable {
                 // to_msgpack appends, so without this the buffer would grow with each iteration.
                 buffer.clear();
                 Json::to_msgpack(json, buffer);
                 benchmark::DoNotOptimize(buffer.data());
             });
    // The bytes are captured by value, as the benchmark runs long after the argument is gone.
    Register("decode " + name + "/ours", packed.size(),
             [packed] { benchmark::DoNotOptimize(MessagePackDeserializer::Parse(packed)); });
    Register("decode " + name + "/nlohmann-json", packed.size(),
             [packed] { benchmark::DoNotOptimize(Json::from_msgpack(packed)); });
}

[[maybe_unused]] const bool REGISTERED = [] {
    Compare("a typical reply", TypicalReply());
    Compare("a 1 MB message", LargeMessage());
    return true;
}();

}  // namespace
}  // namespace Velmor::MessagePack
