/*
 * Builds one GL program per ShaderKind from a single vertex source and a single fragment source,
 * with defines in a generated header choosing the variant. Build calls BuildOne for each kind;
 * BuildOne compiles, links, looks up the engine's uniform locations and lists the uniforms a
 * material feeds, and Get then returns the result by index. The enum, the Kinds table and
 * _programs share one order. The standard program has to come first, because a kind that fails
 * borrows its GL id, and Release must tell such borrowed ids from owned ones. KindOf and the two
 * default functions use no GL state: they translate a material's names into kinds and starting
 * values.
 */
#include "platform/render/gl/GlShaderLibrary.h"

#include "platform/core/Log.h"
#include "platform/render/Shaders.h"

#include <utility>

namespace voralind {
namespace {

// The attribute locations are fixed in the source, so one vertex layout serves all variants. The
// chip is bent with k as curvature: at _Cut 0.5, k is 15 and r about 0.067, so a point at y 0, z
// 0.1 turns through 1.5 radians and lands near y 0.062, z 0.067. The test on k avoids dividing by
// zero and leaves an uncut chip flat.
constexpr const char* VertexSource = R"GLSL(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform mat3 u_normalMatrix;
#ifdef CHIP
uniform float _Cut;
#endif
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main()
{
    vec3 p = a_position;
    vec3 n = a_normal;
#ifdef CHIP
    // Curl the chip about its x axis: a point at length z lands on a circle whose
    // radius shrinks as the cut goes on.
    float k = clamp(_Cut, 0.0, 1.0) * 30.0;
    if (k > 1e-3) {
        float r = 1.0 / k;
        float a = p.z * k;
        float s = sin(a);
        float c = cos(a);
        p = vec3(p.x, r - (r - p.y) * c, (r - p.y) * s);
        n = vec3(n.x, n.y * c + n.z * s, -n.y * s + n.z * c);
    }
#endif
    vec4 world = u_model * vec4(p, 1.0);
    v_world = world.xyz;
    v_normal = u_normalMatrix * n;
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProjection * world;
}
)GLSL";

// Each kind's define enables one main(); the helpers above it are shared. Finish replaces alpha by
// 1 when u_opaque is 1, but SCREEN and PARTICLE write their colour without it. In PLATE, a
// _ReliefDepth of 0 or less falls back to 0.01, and with SPIN at full speed the seven taps span
// -0.09 to 0.09 radians. In STARS, a _starCount of 2 keeps colour while v_uv.x is below 2/3 and
// greys the rest.
constexpr const char* FragmentSource = R"GLSL(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform vec3 u_cameraPosition;
uniform vec3 u_lightDirection; // towards the light
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform float u_time;
uniform float u_opaque;
uniform float u_hasTexture;
uniform float u_alphaOnly;

vec3 FacingNormal(vec3 n)
{
    n = normalize(n);
    vec3 v = normalize(u_cameraPosition - v_world);
    return dot(n, v) < 0.0 ? -n : n; // thin shells are seen from both sides
}

vec3 Lit(vec3 albedo, vec3 n, float specular, float shininess)
{
    vec3 v = normalize(u_cameraPosition - v_world);
    float ndl = max(dot(n, u_lightDirection), 0.0);
    vec3 h = normalize(u_lightDirection + v);
    float s = ndl > 0.0 ? pow(max(dot(n, h), 0.0), shininess) * specular : 0.0;
    return albedo * (u_ambient + u_lightColor * ndl) + u_lightColor * s;
}

vec4 Finish(vec4 c) { return vec4(c.rgb, mix(c.a, 1.0, u_opaque)); }

#if defined(STANDARD) || defined(UNLIT) || defined(CHIP) || defined(MARKER) || defined(SPRITE) || defined(STARS) || defined(PLATE) || defined(LINE)
uniform sampler2D _MainTex;
#endif
#if defined(STANDARD) || defined(UNLIT) || defined(SPRITE) || defined(STARS) || defined(POLAROID)
uniform vec4 _Color;
#endif
#if defined(STANDARD) || defined(UNLIT) || defined(MARKER) || defined(LINE)
uniform vec4 _BaseColor;
#endif
#if defined(STANDARD) || defined(CHIP)
uniform vec4 _Albedo;
#endif
#if defined(STANDARD) || defined(UNLIT) || defined(MARKER) || defined(CHIP) || defined(PLATE)
uniform float _Opacity;
#endif

#ifdef PLATE
uniform sampler2D _HeightTex;
uniform vec4 _MainColor;
uniform float _heat;
uniform float _burned;
uniform float _overbaked;
uniform float _Speed;
uniform float _ReliefDepth;

float Height(vec2 uv) { return dot(texture(_HeightTex, uv).rgb, vec3(0.299, 0.587, 0.114)); }
#ifdef SPIN
float Hash(float x) { return fract(sin(x * 12.9898) * 43758.5453); }
#endif

void main()
{
    vec2 uv = v_uv;
    vec4 paint = texture(_MainTex, uv);
#ifdef SPIN
    // Spinning clay smears along the circle it turns on. A variant of its own: software
    // rasterisers run both sides of a branch, and these taps would cost every still plate.
    float spin = clamp(_Speed, 0.0, 1.0);
    vec2 d = uv - 0.5;
    float radius = length(d);
    vec4 sum = vec4(0.0);
    for (int i = -3; i <= 3; ++i) {
        float a = float(i) * 0.03 * spin;
        float s = sin(a);
        float c = cos(a);
        sum += texture(_MainTex, 0.5 + vec2(c * d.x - s * d.y, s * d.x + c * d.y));
    }
    paint = sum / 7.0;
#endif
    vec3 albedo = paint.rgb * _MainColor.rgb;
    float glaze = paint.a;

    // Relief: the height texture as a bump, its gradient taken one pixel apart on screen
    // so that grooves keep their width at any distance.
    vec2 duvx = dFdx(uv);
    vec2 duvy = dFdy(uv);
    float h = Height(uv);
    vec3 sigmaS = dFdx(v_world);
    vec3 sigmaT = dFdy(v_world);
    float worldPerUv = length(sigmaS) / max(length(duvx), 1e-7);
    float depth = (_ReliefDepth > 0.0 ? _ReliefDepth : 0.01) * worldPerUv;
    float dhx = (Height(uv + duvx) - h) * depth;
    float dhy = (Height(uv + duvy) - h) * depth;
    vec3 n = FacingNormal(v_normal);
    vec3 r1 = cross(sigmaT, n);
    vec3 r2 = cross(n, sigmaS);
    float det = dot(sigmaS, r1);
    vec3 surfaceGradient = sign(det) * (dhx * r1 + dhy * r2);
    vec3 bumped = abs(det) * n - surfaceGradient;
    n = dot(bumped, bumped) > 0.0 ? normalize(bumped) : n;
    albedo *= mix(0.55, 1.0, h); // the bottom of a groove gets less light

    float specular = mix(0.05, 0.5, glaze);
    float shininess = mix(10.0, 64.0, glaze);
#ifdef SPIN
    albedo *= 1.0 + 0.08 * spin * (Hash(floor(radius * 420.0)) - 0.5);
    specular = max(specular, 0.4 * spin); // wet
    shininess = max(shininess, 40.0);
#endif
    float burned = clamp(_burned, 0.0, 1.0);
    albedo *= mix(vec3(1.0), vec3(0.88, 0.82, 0.78), burned);
    specular += 0.2 * burned * glaze;
    albedo = mix(albedo, albedo * vec3(0.3, 0.24, 0.21), clamp(_overbaked * 1.6, 0.0, 1.0));

    vec3 color = Lit(albedo, n, specular, shininess);
    float heat = clamp(_heat, 0.0, 1.0);
    vec3 glow = mix(vec3(0.55, 0.08, 0.02), vec3(1.0, 0.55, 0.18), heat * heat);
    color = color * (1.0 - 0.55 * heat) + glow * heat * (0.75 + 0.25 * h);
    o_color = Finish(vec4(color, _Opacity));
}
#endif

#ifdef STANDARD
void main()
{
    vec4 c = texture(_MainTex, v_uv) * _Color * _BaseColor * _Albedo;
    o_color = Finish(vec4(Lit(c.rgb, FacingNormal(v_normal), 0.2, 32.0), c.a * _Opacity));
}
#endif

#ifdef MASKEDTOOL
uniform sampler2D AlbedoMap;
uniform sampler2D MaskMap;
uniform vec4 RedMask_Color;
uniform vec4 GreenMask_Color;
uniform vec4 BlueMask_Color;
uniform vec4 _Color;
void main()
{
    // Each mask channel picks its colour; what no channel covers keeps the map's own.
    vec3 m = texture(MaskMap, v_uv).rgb;
    float rest = clamp(1.0 - m.r - m.g - m.b, 0.0, 1.0);
    vec3 tint = m.r * RedMask_Color.rgb + m.g * GreenMask_Color.rgb + m.b * BlueMask_Color.rgb + vec3(rest);
    vec3 c = texture(AlbedoMap, v_uv).rgb * tint * _Color.rgb;
    o_color = Finish(vec4(Lit(c, FacingNormal(v_normal), 0.35, 40.0), 1.0));
}
#endif

#ifdef CHIP
void main()
{
    vec4 c = texture(_MainTex, v_uv) * _Albedo;
    o_color = Finish(vec4(Lit(c.rgb, FacingNormal(v_normal), 0.15, 24.0), c.a * _Opacity));
}
#endif

#ifdef UNLIT
void main()
{
    vec4 c = texture(_MainTex, v_uv) * _Color * _BaseColor;
    o_color = Finish(vec4(c.rgb, c.a * _Opacity));
}
#endif

#ifdef MARKER
void main()
{
    vec4 c = texture(_MainTex, v_uv) * _BaseColor;
    vec3 n = FacingNormal(v_normal);
    float ndl = max(dot(n, u_lightDirection), 0.0);
    o_color = Finish(vec4(c.rgb * (0.75 + 0.25 * ndl), c.a * _Opacity));
}
#endif

#ifdef LINE
uniform vec4 _TilingOffset;
void main()
{
    vec4 c = texture(_MainTex, v_uv * _TilingOffset.xy + _TilingOffset.zw) * _BaseColor;
    o_color = Finish(c);
}
#endif

#ifdef SPRITE
void main() { o_color = Finish(texture(_MainTex, v_uv) * _Color * v_color); }
#endif

#ifdef STARS
uniform float _starCount;
void main()
{
    vec4 c = texture(_MainTex, v_uv) * _Color * v_color;
    if (v_uv.x * 3.0 >= _starCount) {
        float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114)) * 0.4;
        c.rgb = vec3(grey);
    }
    o_color = Finish(c);
}
#endif

