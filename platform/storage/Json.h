// Json: the serializer of save records. A record is a plain struct that declares its
// fields once, in order, as {"key", &T::member}; that one list drives both directions.
//
//   struct DayInfo {
//       int32_t dayIndex = 0;
//       int32_t dayOrderIndex = 0;
//       static constexpr auto Fields()
//       {
//           return std::tuple{Json::Field{"dayIndex", &DayInfo::dayIndex},
//                             Json::Field{"dayOrderIndex", &DayInfo::dayOrderIndex}};
//       }
//   };
//   Json::ToText(info);            // {"dayIndex":0,"dayOrderIndex":0}
//   Json::Parse<DayInfo>(text);    // the record, or nothing when the text is unreadable
//
// Writing: one object, no whitespace, keys in declaration order. Integers as integers,
// enumerations as their numbers, floats in their shortest exact form and always with a
// decimal point or exponent (0.5, 1.0, 3.0, 1e+10; a float that is not finite is written
// as 0.0 with a warning, JSON has no form for it), bools as true/false, strings escaped
// (bad UTF-8 replaced), nested records as objects, std::vector as arrays, std::map with
// string keys as objects, Color as {"r","g","b","a"}, Vector2/Vector3 as {"x","y"(,"z")}.
//
// Reading: the text must be one JSON object. Missing keys keep the value the record
// already holds (its constructor's, for Parse), extra keys are ignored, integer and
// float fields accept either number form (an integer field only a whole value in its
// range). A key of the wrong type makes the whole text unreadable: the caller then uses
// its default record, as it does for text that is not JSON.
//
// Types the struct cannot declare itself (engine math types) specialise Json::Schema.
#pragma once

#include "platform/core/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace voralind::Json {

// One field of a record: its JSON key and the member it is stored in.
template <typename Owner, typename Member>
struct Field {
    constexpr Field(std::string_view k, Member Owner::*m) : key(k), member(m) {}
    std::string_view key;
    Member Owner::*member;
};

// The field list of a record type: T::Fields() unless specialised.
template <typename T>
struct Schema {};
template <typename T>
    requires requires { T::Fields(); }
struct Schema<T> {
    static constexpr auto Fields() { return T::Fields(); }
};
template <>
struct Schema<Color> {
    static constexpr auto Fields()
    {
        return std::tuple{Field{"r", &Color::r}, Field{"g", &Color::g}, Field{"b", &Color::b}, Field{"a", &Color::a}};
    }
};
template <>
struct Schema<Vector2> {
    static constexpr auto Fields() { return std::tuple{Field{"x", &Vector2::x}, Field{"y", &Vector2::y}}; }
};
template <>
struct Schema<Vector3> {
    static constexpr auto Fields()
    {
        return std::tuple{Field{"x", &Vector3::x}, Field{"y", &Vector3::y}, Field{"z", &Vector3::z}};
    }
};

template <typename T>
concept Record = requires { Schema<T>::Fields(); };

// Entry points
template <Record T> std::string ToText(const T& record);
// Reads text into record (see the top of this file). On false, *error (if given) says
// why and record may hold part of the text.
template <Record T> bool FromText(std::string_view text, T& record, std::string* error = nullptr);
// A new record (constructor values, then the text), or nothing when the text is unreadable.
template <Record T> std::optional<T> Parse(std::string_view text, std::string* error = nullptr);
// The same over a parsed value, for records embedded in other JSON (authored assets).
template <Record T> bool FromValue(const nlohmann::json& value, T& record, std::string* error = nullptr);
// The record's text followed by every member of `previous` (the file's old text) whose
// key the record does not declare, so that rewriting a file two record types share
// keeps what the other one wrote. Text that is not one JSON object adds nothing.
template <Record T> std::string ToTextKeeping(const T& record, std::string_view previous);

