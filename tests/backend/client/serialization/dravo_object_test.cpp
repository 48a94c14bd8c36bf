#include "backend/client/serialization/dravo_object.h"

#include <cmath>

#include <gtest/gtest.h>

#include "backend/client/serialization/type_converter.h"

namespace Velmor {
namespace {

struct Badge : IDravoObjectConvertable {
    DravoObject ConvertToDravoObject() const override { return {{"id", 1}}; }
};

/// Each case is a stored value and what the getter makes of it; none stands for the default.
template <class T>
void ExpectConversions(std::initializer_list<std::pair<DravoValue, std::optional<T>>> cases) {
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(DravoObject({{"key", value}}).TryGetValue<T>("key"), expected) << value.ToString();
    }
}

TEST(DravoObject, GettersConvertWhatCanBeConverted) {
    constexpr auto NONE = std::nullopt;
    ExpectConversions<int>({{nullptr, NONE},
                            {" +12 ", 12},
                            {"12.5", NONE},
                            {12.5, 12},
                            {13.5f, 14},
                            {true, 1},
                            {std::uint16_t{300}, 300},
                            {std::int64_t{1} << 31, NONE},
                            {2147483647.5, NONE},
                            {-2147483648.5, INT32_MIN},
                            {NAN, NONE},
                            {DravoList{1}, NONE}});
    ExpectConversions<std::uint16_t>({{-1, NONE}, {65535, 65535}, {65536, NONE}, {-0.4, 0}});
    ExpectConversions<std::uint64_t>({{"18446744073709551615", UINT64_MAX}, {18446744073709551616.0, NONE}});
    ExpectConversions<bool>({{" TRUE", true}, {"false", false}, {2, true}, {0.0, false}, {"1", NONE}});
    ExpectConversions<float>({{5, 5.0f}, {"1,250.5e1", 12505.0f}, {"1e39", NONE}, {"x", NONE}});
    ExpectConversions<std::string>(
        {{nullptr, ""}, {true, "True"}, {0.1f, "0.1"}, {1e20, "1E+20"}, {DravoObject(), NONE}});
    ExpectConversions<DravoObjectPtr>({{nullptr, DravoObjectPtr()}, {"text", NONE}});
}

TEST(DravoObject, AnAbsentKeyIsNotANullOne) {
    const DravoObject object{{"null", nullptr}};
    EXPECT_TRUE(object["absent"].IsNull());
    EXPECT_EQ(object.SafeGetValue("absent", 7), 7);
    EXPECT_EQ(object.SafeGetString("absent", "default"), "default");
    EXPECT_EQ(object.SafeGetString("null", "default"), "");
    EXPECT_EQ(object.SafeGetValue<std::optional<std::string>>("null", "default"), std::nullopt);
}

TEST(DravoObject, WritesCompactJsonInOrder) {
    const DravoObject object{{"z", DravoList{1.5f, true, nullptr, NAN, 1e20, DravoList(), DravoObject()}},
                             {"params", Bytes{1, 255}},
                             {"records", std::vector<Badge>(1)}};
    EXPECT_EQ(object.ToJSONString(), R"({"z":[1.5,true,null,null,1e+20,[],{}],"param":[1,255],"records":[null]})");
    EXPECT_EQ(object.ToGenericJSONString(),
              R"({"z":[1.5,true,null,null,1e+20,[],{}],"params":[1,255],"records":[{"id":1}]})");
}

TEST(DravoObject, EscapesKeysAndTextsSoThatTheyReadBack) {
    const std::string awkward("\"\\\b\f\n\r\t\x1f\0я", 11);
    const DravoObject object{{awkward, awkward}};
    EXPECT_EQ(DravoObject::ConvertToJSONString(awkward), R"("\"\\\b\f\n\r\t\u001f\u0000я")");
    EXPECT_EQ(*DravoObject::FromJSONString(object.ToJSONString()), object);
    EXPECT_EQ(DravoObject::FromJSONString("null"), nullptr);
    EXPECT_THROW(DravoObject::FromJSONString("[]"), ConversionError);
}

TEST(DravoObject, ContentIsEqualInAnyOrderButOnlyInKindAndIdentity) {
    const DravoObjectPtr nested = MakeDravoObject();
    const DravoObject object{{"a", 1}, {"b", nested}};
    EXPECT_TRUE(DravoObject::ContentEquals(object, {{"b", nested}, {"a", 1}}));
    EXPECT_FALSE(DravoObject::ContentEquals(object, {{"a", std::int64_t{1}}, {"b", nested}}));
    EXPECT_FALSE(DravoObject::ContentEquals(object, {{"a", 1}, {"b", MakeDravoObject()}}));
    EXPECT_FALSE(DravoObject::ContentEquals(object, {{"a", 1}, {"b", nested}, {"c", nullptr}}));
    EXPECT_FALSE(DravoObject::ContentEquals(nested, nullptr));
    EXPECT_TRUE(DravoObject::ContentEquals(DravoObjectPtr(), nullptr));
}

TEST(DravoObject, DisposeClearsNestedObjectsButNotThoseInLists) {
    const DravoObjectPtr nested = MakeDravoObject({{"a", 1}});
    const DravoObjectPtr listed = MakeDravoObject({{"a", 1}});
    DravoObject object{{"nested", nested}, {"list", DravoList{listed}}};
    object.Dispose();
    EXPECT_TRUE(object.Empty() && nested->Empty());
    EXPECT_FALSE(listed->Empty());
}

TEST(TypeConverter, TurnsNullIntoZeroAndFailsAloud) {
    EXPECT_EQ(TypeConverter::Convert<int>(nullptr), 0);
    EXPECT_EQ(TypeConverter::Convert<std::optional<std::string>>(nullptr), std::nullopt);
    EXPECT_EQ(TypeConverter::Convert<std::string>(7), "7");
    EXPECT_EQ(TypeConverter::Convert<std::vector<int>>(DravoList{"42", 2.5}), std::vector({42, 2}));
    EXPECT_THROW(TypeConverter::Convert<int>("x"), ConversionError);
    EXPECT_THROW(TypeConverter::Convert<int>(DravoList{1}), ConversionError);
    EXPECT_THROW(TypeConverter::Convert<std::vector<int>>(DravoList{1, nullptr}), ConversionError);
}

}  // namespace
}  // namespace Velmor
