#include "tools/platemesh/PlateMesh.h"

#include <cmath>
#include <functional>
#include <string>

namespace voralind::PlateMesh {
namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float Radius = 0.43f;   // where the flat disc's lip begins
constexpr float Thickness = 0.04f;

enum class Region { Top, Lip, Bottom };

// One point of the profile: where it sits on the flat base disc, and where.
struct ProfilePoint {
    Region region;
    float s;  // 0..1 along its region (top: centre→lip, lip: top→bottom, bottom: lip→centre)
    float r;  // radius on the base disc
    float z;  // height on the base disc
    Vector2 outward; // profile normal on the base disc (r, z)
};

float Smooth(float a, float b, float x)
{
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

std::vector<ProfilePoint> Profile(const Def& def)
{
    std::vector<ProfilePoint> p;
    for (int i = 0; i < def.topSamples; ++i) {
        const float s = float(i) / float(def.topSamples - 1);
        p.push_back({Region::Top, s, s * Radius, Thickness, {0, 1}});
    }
    const float half = Thickness * 0.5f;
    for (int i = 1; i <= def.lipSamples; ++i) {
        const float s = float(i) / float(def.lipSamples + 1);
        const float a = Pi * 0.5f - s * Pi; // +90° (top) through 0° (outside) to −90° (bottom)
        p.push_back({Region::Lip, s, Radius + half * std::cos(a), half + half * std::sin(a), {std::cos(a), std::sin(a)}});
    }
    for (int i = 0; i < def.bottomSamples; ++i) {
        const float s = float(i) / float(def.bottomSamples - 1);
        p.push_back({Region::Bottom, s, (1.0f - s) * Radius, 0.0f, {0, -1}});
    }
    return p;
}

// A shape moves a profile point (r, z) at angle phi to a new (r, z); shapes are
// displacements from the base disc, so any mix of them adds up.
using ShapeFn = std::function<Vector2(const ProfilePoint&, float phi)>;

Vector2 Lump(const ProfilePoint& p, float)
{
    // A dome 0.54 wide and 0.49 tall: the face wraps over the dome, the bottom is its base.
    constexpr float lumpRadius = 0.27f;
    constexpr float lumpHeight = 0.49f;
    if (p.region == Region::Top) {
        const float a = p.s * Pi * 0.5f;
        return {lumpRadius * std::sin(a), lumpHeight * std::cos(a) + 0.0f};
    }
    if (p.region == Region::Lip) {
        return {lumpRadius * (1.0f + 0.04f * std::sin(p.s * Pi)), 0.02f * (1.0f - p.s)};
    }
    return {(1.0f - p.s) * lumpRadius, 0.0f};
}

// The nine features of the molded form, as displacements.
Vector2 Feature(int index, const ProfilePoint& p)
{
    const float wall = Smooth(0.20f, Radius, p.r);
    switch (index) {
    case 1: return {0.0f, 0.18f * wall};                                   // the wall rises
    case 2: {                                                              // a foot ring under the plate
        const float ring = p.region == Region::Bottom ? std::exp(-std::pow((p.r - 0.22f) / 0.025f, 2.0f)) : 0.0f;
        return {0.0f, 0.025f * (1.0f - ring)};
    }
    case 3: return {0.05f * Smooth(0.25f, Radius, p.r), 0.0f};             // the wall flares out
    case 4: return p.region == Region::Lip ? 0.012f * p.outward : Vector2(0.0f); // a thicker lip
    case 5: return {0.0f, p.region == Region::Top ? 0.015f * std::pow(1.0f - p.s, 2.0f) : 0.0f}; // a boss
    case 6: return {0.0f, p.region == Region::Top ? -0.015f * (1.0f - Smooth(0.15f, 0.25f, p.r)) : 0.0f}; // a deeper well
    case 7: return {0.0f, -0.05f * Smooth(0.38f, Radius, p.r)};            // a flatter ledge at the rim
    case 8: return {0.0f, p.region == Region::Lip ? 0.015f : 0.0f};        // the lip rolls up
    case 9: return {0.04f * p.r, 0.0f};                                    // wider
    default: return {0.0f, 0.0f};
    }
}

// The rims, on the outer band of the plate.
Vector2 Rim(int variant, int count, const ProfilePoint& p, float phi)
{
    const float band = Smooth(0.36f, Radius, p.r) + (p.region == Region::Lip ? 0.0f : 0.0f);
    const float k = float(count) * phi;
    switch (variant) {
    case 0: { // notched: sharp cuts inward between flat petals
        const float saw = std::fabs(std::fmod(k / (2.0f * Pi) + 1000.5f, 1.0f) - 0.5f) * 2.0f; // 1 at a notch
        return {-0.045f * band * std::pow(saw, 6.0f), -0.01f * band * saw};
    }
    case 1: return {0.0f, 0.035f * band * std::sin(k)}; // waves up and down
    case 2: { // scallops: round lobes with cusps between them
        const float lobe = std::fabs(std::cos(k * 0.5f));
        return {0.04f * band * (std::sqrt(lobe) - 0.75f), 0.0f};
    }
    default: return {0.0f, 0.0f};
    }
}

struct Topology {
    std::vector<uint32_t> indices;
    int columns = 0; // profile points
    int rings = 0;   // ring segments
};

// Vertex layout: profile point 0 (top centre) and the last (bottom centre) are single
// poles; every other profile point is a ring of `rings` vertices.
int VertexIndex(const Topology& t, int column, int ring)
{
    if (column == 0) {
        return 0;
    }
    if (column == t.columns - 1) {
        return 1 + (t.columns - 2) * t.rings;
    }
    return 1 + (column - 1) * t.rings + (ring % t.rings);
}

Topology BuildTopology(int columns, int rings)
{
    Topology t;
    t.columns = columns;
    t.rings = rings;
    for (int c = 0; c + 1 < columns; ++c) {
        for (int r = 0; r < rings; ++r) {
            const uint32_t a = uint32_t(VertexIndex(t, c, r));
            const uint32_t b = uint32_t(VertexIndex(t, c, r + 1));
            const uint32_t d = uint32_t(VertexIndex(t, c + 1, r));
            const uint32_t e = uint32_t(VertexIndex(t, c + 1, r + 1));
            // Wound clockwise seen from outside, the engine's front faces (left-handed).
            if (c == 0) {
                t.indices.insert(t.indices.end(), {a, d, e});
            } else if (c + 1 == columns - 1) {
                t.indices.insert(t.indices.end(), {a, d, b});
            } else {
                t.indices.insert(t.indices.end(), {a, d, e, a, e, b});
            }
        }
    }
    return t;
}

std::vector<Vector3> Positions(const Topology& t, const std::vector<ProfilePoint>& profile,
                               const std::function<Vector2(const ProfilePoint&, float)>& at)
{
    std::vector<Vector3> out(size_t(2 + (t.columns - 2) * t.rings));
    for (int c = 0; c < t.columns; ++c) {
        const int ringCount = (c == 0 || c == t.columns - 1) ? 1 : t.rings;
        for (int r = 0; r < ringCount; ++r) {
            const float phi = 2.0f * Pi * float(r) / float(t.rings);
            const Vector2 rz = at(profile[size_t(c)], phi);
            out[size_t(VertexIndex(t, c, r))] = {rz.x * std::cos(phi), rz.x * std::sin(phi), rz.y};
        }
    }
    return out;
}

std::vector<Vector3> SmoothNormals(const std::vector<Vector3>& positions, const std::vector<uint32_t>& indices)
{
    std::vector<Vector3> n(positions.size(), Vector3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector3& a = positions[indices[i]];
        const Vector3& b = positions[indices[i + 1]];
        const Vector3& c = positions[indices[i + 2]];
        const Vector3 face = glm::cross(b - a, c - a); // area weighted
        n[indices[i]] += face;
        n[indices[i + 1]] += face;
        n[indices[i + 2]] += face;
    }
    for (Vector3& v : n) {
        const float len = glm::length(v);
        v = len > 1e-12f ? v / len : Vector3(0, 0, 1);
    }
    return n;
}

} // namespace

Glb::MeshData Build(const Def& def)
{
    const std::vector<ProfilePoint> profile = Profile(def);
    const Topology topo = BuildTopology(int(profile.size()), def.ringSegments);

    auto base = [](const ProfilePoint& p, float) { return Vector2(p.r, p.z); };
    Glb::MeshData mesh;
    mesh.name = "Plate";
    mesh.positions = Positions(topo, profile, base);
    mesh.normals = SmoothNormals(mesh.positions, topo.indices);
    mesh.subMeshes = {topo.indices};

    auto addShape = [&](std::string name, const std::function<Vector2(const ProfilePoint&, float)>& shaped) {
        Glb::MorphTarget t;
        t.name = std::move(name);
        const std::vector<Vector3> moved = Positions(topo, profile, shaped);
        const std::vector<Vector3> normals = SmoothNormals(moved, topo.indices);
        t.deltaPositions.resize(moved.size());
        t.deltaNormals.resize(moved.size());
        for (size_t i = 0; i < moved.size(); ++i) {
            t.deltaPositions[i] = moved[i] - mesh.positions[i];
            t.deltaNormals[i] = normals[i] - mesh.normals[i];
        }
        mesh.targets.push_back(std::move(t));
    };

    addShape("Lump", Lump);
    static const char* featureNames[MoldShapeCount] = {"Wall", "Foot", "Flare", "Lip", "Boss",
                                                       "Well", "Ledge", "Roll", "Width"};
    for (int f = 1; f <= MoldShapeCount; ++f) {
        addShape(featureNames[f - 1], [f](const ProfilePoint& p, float) { return Vector2(p.r, p.z) + Feature(f, p); });
    }
    static const char* rimNames[3] = {"Notched", "Wavy", "Scalloped"};
    for (int symmetry = 4; symmetry <= 8; ++symmetry) {
        for (int variant = 0; variant < 3; ++variant) {
            addShape(std::string(rimNames[variant]) + std::to_string(symmetry),
                     [=](const ProfilePoint& p, float phi) { return Vector2(p.r, p.z) + Rim(variant, symmetry, p, phi); });
        }
    }

    // Texture coordinates: polar, by distance along the standard form's profile, so the
    // face is evenly covered and the lip reaches the texture's inscribed circle.
    std::vector<float> arc(profile.size(), 0.0f);
    auto standard = [](const ProfilePoint& p) {
        Vector2 rz(p.r, p.z);
        for (int f = 1; f <= MoldShapeCount; ++f) {
            rz += Feature(f, p) * (StandardForm[size_t(f - 1)] / 100.0f);
        }
        return rz;
    };
    for (size_t i = 1; i < profile.size(); ++i) {
        arc[i] = arc[i - 1] + glm::length(standard(profile[i]) - standard(profile[i - 1]));
    }
    const size_t lipStart = size_t(def.topSamples - 1);
    const size_t bottomStart = size_t(def.topSamples + def.lipSamples);
    const float faceLength = arc[bottomStart] - 0.0f; // the face and the lip are painted
    mesh.uv.resize(mesh.positions.size());
    for (int c = 0; c < topo.columns; ++c) {
        float rho;
        if (size_t(c) <= bottomStart) {
            rho = arc[size_t(c)] / faceLength;
        } else {
            // Underneath: back in from the rim, mirroring the face.
            rho = 1.0f - (arc[size_t(c)] - arc[bottomStart]) / (arc.back() - arc[bottomStart]);
        }
        (void)lipStart;
        rho = std::clamp(rho, 0.0f, 1.0f) * 0.5f;
        const int ringCount = (c == 0 || c == topo.columns - 1) ? 1 : topo.rings;
        for (int r = 0; r < ringCount; ++r) {
            const float phi = 2.0f * Pi * float(r) / float(topo.rings);
            mesh.uv[size_t(VertexIndex(topo, c, r))] = {0.5f + rho * std::cos(phi), 0.5f + rho * std::sin(phi)};
        }
    }

    mesh.weights.assign(ShapeCount, 0.0f);
    for (int f = 0; f < MoldShapeCount; ++f) {
        mesh.weights[size_t(f + 1)] = StandardForm[size_t(f)] / 100.0f;
    }
    return mesh;
}

} // namespace voralind::PlateMesh