namespace detail {

// Non-template pieces (Json.cpp), so that record headers need only json_fwd.hpp.
void AppendFloat(std::string& out, double value, bool isFloat);
void AppendString(std::string& out, std::string_view text);
void AppendInteger(std::string& out, int64_t value);
void AppendInteger(std::string& out, uint64_t value);

// Parses text as one JSON object and hands it to read(context, object, error).
using ReadFunction = bool (*)(void* context, const nlohmann::json& object, std::string& error);
bool ParseObject(std::string_view text, void* context, ReadFunction read, std::string& error);
bool IsObject(const nlohmann::json& value);
// Appends to `out` (a record's text, ending in '}') the members of `previous` whose keys
// are not among `keys`.
void AppendOtherMembers(std::string& out, std::string_view previous, const std::string_view* keys, size_t keyCount);
// The member's value, or null when the object has no such key.
const nlohmann::json* FindMember(const nlohmann::json& object, std::string_view key);
// Calls visit(context, key, value) for each member in order until it returns false.
using MemberFunction = bool (*)(void* context, const std::string& key, const nlohmann::json& value);
bool ForEachMember(const nlohmann::json& object, void* context, MemberFunction visit);
bool IsArray(const nlohmann::json& value);
size_t ArraySize(const nlohmann::json& array);
const nlohmann::json& ArrayElement(const nlohmann::json& array, size_t index);
bool ReadBool(const nlohmann::json& value, bool& out, std::string& error);
bool ReadString(const nlohmann::json& value, std::string& out, std::string& error);
// Accepts a whole number in [min, max] in either number form. On success asSigned holds
// it when it fits an int64_t and asUnsigned when it is not negative.
bool ReadInteger(const nlohmann::json& value, int64_t min, uint64_t max, int64_t& asSigned, uint64_t& asUnsigned,
                 std::string& error);
// Accepts any number that rounds to a finite float (isFloat) or double; out is the
// number, clamped to the float range where it only rounds down to it.
bool ReadFloat(const nlohmann::json& value, bool isFloat, double& out, std::string& error);

template <typename T> struct IsVector : std::false_type {};
template <typename E, typename A> struct IsVector<std::vector<E, A>> : std::true_type {};
template <typename T> struct IsStringMap : std::false_type {};
template <typename V, typename C, typename A> struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};
template <typename T> inline constexpr bool kUnsupported = false;

template <typename V> void Write(std::string& out, const V& value);

template <Record T>
void WriteRecord(std::string& out, const T& record)
{
    out += '{';
    bool first = true;
    auto writeOne = [&](const auto& field) {
        if (!first) {
            out += ',';
        }
        first = false;
        AppendString(out, field.key);
        out += ':';
        Write(out, record.*(field.member));
    };
    std::apply([&](const auto&... field) { (writeOne(field), ...); }, Schema<T>::Fields());
    out += '}';
}