#ifdef POLAROID
uniform sampler2D _inputTexture;
void main() { o_color = Finish(texture(_inputTexture, v_uv) * _Color * v_color); }
#endif

#ifdef SCREEN
uniform sampler2D u_texture;
void main()
{
    vec4 t = texture(u_texture, v_uv);
    o_color = u_alphaOnly > 0.5 ? vec4(v_color.rgb, v_color.a * t.r) : t * v_color;
}
#endif

#ifdef PARTICLE
uniform sampler2D u_texture;
void main()
{
    vec4 c;
    if (u_hasTexture > 0.5) {
        c = texture(u_texture, v_uv) * v_color;
    } else {
        float r = length(v_uv * 2.0 - 1.0);
        c = vec4(v_color.rgb, v_color.a * (1.0 - smoothstep(0.2, 1.0, r)));
    }
    o_color = c;
}
#endif
)GLSL";

// What BuildOne needs to compile one kind and to describe how its program is drawn. The defines
// must match names tested by #ifdef in the sources: a misspelt one leaves the fragment shader
// without a main() and the link fails.
struct KindInfo {
    const char* define;
    // Only carried over into GlProgram::blend; the shader sources do not depend on it.
    BlendMode blend;
    const char* variant = nullptr; // a second define for a variant of the same source
    bool cullsBackFaces = false;
};

