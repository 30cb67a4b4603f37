// Material: a shader name and its named properties (floats, colours, vectors,
// textures), as the GPU backend binds them and the immediate draws read them.
//
// Sharing: materials are shared objects (std::shared_ptr). A renderer's shared material
// is the one assigned to it and seen by every renderer using it; its own material is a
// copy made the first time it is asked for, after which changes touch that renderer
// only (see Renderer). A copy has a new identity and version.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace voralind {

class Material {
public:
    explicit Material(std::string shaderName = "Standard");
    Material(const Material& other); // same shader and properties, new Id
    Material& operator=(const Material&) = delete;

    // Identity
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    uint64_t Id() const { return _id; }                       // never reused
    const std::string& ShaderName() const { return _shaderName; }
    void SetShaderName(std::string name);
    // Bumped by every change, so the GPU backend rebinds only changed materials.
    uint64_t Version() const { return _version; }

    // Properties. A missing property reads as the default: 0, (0, 0, 0, 0), null.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInt(std::string_view name, int value) { SetFloat(name, float(value)); } // kept as a float
    int GetInt(std::string_view name) const { return int(GetFloat(name)); }
    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);
    Vector4 GetVector(std::string_view name) const;
    void SetTexture(std::string_view name, TexturePtr texture);
    TexturePtr GetTexture(std::string_view name) const;
    // True when a property of any kind has this name.
    bool HasProperty(std::string_view name) const;
    // "_MainTex"
    TexturePtr MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(TexturePtr texture) { SetTexture("_MainTex", std::move(texture)); }

    // Every property of a kind, for the GPU backend.
    using Less = std::less<>;
    const std::map<std::string, float, Less>& Floats() const { return _floats; }
    const std::map<std::string, Color, Less>& Colors() const { return _colors; }
    const std::map<std::string, Vector4, Less>& Vectors() const { return _vectors; }
    const std::map<std::string, TexturePtr, Less>& Textures() const { return _textures; }

private:
    std::string _name;
    std::string _shaderName;
    uint64_t _id;
    uint64_t _version = 1;
    std::map<std::string, float, Less> _floats;
    std::map<std::string, Color, Less> _colors;
    std::map<std::string, Vector4, Less> _vectors;
    std::map<std::string, TexturePtr, Less> _textures;
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace voralind
