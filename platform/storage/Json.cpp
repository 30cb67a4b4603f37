/*
 * Turns single values into JSON text and checks and converts parsed values back. Writing appends
 * to a string the caller owns; reading parses the whole text into a tree, which the templates in
 * Json.h then walk through the callbacks and accessors here. A value reader that refuses its input
 * returns false with a short reason in error and leaves its output untouched, and the templates
 * put the key or index in front of that reason. No state is kept between calls.
 */
#include "platform/storage/Json.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>

namespace voralind::Json::detail {

void AppendFloat(std::string& out, double value, bool isFloat)
{
    // std::to_chars would print "inf" or "nan" here, which a JSON parser rejects, making the whole
    // saved text unreadable.
    if (!std::isfinite(value)) {
        Log::Warning("storage", Concat("A number that is not finite (", value, ") was saved as 0.0"));
        out += "0.0";
        return;
    }
    // Shortest text that reads back as the same value: a float 0.1f is "0.1", not the
    // "0.10000000149011612" its conversion to double would print.
    char buffer[40];
    const auto result = isFloat ? std::to_chars(buffer, buffer + sizeof buffer, float(value))
                                : std::to_chars(buffer, buffer + sizeof buffer, value);
    // std::to_chars writes no terminating zero, so the length comes from result.ptr.
    const std::string_view text(buffer, size_t(result.ptr - buffer));
    out += text;
    // Whole values keep a decimal point, so the file shows which numbers are floats.
    if (text.find_first_of(".e") == std::string_view::npos) {
        // 3.0 comes out of to_chars as "3" and becomes "3.0"; "0.5" and "1e+10" stay as they are.
        out += ".0";
    }
}

void AppendString(std::string& out, std::string_view text)
{
    // Keys and asset names are plain ASCII: they need no escaping.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // A control character, a quote, a backslash or any byte of a multi-byte UTF-8 character
        // sends the text to the slower path below. Empty text counts as plain and gives "".
        return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
    });
    if (plain) {
        out += '"';
        out += text;
        out += '"';
        return;
    }
    // nlohmann's escaping, with bad UTF-8 replaced by U+FFFD: the text must read back.
    out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AppendInteger(std::string& out, int64_t value)
{
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room and its error code needs no check.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendInteger(std::string& out, uint64_t value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

bool ParseObject(std::string_view text, void* context, ReadFunction read, std::string& error)
{
    // The last argument turns exceptions off: bad or empty text gives a discarded value instead of
    // a throw.
    const nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!value.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // The tree dies when this function returns, so read must copy out what it wants and keep no
    // pointer into it.
    return read(context, value, error);
}

bool IsObject(const nlohmann::json& value) { return value.is_object(); }

// Parses the old text and adds its undeclared members before the closing brace. With out {"a":1},
// previous {"a":5,"b":2} and the key "a", the result is {"a":1,"b":2}: the record's own value
// wins. Added members come in nlohmann's sorted key order, not in the order of the old text.
void AppendOtherMembers(std::string& out, std::string_view previous, const std::string_view* keys, size_t keyCount)
{
    if (previous.empty() || out.empty() || out.back() != '}') {
        return;
    }
    const nlohmann::json value = nlohmann::json::parse(previous.begin(), previous.end(), nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
        return;
    }
    const std::string_view* keysEnd = keys + keyCount;
    // The brace comes off only after the last early return, so those returns leave out a complete
    // object.
    out.pop_back();
    bool empty = out.size() == 1; // just "{"
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (std::find(keys, keysEnd, std::string_view(it.key())) != keysEnd) {
            continue;
        }
        if (!empty) {
            out += ',';
        }
        empty = false;
        AppendString(out, it.key());
        out += ':';
        out += it.value().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    out += '}';
}

// The pointer leads into object and is valid only while that tree lives unchanged.
const nlohmann::json* FindMember(const nlohmann::json& object, std::string_view key)
{
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// False means that a visit stopped the walk; an empty object gives true. What earlier visits
// stored stays in context, so the caller must discard it on false.
bool ForEachMember(const nlohmann::json& object, void* context, MemberFunction visit)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!visit(context, it.key(), it.value())) {
            return false;
        }
    }
    return true;
}