// The plate is a closed solid of clay, so its back faces are always hidden behind its
// front ones: not drawing them halves what the rasteriser shades of it.
constexpr KindInfo Kinds[] = {
    {"STANDARD", BlendMode::Opaque}, {"UNLIT", BlendMode::Opaque},   {"PLATE", BlendMode::Opaque, nullptr, true},
    {"LINE", BlendMode::Alpha},      {"MARKER", BlendMode::Opaque},  {"CHIP", BlendMode::Opaque},
    {"SPRITE", BlendMode::Alpha},    {"STARS", BlendMode::Alpha},    {"POLAROID", BlendMode::Opaque},
    {"SCREEN", BlendMode::Alpha},    {"PARTICLE", BlendMode::Alpha}, {"PLATE", BlendMode::Opaque, "SPIN", true},
    {"MASKEDTOOL", BlendMode::Opaque},
};
// Catches a kind added without a row, but not rows in the wrong order. BuildOne indexes by the
// enum's value, so SpinningPlate, value 11, must find the PLATE row with SPIN at index 11.
static_assert(std::size(Kinds) == size_t(ShaderKind::Count));

// Returns a shader the caller must delete, or 0 once the compiler's log has been written. GL never
// gives 0 to a real shader, so callers can test the result as a boolean.
GLuint Compile(GLenum stage, const std::string& source, const char* what)
{
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    // GL copies the text during this call, so the source string need not outlive it. The null
    // length array means the text is read up to its terminating zero.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // A longer log is cut to 2047 characters plus the terminator; the zero fill keeps the
        // message a valid string even if GL writes nothing.
        char info[2048] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        Log::Error("render", Concat("Shader ", what, (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)"),
                                    " did not compile: ", info));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// substr shortens itself to what is there, so a string shorter than the prefix simply compares
// unequal: "u" against "u_" gives false.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

} // namespace

