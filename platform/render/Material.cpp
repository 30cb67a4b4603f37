/*
 * Keeps a material's properties in one map per kind, so a float and a colour of the same name
 * coexist. Setters go through Store and then bump the version, even when the value is unchanged;
 * getters go through Find and return a copy or the fallback.
 */
#include "platform/render/Material.h"

#include <atomic>

namespace voralind {
namespace {
// Pre-incremented, so the first material gets Id 1; atomic, so constructors on several threads
// draw different numbers.
std::atomic<uint64_t> g_lastMaterialId{0};

template <typename Map, typename T>
T Find(const Map& map, std::string_view name, T fallback)
{
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}

// Looks up by string_view, which the maps' transparent comparator allows, so a std::string is
// built only for a new name.
template <typename Map, typename T>
void Store(Map& map, std::string_view name, T value)
{
    auto it = map.find(name);
    if (it == map.end()) {
        map.emplace(std::string(name), std::move(value));
    } else {
        it->second = std::move(value);
    }
}
} // namespace

Material::Material(std::string shaderName) : _shaderName(std::move(shaderName)), _id(++g_lastMaterialId) {}

// The version is left out, so a copy restarts at 1; textures are shared through their pointers.
Material::Material(const Material& other)
    : _name(other._name),
      _shaderName(other._shaderName),
      _id(++g_lastMaterialId),
      _floats(other._floats),
      _colors(other._colors),
      _vectors(other._vectors),
      _textures(other._textures)
{
}

void Material::SetShaderName(std::string name)
{
    _shaderName = std::move(name);
    ++_version;
}

void Material::SetFloat(std::string_view name, float value)
{
    Store(_floats, name, value);
    ++_version;
}

float Material::GetFloat(std::string_view name) const { return Find(_floats, name, 0.0f); }

void Material::SetColor(std::string_view name, Color value)
{
    Store(_colors, name, value);
    ++_version;
}

Color Material::GetColor(std::string_view name) const { return Find(_colors, name, Color::Clear()); }

void Material::SetVector(std::string_view name, Vector4 value)
{
    Store(_vectors, name, value);
    ++_version;
}

Vector4 Material::GetVector(std::string_view name) const { return Find(_vectors, name, Vector4(0.0f)); }

// A null texture is stored as an entry, so HasProperty still answers true.
void Material::SetTexture(std::string_view name, TexturePtr texture)
{
    Store(_textures, name, std::move(texture));
    ++_version;
}

TexturePtr Material::GetTexture(std::string_view name) const { return Find(_textures, name, TexturePtr()); }

bool Material::HasProperty(std::string_view name) const
{
    return _floats.contains(name) || _colors.contains(name) || _vectors.contains(name) || _textures.contains(name);
}

} // namespace voralind
