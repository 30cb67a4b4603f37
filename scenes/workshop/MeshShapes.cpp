/*
 * Builds meshes vertex by vertex in local arrays of positions, normals, texture coordinates and
 * triangle indices, which are moved into a new named mesh at the end. Vertices are shared where
 * the surface should shade smoothly and duplicated where it needs a hard edge or a second texture
 * coordinate, so vertex layout and index arithmetic must change together. The cylinder is just a
 * lathe profile; the box and the curl lay out their own faces and strips. Nothing is kept between
 * calls.
 */
#include "scenes/workshop/MeshShapes.h"

#include <algorithm>
#include <cmath>

namespace voralind::MeshShapes {

MeshPtr Lathe(std::string name, const std::vector<Vector2>& profile, int segments)
{
    auto mesh = std::make_shared<Mesh>(std::move(name));
    // A band needs two points and a solid needs three sides; with less, the caller gets a named
    // mesh without geometry, not null.
    if (profile.size() < 2 || segments < 3) {
        return mesh;
    }
    // Distance travelled along the profile up to each point, so v advances evenly over the surface
    // however the points are spaced. Radius 1 and height 2 as a cylinder give 0, 1, 1, 3, 3, 4,
    // hence v = 0, 0.25, 0.25, 0.75, 0.75, 1.
    float length = 0.0f;
    std::vector<float> along{0.0f};
    for (size_t i = 1; i < profile.size(); ++i) {
        length += glm::length(profile[i] - profile[i - 1]);
        along.push_back(length);
    }
    // Ring i has segments + 1 vertices (the seam repeats for its texture coordinate).
    const int ringSize = segments + 1;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    vertices.reserve(profile.size() * size_t(ringSize));
    for (size_t i = 0; i < profile.size(); ++i) {
        for (int j = 0; j <= segments; ++j) {
            const float a = 2.0f * Mathf::PI * float(j) / float(segments);
            vertices.push_back({profile[i].x * std::cos(a), profile[i].y, profile[i].x * std::sin(a)});
            uv.push_back({float(j) / float(segments), length > 0.0f ? along[i] / length : 0.0f});
        }
    }
    std::vector<uint32_t> triangles;
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        // Both rings of the pair stay in the vertex array, each collecting normals only from the
        // band on its own side. The comparison is exact: points that merely lie close together
        // still get a band.
        if (profile[i] == profile[i + 1]) {
            continue; // a repeated point: the edge stays sharp
        }
        for (int j = 0; j < segments; ++j) {
            const uint32_t a = uint32_t(i * size_t(ringSize) + size_t(j));
            const uint32_t b = a + 1;
            const uint32_t c = a + uint32_t(ringSize);
            const uint32_t d = c + 1;
            // With the profile running upwards, this order makes the cross product below point
            // away from the axis. Reversing it would turn the normals inwards as well.
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    }
    // Smooth normals by area, with each ring's seam (and a closing point's whole ring)
    // sharing one normal, so neither shows as a crease.
    std::vector<Vector3> normals(vertices.size(), Vector3(0.0f));
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        // Left unnormalised: its length is twice the triangle's area, which is what weights the
        // sum. Next to a point at radius 0, one triangle of each quad has no area and so adds
        // nothing.
        const Vector3 n = glm::cross(vertices[triangles[t + 1]] - vertices[triangles[t]],
                                     vertices[triangles[t + 2]] - vertices[triangles[t]]);
        for (size_t k = 0; k < 3; ++k) {
            normals[triangles[t + k]] += n;
        }
    }
    for (size_t i = 0; i < profile.size(); ++i) {
        const size_t first = i * size_t(ringSize);
        // At radius 0 the whole ring lies on one spot, yet each vertex has gathered only its
        // neighbouring triangles, so the total is given to them all.
        if (profile[i].x == 0.0f) {
            Vector3 sum(0.0f);
            for (int j = 0; j < ringSize; ++j) {
                sum += normals[first + size_t(j)];
            }
            std::fill(normals.begin() + std::ptrdiff_t(first), normals.begin() + std::ptrdiff_t(first) + ringSize, sum);
        } else {
            // The first and last vertices of a ring coincide but each saw the faces on one side
            // only. Take the sum before writing either, or the second would get a wrong total.
            const Vector3 seam = normals[first] + normals[first + size_t(segments)];
            normals[first] = seam;
            normals[first + size_t(segments)] = seam;
        }
    }
    for (Vector3& n : normals) {
        const float size = glm::length(n);
        // A vertex whose normals sum to zero, such as the middle one of three repeated points,
        // gets straight up instead of a division by zero.
        n = size > 0.0f ? n / size : Vector3(0.0f, 1.0f, 0.0f);
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

MeshPtr Cylinder(std::string name, float radius, float y0, float y1, int segments)
{
    // The rim points appear twice, so the caps and the wall keep separate normals; the two ends at
    // radius 0 close the body.
    return Lathe(std::move(name),
                 {{0.0f, y0}, {radius, y0}, {radius, y0}, {radius, y1}, {radius, y1}, {0.0f, y1}}, segments);
}

MeshPtr Box(std::string name, Vector3 size, float tileSize)
{
    const Vector3 h = size * 0.5f;
    // Each face: its normal and two axes spanning it.
    const Vector3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<uint32_t> triangles;
    for (const auto& face : faces) {
        const Vector3 n = face[0];
        const Vector3 u = face[1];
        const Vector3 v = face[2];
        // Four new vertices per face, never shared with a neighbour, keep the normals flat; the
        // indices count from here.
        const uint32_t base = uint32_t(vertices.size());
        const Vector2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        // The axes may point backwards, hence the absolute values. A 4 by 3 face with tileSize 0.5
        // repeats 8 by 6 times; a tileSize of 0 or less shows the texture once.
        const Vector2 span(std::fabs(glm::dot(u, size)), std::fabs(glm::dot(v, size)));
        const Vector2 repeats = tileSize > 0.0f ? span / tileSize : Vector2(1.0f);
        for (const Vector2& c : corners) {
            // The sum has 1 or -1 in every component, so multiplying by the half size lands on a
            // corner: size (4, 3, 2) on the +x face with c = (-1, 1) gives (2, 1.5, -1).
            vertices.push_back((n + u * c.x + v * c.y) * h);
            normals.push_back(n);
            uv.push_back(Vector2((c.x + 1.0f) * 0.5f, (c.y + 1.0f) * 0.5f) * repeats);
        }
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

MeshPtr Curl(std::string name, float width, float thickness, float length, float turns, int segments)
{
    auto mesh = std::make_shared<Mesh>(std::move(name));
    if (segments < 1 || length <= 0.0f) {
        return mesh;
    }
    // The centre line: its heading turns faster towards the tip (a shaving is straight
    // where it leaves the blade and rolls tight at its free end).
    const float totalAngle = 2.0f * Mathf::PI * turns;
    // Half way along, only about a third of the total angle has been turned (0.5 to the power 1.6
    // is 0.33).
    auto heading = [&](float t) { return totalAngle * std::pow(t, 1.6f); };
    std::vector<Vector3> centre{Vector3(0.0f)};
    constexpr int SubSteps = 8;
    for (int i = 1; i <= segments; ++i) {
        Vector3 p = centre.back();
        for (int k = 0; k < SubSteps; ++k) {
            // Samples the heading at the middle of each small step, which follows the bend more
            // closely than one straight step per segment. The steps add up to `length` whatever
            // the number of turns.
            const float t = (float(i - 1) + (float(k) + 0.5f) / float(SubSteps)) / float(segments);
            const float a = heading(t);
            p += Vector3(0.0f, std::sin(a), std::cos(a)) * (length / float(segments * SubSteps));
        }
        centre.push_back(p);
    }
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<uint32_t> triangles;
    // Four strips (top, underside, left and right edge), two vertices per station each.
    for (int strip = 0; strip < 4; ++strip) {
        // Each strip owns its 2 * (segments + 1) vertices, so the ribbon's long edges stay sharp;
        // with 32 segments the second strip starts at 66.
        const uint32_t base = uint32_t(vertices.size());
        for (int i = 0; i <= segments; ++i) {
            const float t = float(i) / float(segments);
            const float a = heading(t);
            const Vector3 up(0.0f, std::cos(a), -std::sin(a)); // the top's normal, into the roll
            // Tapers to 45% of the root width at the tip.
            const float halfWidth = 0.5f * width * (1.0f - 0.55f * t);
            const Vector3 across(halfWidth, 0.0f, 0.0f);
            const Vector3 top = centre[size_t(i)] + up * (0.5f * thickness);
            const Vector3 under = centre[size_t(i)] - up * (0.5f * thickness);
            switch (strip) {
            case 0: vertices.insert(vertices.end(), {top - across, top + across}); break;
            case 1: vertices.insert(vertices.end(), {under - across, under + across}); break;
            case 2: vertices.insert(vertices.end(), {top - across, under - across}); break;
            default: vertices.insert(vertices.end(), {top + across, under + across}); break;
            }
            const Vector3 n = strip == 0 ? up : strip == 1 ? -up : strip == 2 ? Vector3(-1, 0, 0) : Vector3(1, 0, 0);
            normals.insert(normals.end(), {n, n});
            uv.insert(uv.end(), {{0.0f, t}, {1.0f, t}});
        }
        for (int i = 0; i < segments; ++i) {
            const uint32_t a = base + uint32_t(2 * i);
            const uint32_t b = a + 1;
            const uint32_t c = a + 2;
            const uint32_t d = a + 3;
            // Wound so each strip faces along its normal.
            if (strip == 0 || strip == 3) {
                triangles.insert(triangles.end(), {a, c, b, b, c, d});
            } else {
                triangles.insert(triangles.end(), {a, b, c, b, d, c});
            }
        }
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

} // namespace voralind::MeshShapes