// Returns false only when the standard program fails, and then tries no other kind, since there
// would be nothing to fall back on. Failures of later kinds leave the result true.
bool GlShaderLibrary::Build()
{
    // Makes a second Build free the first one's programs; on a fresh object the ids are 0 and
    // nothing is deleted. After a lost context call Forget first, or this would delete names that
    // belonged to the old context.
    Release();
    if (!BuildOne(ShaderKind::Standard, _programs[0])) {
        return false;
    }
    for (size_t i = 1; i < _programs.size(); ++i) {
        if (!BuildOne(ShaderKind(i), _programs[i])) {
            // The copy brings the standard program's uniform locations, which fit its id, and also
            // its blending and culling: a Sprite that fails to build is drawn Opaque, not Alpha.
            _programs[i] = _programs[0]; // shares the standard program's id; Release frees it once
            // Put back after the copy so that Get(kind).kind still equals the kind asked for.
            _programs[i].kind = ShaderKind(i);
        }
    }
    return true;
}

// Writes to program only after a successful link, so a failure leaves the slot as it was and frees
// the GL objects made on the way.
bool GlShaderLibrary::BuildOne(ShaderKind kind, GlProgram& program)
{
    const KindInfo& info = Kinds[size_t(kind)];
    // GLSL ES wants #version ahead of everything else, so the header carries it and the sources
    // must not. Fragment shaders have no default float precision in ES, hence the precision lines.
    std::string header = std::string("#version 300 es\nprecision highp float;\nprecision highp int;\n#define ") +
                         info.define + " 1\n";
    // The variant is added to the main define, not put in its place: SpinningPlate compiles with
    // both PLATE and SPIN, because the SPIN parts sit inside the PLATE block.
    if (info.variant) {
        header += Concat("#define ", info.variant, " 1\n");
    }
    const GLuint vs = Compile(GL_VERTEX_SHADER, header + VertexSource, info.define);
    // Skipped when the vertex stage failed, so a broken kind logs one compile error instead of
    // two.
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, header + FragmentSource, info.define) : 0;
    if (!vs || !fs) {
        // Only the vertex shader can be left over here: fs is either 0 because it failed, or 0
        // because vs did.
        if (vs) {
            glDeleteShader(vs);
        }
        return false;
    }
    const GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    // A deleted shader lives on while it is attached, so these calls hand both over to the
    // program. Deleting the program later, here or in Release, frees them too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetProgramInfoLog(id, sizeof log, nullptr, log);
        Log::Error("render", Concat("Shader ", info.define, " did not link: ", log));
        glDeleteProgram(id);
        return false;
    }

    // Clears whatever the slot held, so that materialUniforms starts empty and the push_back calls
    // below cannot add to an older list.
    program = GlProgram{};
    program.id = id;
    program.kind = kind;
    program.blend = info.blend;
    program.cullsBackFaces = info.cullsBackFaces;
    // A uniform that is not active in this variant gives -1, and GL ignores writes to location -1.
    // Callers can therefore set the engine's uniforms without knowing which variant reads them.
    program.model = glGetUniformLocation(id, "u_model");
    program.viewProjection = glGetUniformLocation(id, "u_viewProjection");
    program.normalMatrix = glGetUniformLocation(id, "u_normalMatrix");
    program.cameraPosition = glGetUniformLocation(id, "u_cameraPosition");
    program.lightDirection = glGetUniformLocation(id, "u_lightDirection");
    program.lightColor = glGetUniformLocation(id, "u_lightColor");
    program.ambient = glGetUniformLocation(id, "u_ambient");
    program.time = glGetUniformLocation(id, "u_time");
    program.opaque = glGetUniformLocation(id, "u_opaque");
    program.hasTexture = glGetUniformLocation(id, "u_hasTexture");
    program.alphaOnly = glGetUniformLocation(id, "u_alphaOnly");

    // glUniform1i acts on the program in use, so it has to be this one before the loop assigns
    // sampler units.
    glUseProgram(id);
    GLint count = 0;
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    // Units are given out in the order GL lists the samplers, which the driver decides.
    // MASKEDTOOL's two maps get 0 and 1, but which gets which is known only from textureUnit.
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[128] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id, GLuint(i), sizeof name, nullptr, &size, &type, name);
        // The loop index numbers active uniforms and is not a location, so the location has to be
        // asked for by name.
        const GLint location = glGetUniformLocation(id, name);
        if (type == GL_SAMPLER_2D) {
            // Unit 0 is the engine's own texture (u_texture) or the first material texture.
            glUniform1i(location, unit);
            // An engine sampler still gets its unit set and counted, but is not listed, since no
            // material property feeds it.
            if (!StartsWith(name, "u_")) {
                program.materialUniforms.push_back({name, type, location, unit});
            }
            ++unit;
        } else if (!StartsWith(name, "u_") && (type == GL_FLOAT || type == GL_FLOAT_VEC4)) {
            // Floats and vec4s are the value types listed for materials. A property declared with
            // another type, such as vec3, would be left out and keep GL's initial zero. The -1
            // marks it as no sampler.
            program.materialUniforms.push_back({name, type, location, -1});
        }
    }
    glUseProgram(0);
    return true;
}

