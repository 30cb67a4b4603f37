// Ideas for future tests: records nested several levels deep inside lists of lists;
// a schema with two fields of the same key (should be caught at compile time).
#include "platform/storage/Json.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace voralind {
namespace {

// Pins down how records become JSON text and come back. The sample types list their members in a
// static Fields() tuple, which gives the keys and their order for writing and the targets for
// reading. Most tests call ToText and compare the exact text, or Parse a text and compare the
// record. Parse starts from a freshly constructed record and changes the keys it finds, while
// FromText and FromValue fill a record that the caller supplies. A failed read shows as an empty
// optional plus an error string that leads to the bad key.
enum class Kind : int32_t { First = 0, Second = 1, Far = 7 };

// Serves as a list element, so reading and writing Sample has to go through a second Fields() for
// each entry of items.
struct Item {
    std::string name;
    Kind kind = Kind::First;

    static constexpr auto Fields() { return std::tuple{Json::Field{"name", &Item::name}, Json::Field{"kind", &Item::kind}}; }
    friend bool operator==(const Item&, const Item&) = default;
};

// A record with one field of every kind the save files use.
struct Sample {
    // Most defaults here differ from zero or empty, so a field that a read wrongly reset would
    // differ from one that kept its value.
    std::string title = "plate";
    int32_t count = 3;
    float weight = 0.5f;
    bool sold = false;
    Kind kind = Kind::Far;
    Color tint{0.25f, 1.0f, 0.0f, 1.0f};
    std::vector<Item> items;
    // Starts with two elements: a reader that appended to the list instead of replacing it would
    // show up by its length.
    std::vector<float> weights{1.0f, 2.0f};

    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"title", &Sample::title},   Json::Field{"count", &Sample::count},
                          Json::Field{"weight", &Sample::weight}, Json::Field{"sold", &Sample::sold},
                          Json::Field{"kind", &Sample::kind},     Json::Field{"tint", &Sample::tint},
                          Json::Field{"items", &Sample::items},   Json::Field{"weights", &Sample::weights}};
    }
    friend bool operator==(const Sample&, const Sample&) = default;
};

struct FloatBox {
    float value = 0.0f;
    static constexpr auto Fields() { return std::tuple{Json::Field{"value", &FloatBox::value}}; }
};

// The 64-bit members reach values that a double cannot hold exactly, which separates integer
// handling from floating-point handling.
struct Numbers {
    int32_t i32 = 0;
    int64_t i64 = 0;
    uint64_t u64 = 0;
    double d = 0.0;
    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"i32", &Numbers::i32}, Json::Field{"i64", &Numbers::i64},
                          Json::Field{"u64", &Numbers::u64}, Json::Field{"d", &Numbers::d}};
    }
    friend bool operator==(const Numbers&, const Numbers&) = default;
};

struct Text {
    std::string text;
    static constexpr auto Fields() { return std::tuple{Json::Field{"text", &Text::text}}; }
};

// Covers the types that have no Fields() in this test: both vector types and a map with string
// keys.
struct Pose {
    Vector3 position{0.0f};
    Vector2 offset{0.0f};
    std::map<std::string, int32_t> counts;
    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"position", &Pose::position}, Json::Field{"offset", &Pose::offset},
                          Json::Field{"counts", &Pose::counts}};
    }
};

TEST(JsonTest, WritesOneObjectWithTheDeclaredKeysInOrder)
{
    Sample sample;
    sample.items = {{"Tool_default", Kind::First}, {"Brush \"round\"", Kind::Second}};

    // Keys follow the tuple in Fields(), enumerations are written as their number (Far is 7), and
    // a Color becomes an object with r, g, b, a.
    EXPECT_EQ(Json::ToText(sample),
              R"({"title":"plate","count":3,"weight":0.5,"sold":false,"kind":7,)"
              R"("tint":{"r":0.25,"g":1.0,"b":0.0,"a":1.0},)"
              R"("items":[{"name":"Tool_default","kind":0},{"name":"Brush \"round\"","kind":1}],)"
              R"("weights":[1.0,2.0]})");
}