bool IsArray(const nlohmann::json& value) { return value.is_array(); }
size_t ArraySize(const nlohmann::json& array) { return array.size(); }
// There is no bounds check: index must be below ArraySize.
const nlohmann::json& ArrayElement(const nlohmann::json& array, size_t index) { return array[index]; }

bool ReadBool(const nlohmann::json& value, bool& out, std::string& error)
{
    if (!value.is_boolean()) {
        error = "expected true or false";
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool ReadString(const nlohmann::json& value, std::string& out, std::string& error)
{
    if (!value.is_string()) {
        error = "expected a string";
        return false;
    }
    out = value.get_ref<const std::string&>();
    return true;
}

// nlohmann stores a plain literal without a minus sign as unsigned, one with it as signed, and one
// with a fraction or exponent as a double, hence the three branches. An output that cannot hold
// the number is set to 0, so the caller must take the one matching its field's signedness.
bool ReadInteger(const nlohmann::json& value, int64_t min, uint64_t max, int64_t& asSigned, uint64_t& asUnsigned,
                 std::string& error)
{
    constexpr uint64_t kInt64Max = uint64_t(std::numeric_limits<int64_t>::max());
    // This test must come first, because is_number_integer is also true for unsigned values.
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        if (number > max) {
            error = "integer out of range";
            return false;
        }
        asUnsigned = number;
        asSigned = number <= kInt64Max ? int64_t(number) : 0;
        return true;
    }
    if (value.is_number_integer()) {
        const int64_t number = value.get<int64_t>();
        // The cast to unsigned is reached only for numbers from 0 up; a negative one would wrap to
        // a huge value and fail the test against max.
        if (number < min || (number >= 0 && uint64_t(number) > max)) {
            error = "integer out of range";
            return false;
        }
        asSigned = number;
        asUnsigned = number >= 0 ? uint64_t(number) : 0;
        return true;
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // 5.0 and 1e3 pass as whole numbers, 2.5 does not.
        if (std::trunc(number) != number) {
            error = "expected a whole number";
            return false;
        }
        // Every integer maximum is 2^n - 1, so 2^n (exact in a double) bounds it from above;
        // every minimum is 0 or -2^(n-1), exact too.
        const double above = (double(max / 2) + 1.0) * 2.0;
        // For a maximum of 255, above is (127 + 1) * 2 = 256, so 255.0 passes and 256.0 fails. The
        // casts below rely on this test, since converting a double outside the integer's range is
        // undefined.
        if (number < double(min) || number >= above) {
            error = "integer out of range";
            return false;
        }
        if (number < 0.0) {
            asSigned = int64_t(number);
            asUnsigned = 0;
        } else {
            asUnsigned = uint64_t(number);
            asSigned = asUnsigned <= kInt64Max ? int64_t(asUnsigned) : 0;
        }
        return true;
    }
    error = "expected an integer";
    return false;
}

bool ReadFloat(const nlohmann::json& value, bool isFloat, double& out, std::string& error)
{
    double number = 0.0;
    if (value.is_number_unsigned()) {
        number = double(value.get<uint64_t>());
    } else if (value.is_number_integer()) {
        number = double(value.get<int64_t>());
    } else if (value.is_number_float()) {
        number = value.get<double>();
    } else {
        error = "expected a number";
        return false;
    }
    if (isFloat && std::fabs(number) > double(FLT_MAX)) {
        // FLT_MAX itself prints as 3.4028235e+38, a little above it: anything below the
        // midpoint to the next power of two still rounds to FLT_MAX.
        const double roundsToMax = double(FLT_MAX) + std::ldexp(1.0, 103);
        // 3.4028235e+38 passes and becomes FLT_MAX, while 3.5e+38 is refused.
        if (!(std::fabs(number) < roundsToMax)) {
            error = "number out of range";
            return false;
        }
        // Clamping keeps the sign and makes the caller's later cast to float stay in range.
        number = std::copysign(double(FLT_MAX), number);
    }
    out = number;
    return true;
}

} // namespace voralind::Json::detail
