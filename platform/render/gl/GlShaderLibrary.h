// GlShaderLibrary: the GLSL ES 3.00 programs behind the shader names of Shaders.h, and
// the engine's own programs for sprites, the interface and particles. Every program is
// one source compiled with a variant define. Material properties reach a program as
// uniforms of the same name ("_MainTex", "_heat", ...), found by asking GL which are
// active, so a program reads exactly what its source declares.
//
// Needs the GL context current for every call. Programs live until Release().
#pragma once

#include "platform/core/Math.h"

#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace voralind {

enum class ShaderKind : int32_t {
    Standard = 0,
    Unlit,
    Plate,
    PatternLine,
    Marker,
    Chip,
    Sprite,
    Stars,
    Polaroid,
    Screen,   // interface quads and text, in pixels
    Particle, // billboards
    SpinningPlate, // "Plate" with _Speed above 0: the wheel's smear and wet shine
    MaskedTool,
    Count
};

enum class BlendMode : int32_t { Opaque = 0, Alpha = 1, Additive = 2, Premultiplied = 3 };

// A uniform a material feeds: its name is the property name.
struct MaterialUniform {
    std::string name;
    GLenum type = 0;   // GL_FLOAT, GL_FLOAT_VEC4 or GL_SAMPLER_2D
    GLint location = -1;
    int textureUnit = -1; // samplers only
};

struct GlProgram {
    GLuint id = 0;
    ShaderKind kind = ShaderKind::Standard;
    BlendMode blend = BlendMode::Opaque; // the program's own blending (materials can add it)
    bool cullsBackFaces = false;         // for closed meshes only: thin shells show both sides
    // Engine uniforms (-1 when the program does not use one)
    GLint model = -1;
    GLint viewProjection = -1;
    GLint normalMatrix = -1;
    GLint cameraPosition = -1;
    GLint lightDirection = -1;
    GLint lightColor = -1;
    GLint ambient = -1;
    GLint time = -1;
    GLint opaque = -1;
    GLint hasTexture = -1;
    GLint alphaOnly = -1;
    std::vector<MaterialUniform> materialUniforms;
};

class GlShaderLibrary {
public:
    GlShaderLibrary() = default;
    ~GlShaderLibrary() = default;
    GlShaderLibrary(const GlShaderLibrary&) = delete;
    GlShaderLibrary& operator=(const GlShaderLibrary&) = delete;

    // Compiles every program; false (with the compiler's log) when the standard one
    // fails. A failed other program logs an error and draws as the standard one.
    bool Build();
    void Release();
    // The context is gone with its programs: drop the names without GL calls (Build again).
    void Forget() { _programs = {}; }

    const GlProgram& Get(ShaderKind kind) const;
    // The kind for a material's shader name; known is false for names drawn as "Standard".
    static ShaderKind KindOf(std::string_view shaderName, bool& known);
    // The default of a material property the material does not set.
    static Vector4 DefaultVector(std::string_view property);
    static float DefaultFloat(std::string_view property);

private:
    bool BuildOne(ShaderKind kind, GlProgram& program);

    std::array<GlProgram, size_t(ShaderKind::Count)> _programs{};
};

} // namespace voralind