TEST(JsonTest, WritesFloatsInTheirShortestExactFormWithADecimalPoint)
{
    // The text has just enough digits to give the same float again: 0.1f is 0.1, not the longer
    // decimal of its stored value. Whole numbers gain ".0", but 1e+10 and 1e-45 do not, as the
    // exponent already marks them as floating point.
    const std::pair<float, const char*> cases[] = {
        {0.5f, "0.5"},         {1.0f, "1.0"},        {3.0f, "3.0"},
        {0.1f, "0.1"},         {-2.25f, "-2.25"},    {0.0f, "0.0"},
        {-0.0f, "-0.0"},       {16777216.0f, "16777216.0"}, {1e10f, "1e+10"},
        {1.5e-5f, "1.5e-05"},  {FLT_MAX, "3.4028235e+38"},  {FLT_TRUE_MIN, "1e-45"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(Json::ToText(FloatBox{value}), std::string(R"({"value":)") + text + "}") << text;
        const auto back = Json::Parse<FloatBox>(Json::ToText(FloatBox{value}));
        ASSERT_TRUE(back.has_value()) << text;
        // Zero and negative zero compare equal here, so the sign of -0.0 is checked by the text
        // comparison alone.
        EXPECT_EQ(back->value, value) << text;
    }
}

TEST(JsonTest, WritesANumberThatIsNotFiniteAsZeroWithAWarning)
{
    LogCapture log;

    // JSON has no notation for NaN or infinity, so writing them out would make the whole text
    // unreadable; zero keeps the other fields usable.
    EXPECT_EQ(Json::ToText(FloatBox{std::numeric_limits<float>::quiet_NaN()}), R"({"value":0.0})");
    EXPECT_EQ(Json::ToText(FloatBox{-std::numeric_limits<float>::infinity()}), R"({"value":0.0})");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST(JsonTest, WritesAndReadsIntegersAtTheEdgesOfTheirRange)
{
    // Passing these through a double would lose digits: 18446744073709551615 is 2^64 - 1, and the
    // nearest double is 2^64.
    const Numbers numbers{std::numeric_limits<int32_t>::min(), std::numeric_limits<int64_t>::min(),
                          std::numeric_limits<uint64_t>::max(), 0.1};
    const std::string text = Json::ToText(numbers);

    EXPECT_EQ(text, R"({"i32":-2147483648,"i64":-9223372036854775808,"u64":18446744073709551615,"d":0.1})");
    EXPECT_EQ(Json::Parse<Numbers>(text), numbers);
}

TEST(JsonTest, EscapesStringsSoThatTheyReadBack)
{
    const std::pair<std::string, std::string> cases[] = {
        {"quote \" and \\", R"("quote \" and \\")"},
        {"line\nbreak\ttab", R"("line\nbreak\ttab")"},
        {std::string("nul\0and\x01", 8), R"("nul\u0000and\u0001")"},
        {"Glasur \xC3\xBC", "\"Glasur \xC3\xBC\""},
        {"bad \xFF byte", "\"bad \xEF\xBF\xBD byte\""}, // replaced by U+FFFD
    };
    for (const auto& [value, json] : cases) {
        const std::string text = Json::ToText(Text{value});
        EXPECT_EQ(text, R"({"text":)" + json + "}");
        const auto back = Json::Parse<Text>(text);
        ASSERT_TRUE(back.has_value()) << json;
        // The invalid byte was replaced on writing, so that case cannot give back its original
        // value; it still has to parse.
        if (value.find('\xFF') == std::string::npos) {
            EXPECT_EQ(back->text, value);
        }
    }
}

TEST(JsonTest, RoundTripsEveryFieldKind)
{
    Sample sample;
    sample.title = "Plate_07";
    sample.count = -12;
    sample.weight = 0.1f;
    sample.sold = true;
    sample.kind = Kind::Second;
    sample.tint = {0.93f, 0.8f, 0.7f, 0.0f};
    sample.items = {{"a", Kind::Far}, {"", Kind::First}};
    // An empty list must be written and read as a value of its own; if it were skipped, the
    // constructor's {1, 2} would come back.
    sample.weights = {};

    // An empty optional is unequal to every Sample, so a failed parse fails this line as well.
    EXPECT_EQ(Json::Parse<Sample>(Json::ToText(sample)), sample);
}

TEST(JsonTest, MissingKeysKeepTheConstructorValues)
{
    const auto sample = Json::Parse<Sample>(R"({"count":9})");

    ASSERT_TRUE(sample.has_value());
    Sample expected;
    expected.count = 9;
    EXPECT_EQ(*sample, expected);
}

TEST(JsonTest, MissingKeysInsideNestedRecordsKeepTheirDefaults)
{
    const auto sample = Json::Parse<Sample>(R"({"tint":{"r":0.5},"items":[{},{"kind":1}]})");

    ASSERT_TRUE(sample.has_value());
    // Green, blue and alpha come from Sample's own initializer for tint, with only r replaced by
    // 0.5.
    EXPECT_EQ(sample->tint, (Color{0.5f, 1.0f, 0.0f, 1.0f}));
    // List entries start from a default Item, so {} gives an empty name and Kind::First.
    EXPECT_EQ(sample->items, (std::vector<Item>{{"", Kind::First}, {"", Kind::Second}}));
}

TEST(JsonTest, AListInTheTextReplacesTheConstructorsList)
{
    const auto sample = Json::Parse<Sample>(R"({"weights":[4]})");

    ASSERT_TRUE(sample.has_value());
    EXPECT_EQ(sample->weights, std::vector<float>{4.0f});
}

TEST(JsonTest, ExtraKeysAreIgnored)
{
    // Unknown keys sit before, between and inside known ones, with nested and null values.
    // Skipping them must leave the reader in step, or count and sold would be lost.
    const auto sample =
        Json::Parse<Sample>(R"({"unknown":[1,{"deep":[[]]}],"count":4,"tint":{"r":1,"x":"y"},"sold":true,"more":null})");

    ASSERT_TRUE(sample.has_value());
    EXPECT_EQ(sample->count, 4);
    EXPECT_TRUE(sample->sold);
    EXPECT_EQ(sample->tint.r, 1.0f);
}

TEST(JsonTest, NumbersAreAcceptedInEitherForm)
{
    // What counts is the value, not the notation: 3.0 is a whole number and fits count, and 1e0 is
    // 1, which is Kind::Second.
    const auto sample = Json::Parse<Sample>(R"({"count":3.0,"weight":2,"kind":1e0,"weights":[1,2.5,-0]})");

    ASSERT_TRUE(sample.has_value());
    EXPECT_EQ(sample->count, 3);
    EXPECT_EQ(sample->weight, 2.0f);
    EXPECT_EQ(sample->kind, Kind::Second);
    EXPECT_EQ(sample->weights, (std::vector<float>{1.0f, 2.5f, 0.0f}));
    // 1.8446744073709550e19 is below the midpoint between 2^64 - 2048 and 2^64, so it rounds to a
    // double that still fits uint64_t. Rounded up to 2^64 it would be out of range.
    EXPECT_EQ(Json::Parse<Numbers>(R"({"i32":1e2,"u64":1.8446744073709550e19})")->i32, 100);
}

TEST(JsonTest, FloatsJustAboveTheLargestFloatReadAsTheLargestFloat)
{
    // Below the midpoint to 2^128 a decimal still rounds to FLT_MAX, the way a float parser reads it.
    EXPECT_EQ(Json::Parse<FloatBox>(R"({"value":3.4028235677e38})")->value, FLT_MAX);
    // As a double, 3.4028235e38 is slightly larger than FLT_MAX (about 3.40282347e38), so a plain
    // comparison with FLT_MAX would refuse it.
    EXPECT_EQ(Json::Parse<FloatBox>(R"({"value":-3.4028235e38})")->value, -FLT_MAX);
    // The midpoint lies near 3.40282357e38; this value is above it and would round to infinity.
    EXPECT_FALSE(Json::Parse<FloatBox>(R"({"value":3.4028236e38})").has_value());
}

TEST(JsonTest, EnumerationsKeepNumbersTheyDoNotName)
{
    const auto sample = Json::Parse<Sample>(R"({"kind":42})");

    ASSERT_TRUE(sample.has_value());
    // Kind has a fixed underlying type, so it can hold 42 without a matching enumerator, and the
    // number survives the read.
    EXPECT_EQ(int32_t(sample->kind), 42);
}

TEST(JsonTest, AKeyOfTheWrongTypeMakesTheTextUnreadable)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // Each message starts with the path to the bad value, one part per level: "items: [0]: name:"
    // is the name of the first list entry. A number with a fraction has its own message, apart
    // from other wrong types. The range cases include the first values beyond int32_t, -2147483649
    // and 2147483648.0.
    const Case cases[] = {
        {R"({"count":"3"})", "count: expected an integer"},
        {R"({"count":2.5})", "count: expected a whole number"},
        {R"({"count":3000000000})", "count: integer out of range"},
        {R"({"count":-2147483649})", "count: integer out of range"},
        {R"({"count":2147483648.0})", "count: integer out of range"},
        {R"({"count":true})", "count: expected an integer"},
        {R"({"count":null})", "count: expected an integer"},
        {R"({"kind":1.5})", "kind: expected a whole number"},
        {R"({"weight":"0.5"})", "weight: expected a number"},
        {R"({"weight":1e39})", "weight: number out of range"},
        {R"({"weight":-3.41e38})", "weight: number out of range"},
        {R"({"sold":1})", "sold: expected true or false"},
        {R"({"title":5})", "title: expected a string"},
        {R"({"tint":[1,2,3,4]})", "tint: expected an object"},
        {R"({"tint":{"g":"green"}})", "tint: g: expected a number"},
        {R"({"items":{}})", "items: expected an array"},
        {R"({"items":[{"name":"a"},1]})", "items: [1]: expected an object"},
        {R"({"items":[{"name":7}]})", "items: [0]: name: expected a string"},
        {R"({"weights":[1,"2"]})", "weights: [1]: expected a number"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case keeps an earlier message from passing for this one.
        std::string error;
        EXPECT_FALSE(Json::Parse<Sample>(c.text, &error).has_value()) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(JsonTest, TextThatIsNotOneObjectIsUnreadable)
{
    // Two failures are told apart: text that does not parse, and valid JSON whose top level is
    // something other than an object. 1e400 is in the first group because it overflows even a
    // double, whereas 1e39 parses and is then refused by the float field.
    const std::pair<const char*, const char*> cases[] = {
        {"", "not valid JSON"},
        {"not json", "not valid JSON"},
        {R"({"count":1)", "not valid JSON"},
        {R"({"count":1} {})", "not valid JSON"},
        {R"({"count":01})", "not valid JSON"},
        {R"({"weight":1e400})", "not valid JSON"},
        {"{\"title\":\"\xFF\"}", "not valid JSON"},
        {"[]", "not a JSON object"},
        {"5", "not a JSON object"},
        {"null", "not a JSON object"},
        {R"("text")", "not a JSON object"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(Json::Parse<Sample>(text, &error).has_value()) << text;
        EXPECT_EQ(error, reason) << text;
    }
}

TEST(JsonTest, WhitespaceAndAByteOrderMarkAroundTheObjectAreAccepted)
{
    EXPECT_EQ(Json::Parse<Sample>(" \n{ \"count\" : 8 }\n")->count, 8);
    // The three leading bytes are the UTF-8 byte order mark, which some editors put at the start
    // of a file.
    EXPECT_EQ(Json::Parse<Sample>("\xEF\xBB\xBF{\"count\":8}")->count, 8);
}

TEST(JsonTest, FromTextFillsAnExistingRecord)
{
    Sample sample;
    sample.title = "kept";

    ASSERT_TRUE(Json::FromText(R"({"count":1})", sample));
    // The value set before the call survives, not the constructor's "plate": FromText works on the
    // record as it stands.
    EXPECT_EQ(sample.title, "kept");
    EXPECT_EQ(sample.count, 1);
}

TEST(JsonTest, FromValueReadsARecordEmbeddedInOtherJson)
{
    const nlohmann::json asset = nlohmann::json::parse(R"({"name":"Plate_00","default":{"name":"Tool","kind":7}})");
    Item item;

    // Indexing a const json object needs a key that exists, as it cannot insert one. The nested
    // value is read directly, without being turned back into text.
    ASSERT_TRUE(Json::FromValue(asset["default"], item));
    EXPECT_EQ(item, (Item{"Tool", Kind::Far}));
}

TEST(JsonTest, VectorsAndStringMapsHaveObjectForms)
{
    Pose pose;
    pose.position = {1.0f, -2.5f, 0.0f};
    pose.offset = {0.25f, 4.0f};
    // A std::map is ordered by key, so "a" is written before "b" although it is listed second.
    pose.counts = {{"b", 2}, {"a", 1}};
    const std::string text = Json::ToText(pose);

    EXPECT_EQ(text, R"({"position":{"x":1.0,"y":-2.5,"z":0.0},"offset":{"x":0.25,"y":4.0},"counts":{"a":1,"b":2}})");
    const auto back = Json::Parse<Pose>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->position, pose.position);
    EXPECT_EQ(back->offset, pose.offset);
    EXPECT_EQ(back->counts, pose.counts);
}

} // namespace
} // namespace voralind
