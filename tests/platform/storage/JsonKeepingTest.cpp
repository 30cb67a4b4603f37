// Rewriting a file that two record types share keeps the other one's keys.
#include "platform/storage/Json.h"

#include <gtest/gtest.h>

namespace voralind {
namespace {

// Checks Json::ToTextKeeping, which writes a record's own fields first and then adds the keys of a
// previous text that the record does not declare. The Fields() tuple of Status gives the key names
// and their order. The tests compare exact text, so key order and number form matter too.
struct Status {
    std::string plateName;
    int32_t craftedPlateStatus = 0;

    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"plateName", &Status::plateName},
                          Json::Field{"craftedPlateStatus", &Status::craftedPlateStatus}};
    }
};

TEST(JsonKeepingTest, KeysTheRecordDoesNotDeclareFollowItsOwn)
{
    const Status record{"Plate_01", 1};

    const std::string text = Json::ToTextKeeping(
        record, R"({"stars":2.5,"craftedPlateStatus":0,"mainColor":{"r":1.0,"g":0.5,"b":0.0,"a":1.0},"tags":["a"]})");

    // Kept keys come out sorted by name, also inside mainColor, where r, g, b, a became a, b, g,
    // r.
    EXPECT_EQ(text, R"({"plateName":"Plate_01","craftedPlateStatus":1,)"
                    R"("mainColor":{"a":1.0,"b":0.0,"g":0.5,"r":1.0},"stars":2.5,"tags":["a"]})");
    EXPECT_EQ(Json::Parse<Status>(text)->craftedPlateStatus, 1) << "the record's values win";
}

TEST(JsonKeepingTest, PreviousTextThatIsNotAnObjectAddsNothing)
{
    const Status record{"Plate_02", 2};
    for (const char* previous : {"", "garbage", "[1,2]", "null", "{\"stars\":", "{}"}) {
        EXPECT_EQ(Json::ToTextKeeping(record, previous), Json::ToText(record)) << previous;
    }
}

TEST(JsonKeepingTest, KeptKeysAreEscapedAsKeys)
{
    // The kept keys are unescaped by parsing, so they need escaping again on output.
    const std::string text = Json::ToTextKeeping(Status{}, R"({"a\"b":1,"line\nbreak":true})");

    EXPECT_EQ(text, R"({"plateName":"","craftedPlateStatus":0,"a\"b":1,"line\nbreak":true})");
}

} // namespace
} // namespace voralind