void GlShaderLibrary::Release()
{
    // Copied before the loop, because the first pass resets _programs[0]. With ids 5, 7, 5 the
    // first 5 and the 7 are deleted and the last 5, a borrowed one, is skipped; comparing with the
    // reset slot would delete 5 again.
    GLuint standard = _programs[0].id;
    for (GlProgram& p : _programs) {
        if (p.id && (p.id != standard || &p == &_programs[0])) {
            glDeleteProgram(p.id);
        }
        // Dropping the names makes a repeated Release do nothing.
        p = GlProgram{};
    }
}

// Does no range check, so kind must be below Count. The reference points at the slot itself:
// Build, Release and Forget change what it shows, and before Build its id is 0.
const GlProgram& GlShaderLibrary::Get(ShaderKind kind) const { return _programs[size_t(kind)]; }

// Compares whole names, case included, in table order. Screen, Particle and SpinningPlate are in
// no row, so a material's name cannot select them; the code that draws has to ask for those kinds
// itself.
ShaderKind GlShaderLibrary::KindOf(std::string_view name, bool& known)
{
    static const std::pair<std::string_view, ShaderKind> names[] = {
        {Shaders::Standard, ShaderKind::Standard},
        {"Lit", ShaderKind::Standard},
        {Shaders::Unlit, ShaderKind::Unlit},
        {"Unlit/Color", ShaderKind::Unlit},
        {"Unlit/Texture", ShaderKind::Unlit},
        {Shaders::UnlitTransparent, ShaderKind::Unlit},
        {Shaders::Plate, ShaderKind::Plate},
        {Shaders::PatternLine, ShaderKind::PatternLine},
        {Shaders::Marker, ShaderKind::Marker},
        {Shaders::Chip, ShaderKind::Chip},
        {Shaders::Sprite, ShaderKind::Sprite},
        {"Sprites/Default", ShaderKind::Sprite},
        {"UI/Default", ShaderKind::Sprite},
        {Shaders::Stars, ShaderKind::Stars},
        {Shaders::Polaroid, ShaderKind::Polaroid},
        {Shaders::MaskedTool, ShaderKind::MaskedTool},
    };
    for (const auto& [n, kind] : names) {
        if (n == name) {
            known = true;
            return kind;
        }
    }
    // The result is still usable: the caller gets Standard and can tell from known that the name
    // was not found.
    known = false;
    return ShaderKind::Standard;
}

Vector4 GlShaderLibrary::DefaultVector(std::string_view property)
{
    // Scale 1 and offset 0, so LINE's v_uv * xy + zw leaves the coordinates unchanged.
    if (property == "_TilingOffset") {
        return {1.0f, 1.0f, 0.0f, 0.0f};
    }
    // The shaders multiply by these colours, so white changes nothing, while the zero vector below
    // would turn the surface black. The suffix test covers RedMask_Color, GreenMask_Color and
    // BlueMask_Color.
    if (property == "_Color" || property == "_MainColor" || property == "_BaseColor" || property == "_Albedo" ||
        property.ends_with("Mask_Color")) {
        return {1.0f, 1.0f, 1.0f, 1.0f};
    }
    return Vector4(0.0f);
}

// _Opacity multiplies alpha, so its neutral value is 1. For the others 0 means off: _Cut leaves
// the chip flat, _heat adds no glow, and _ReliefDepth makes the shader take its own 0.01.
float GlShaderLibrary::DefaultFloat(std::string_view property) { return property == "_Opacity" ? 1.0f : 0.0f; }

} // namespace voralind