template <typename V>
void Write(std::string& out, const V& value)
{
    if constexpr (std::same_as<V, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_enum_v<V>) {
        Write(out, static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (std::signed_integral<V>) {
        AppendInteger(out, int64_t(value));
    } else if constexpr (std::unsigned_integral<V>) {
        AppendInteger(out, uint64_t(value));
    } else if constexpr (std::floating_point<V>) {
        AppendFloat(out, double(value), std::same_as<V, float>);
    } else if constexpr (std::same_as<V, std::string>) {
        AppendString(out, value);
    } else if constexpr (Record<V>) {
        WriteRecord(out, value);
    } else if constexpr (IsVector<V>::value) {
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            out += first ? "" : ",";
            first = false;
            Write(out, element);
        }
        out += ']';
    } else if constexpr (IsStringMap<V>::value) {
        out += '{';
        bool first = true;
        for (const auto& [key, element] : value) {
            out += first ? "" : ",";
            first = false;
            AppendString(out, key);
            out += ':';
            Write(out, element);
        }
        out += '}';
    } else {
        static_assert(kUnsupported<V>, "no JSON form for this type: declare Fields() or specialise Json::Schema");
    }
}

template <typename V> bool Read(const nlohmann::json& value, V& out, std::string& error);

template <Record T>
bool ReadRecord(const nlohmann::json& value, T& record, std::string& error)
{
    if (!IsObject(value)) {
        error = "expected an object";
        return false;
    }
    auto readOne = [&](const auto& field) {
        const nlohmann::json* found = FindMember(value, field.key);
        if (found && !Read(*found, record.*(field.member), error)) {
            error = std::string(field.key) + ": " + error;
            return false;
        }
        return true;
    };
    return std::apply([&](const auto&... field) { return (readOne(field) && ...); }, Schema<T>::Fields());
}

template <typename V>
bool Read(const nlohmann::json& value, V& out, std::string& error)
{
    if constexpr (std::same_as<V, bool>) {
        return ReadBool(value, out, error);
    } else if constexpr (std::is_enum_v<V>) {
        std::underlying_type_t<V> number{};
        if (!Read(value, number, error)) {
            return false;
        }
        out = static_cast<V>(number);
        return true;
    } else if constexpr (std::integral<V>) {
        int64_t asSigned = 0;
        uint64_t asUnsigned = 0;
        if (!ReadInteger(value, int64_t(std::numeric_limits<V>::min()), uint64_t(std::numeric_limits<V>::max()),
                         asSigned, asUnsigned, error)) {
            return false;
        }
        if constexpr (std::unsigned_integral<V>) {
            out = static_cast<V>(asUnsigned);
        } else {
            out = static_cast<V>(asSigned);
        }
        return true;
    } else if constexpr (std::floating_point<V>) {
        double number = 0.0;
        if (!ReadFloat(value, std::same_as<V, float>, number, error)) {
            return false;
        }
        out = static_cast<V>(number);
        return true;
    } else if constexpr (std::same_as<V, std::string>) {
        return ReadString(value, out, error);
    } else if constexpr (Record<V>) {
        return ReadRecord(value, out, error);
    } else if constexpr (IsVector<V>::value) {
        if (!IsArray(value)) {
            error = "expected an array";
            return false;
        }
        const size_t size = ArraySize(value);
        V list;
        list.reserve(size);
        for (size_t i = 0; i < size; ++i) {
            typename V::value_type element{};
            if (!Read(ArrayElement(value, i), element, error)) {
                // Appended, not `"[" + ... + error`: g++ 12 at -O3 warns falsely (-Wrestrict) on that.
                std::string where = "[";
                where.append(std::to_string(i)).append("]: ").append(error);
                error = std::move(where);
                return false;
            }
            list.push_back(std::move(element));
        }
        out = std::move(list);
        return true;
    } else if constexpr (IsStringMap<V>::value) {
        if (!IsObject(value)) {
            error = "expected an object";
            return false;
        }
        struct Context {
            V map;
            std::string& error;
        } context{{}, error};
        const bool ok = ForEachMember(value, &context, [](void* c, const std::string& key, const nlohmann::json& v) {
            auto& ctx = *static_cast<Context*>(c);
            typename V::mapped_type item{};
            if (!Read(v, item, ctx.error)) {
                ctx.error = key + ": " + ctx.error;
                return false;
            }
            ctx.map.emplace(key, std::move(item));
            return true;
        });
        if (ok) {
            out = std::move(context.map);
        }
        return ok;
    } else {
        static_assert(kUnsupported<V>, "no JSON form for this type: declare Fields() or specialise Json::Schema");
    }
}

} // namespace detail

template <Record T>
std::string ToText(const T& record)
{
    std::string out;
    detail::WriteRecord(out, record);
    return out;
}

template <Record T>
std::string ToTextKeeping(const T& record, std::string_view previous)
{
    std::string out = ToText(record);
    const auto keys = std::apply([](const auto&... field) { return std::array{std::string_view(field.key)...}; },
                                 Schema<T>::Fields());
    detail::AppendOtherMembers(out, previous, keys.data(), keys.size());
    return out;
}

template <Record T>
bool FromValue(const nlohmann::json& value, T& record, std::string* error)
{
    std::string reason;
    const bool ok = detail::ReadRecord(value, record, reason);
    if (!ok && error) {
        *error = std::move(reason);
    }
    return ok;
}

template <Record T>
bool FromText(std::string_view text, T& record, std::string* error)
{
    std::string reason;
    const bool ok = detail::ParseObject(text, &record, [](void* r, const nlohmann::json& object, std::string& e) {
        return detail::ReadRecord(object, *static_cast<T*>(r), e);
    }, reason);
    if (!ok && error) {
        *error = std::move(reason);
    }
    return ok;
}

template <Record T>
std::optional<T> Parse(std::string_view text, std::string* error)
{
    T record{};
    if (!FromText(text, record, error)) {
        return std::nullopt;
    }
    return record;
}

} // namespace voralind::Json
