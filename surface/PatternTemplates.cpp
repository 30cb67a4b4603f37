/*
 * Turns the JSON records of template files into components and pattern entries. Each reader gets
 * the object being built, its record and an error string, and returns false to reject the record.
 * A missing key is no error: the output variable keeps the value it had before the call, which is
 * how defaults work. The holder must be on the parent and the curve on the child before a pattern
 * record is read, because that reader looks both up instead of creating them.
 */
#include "surface/PatternTemplates.h"

#include "data/ColorItemSO.h"
#include "data/InstrumentItemSO.h"
#include "platform/Assets.h"
#include "platform/Core.h"
#include "platform/Path.h"
#include "surface/Chip.h"
#include "surface/InstrumentProgressBar.h"
#include "surface/PatternHolder.h"
#include "surface/RoadBuilder.h"

#include <array>
#include <string_view>

namespace voralind::PatternTemplates {
namespace {

using nlohmann::json;

// An enumeration given by name or by number.
template <typename E, size_t N>
bool ReadEnum(const json& d, const char* key, const std::array<std::string_view, N>& names, E& out, std::string* error)
{
    if (!d.contains(key)) {
        return true;
    }
    const json& v = d[key];
    // Numbers must lie in 0 to N - 1: with three names 2 is accepted, while 3 falls through to the
    // error. So does 2.0, which the JSON library does not count as an integer.
    if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() < int(N)) {
        out = E(v.get<int>());
        return true;
    }
    if (v.is_string()) {
        for (size_t i = 0; i < N; ++i) {
            if (v.get<std::string>() == names[i]) {
                // The position in the list is the value, so names must follow the enumeration's
                // numbering: "Stamp" is found at index 2 and becomes PatternType 2.
                out = E(int(i));
                return true;
            }
        }
    }
    *error = std::string("\"") + key + "\" must be one of";
    // Spells out the accepted names, giving for example: "textureType" must be one of MainTex
    // Normal (or its number).
    for (std::string_view name : names) {
        error->append(" ").append(name);
    }
    *error += " (or its number)";
    return false;
}

bool ReadNumber(const json& d, const char* key, float& out, std::string* error)
{
    if (!d.contains(key)) {
        return true;
    }
    if (!d[key].is_number()) {
        *error = std::string("\"") + key + "\" must be a number";
        return false;
    }
    out = d[key].get<float>();
    return true;
}

// T picks the kind of asset to look up. A name that is given but not found is an error, unlike a
// missing key, which leaves out untouched.
template <typename T>
bool ReadAsset(const json& d, const char* key, const T*& out, std::string* error)
{
    if (!d.contains(key)) {
        return true;
    }
    if (!d[key].is_string()) {
        *error = std::string("\"") + key + "\" must be an asset name";
        return false;
    }
    out = DataAssets::Get<T>(d[key].get<std::string>());
    if (!out) {
        *error = std::string("\"") + key + "\" names no asset \"" + d[key].get<std::string>() + "\"";
        return false;
    }
    return true;
}

bool ReadMaterial(const json& d, const char* key, MaterialPtr& out, std::string* error)
{
    if (!d.contains(key)) {
        return true;
    }
    out = BuiltinComponents::ReadMaterial(d[key], error);
    // Success is judged by the material alone, so a key that is present but yields no material
    // rejects the component.
    return out != nullptr;
}

bool ReadHolder(SceneObject& o, const json& d, std::string* error)
{
    auto* holder = o.AddComponent<PatternHolder>();
    TextureType type = TextureType::Normal;
    // Listed by value: 0 MainTex, 1 Normal.
    if (!ReadEnum(d, "textureType", std::array<std::string_view, 2>{"MainTex", "Normal"}, type, error)) {
        return false;
    }
    holder->SetTextureType(type);
    if (d.contains("fillColor")) {
        Color c;
        if (!TemplateFiles::ReadColor(d["fillColor"], c)) {
            *error = "\"fillColor\" must be [r, g, b, a]";
            return false;
        }
        holder->SetFillColor(c);
    }
    const ColorItemSO* palette = nullptr;
    const InstrumentItemSO* instrument = nullptr;
    // Either key may be missing, which leaves its pointer null, so a holder can end up without a
    // palette or a default instrument.
    if (!ReadAsset(d, "palette", palette, error) || !ReadAsset(d, "defaultInstrument", instrument, error)) {
        return false;
    }
    holder->SetColorPallette(palette);
    holder->SetDefaultInstrument(instrument);
    // Starts from the component's own width, so that a record without "roadWidth" writes the same
    // value back.
    float width = holder->RoadWidth();
    if (!ReadNumber(d, "roadWidth", width, error)) {
        return false;
    }
    holder->SetRoadWidth(width);
    MaterialPtr pass;
    if (!ReadMaterial(d, "passMaterial", pass, error)) {
        return false;
    }
    // Null here means the key was missing, as a failed read has already returned.
    if (pass) {
        holder->SetPassMaterial(pass);
    }
    return true;
}

bool ReadPattern(SceneObject& o, const json& d, std::string* error)
{
    // Relies on the parent's components being read before its children; a root object, or a child
    // of anything but a holder, is rejected.
    SceneObject* parent = o.ParentObject();
    PatternHolder* holder = parent ? parent->GetComponent<PatternHolder>() : nullptr;
    if (!holder) {
        *error = "a pattern must be a child of the PatternHolder";
        return false;
    }
    auto* path = o.GetComponent<PathCreator>();
    if (!path) {
        *error = "\"Pattern\" needs the object's \"PathCreator\" before it";
        return false;
    }
    // RayController finds lines by casting against this layer alone, so a line on another layer
    // would never be hit by a stroke.
    if (o.Layer() != LayerMask::Pattern) {
        *error = "pattern lines must be on the \"Pattern\" layer";
        return false;
    }
    const InstrumentItemSO* instrument = nullptr;
    if (!ReadAsset(d, "instrument", instrument, error)) {
        return false;
    }
    ColorEnum color = ColorEnum::FIRST;
    PatternType type = PatternType::Normal;
    // The || stops at the first failure, so the message of the first bad key is not overwritten by
    // a later one.
    if (!ReadEnum(d, "color", std::array<std::string_view, 3>{"FIRST", "SECOND", "THIRD"}, color, error) ||
        !ReadEnum(d, "patternType", std::array<std::string_view, 3>{"Normal", "Fillable", "Stamp"}, type, error)) {
        return false;
    }
    Pattern pattern(path, instrument, color);
    pattern.SetPatternType(type);
    // Entries are appended, so the order in which the records are read becomes the tracing order.
    holder->AddPattern(std::move(pattern));
    return true;
}

bool ReadRoad(SceneObject& o, const json& d, std::string* error)
{
    auto* road = o.AddComponent<RoadBuilder>();
    float width = road->RoadWidth();
    float thickness = road->Thickness();
    // Unlike width and thickness, which start from the component's values, tiling starts from 1
    // and is set to that when the key is missing.
    float tiling = 1.0f;
    if (!ReadNumber(d, "roadWidth", width, error) || !ReadNumber(d, "thickness", thickness, error) ||
        !ReadNumber(d, "textureTiling", tiling, error)) {
        return false;
    }
    road->SetRoadWidth(width);
    road->SetThickness(thickness);
    road->SetTextureTiling(tiling);
    if (d.contains("flattenSurface")) {
        if (!d["flattenSurface"].is_boolean()) {
            *error = "\"flattenSurface\" must be true or false";
            return false;
        }
        road->SetFlattenSurface(d["flattenSurface"].get<bool>());
    }
    MaterialPtr top;
    MaterialPtr underside;
    if (!ReadMaterial(d, "material", top, error) || !ReadMaterial(d, "undersideMaterial", underside, error)) {
        return false;
    }
    // Both setters run even when the keys are missing, and then pass null.
    road->SetRoadMaterial(top);
    road->SetUndersideMaterial(underside);
    return true;
}

} // namespace

void Register()
{
    // The curve's reader is registered along with these, since a "Pattern" record is rejected
    // without a PathCreator.
    PathTemplates::Register();
    TemplateFiles::RegisterComponent("PatternHolder", ReadHolder);
    TemplateFiles::RegisterComponent("Pattern", ReadPattern);
    TemplateFiles::RegisterComponent("RoadBuilder", ReadRoad);
    TemplateFiles::RegisterComponent("InstrumentProgressBar", [](SceneObject& o, const json& d, std::string* error) {
        auto* bar = o.AddComponent<InstrumentProgressBar>();
        if (d.contains("inner")) {
            if (!d["inner"].is_string()) {
                *error = "\"inner\" must be a child path";
                return false;
            }
            bar->SetBarInnerPath(d["inner"].get<std::string>());
        }
        return true;
    });
    // A chip has no settings, so its reader ignores the record and cannot fail.
    TemplateFiles::RegisterComponent("Chip", [](SceneObject& o, const json&, std::string*) {
        o.AddComponent<Chip>();
        return true;
    });
}

} // namespace voralind::PatternTemplates
