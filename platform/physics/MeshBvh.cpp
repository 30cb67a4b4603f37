#include "platform/physics/MeshBvh.h"

#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace voralind {
namespace {

constexpr uint32_t MaxLeafSize = 4;
constexpr int BinCount = 16;
constexpr int MaxDepth = 60;

float Area(Vector3 mn, Vector3 mx)
{
    const Vector3 e = glm::max(mx - mn, Vector3(0.0f));
    return e.x * e.y + e.y * e.z + e.z * e.x;
}

} // namespace

MeshBvh::MeshBvh(const Mesh& mesh) : _meshId(mesh.Id()), _meshVersion(mesh.Version())
{
    const std::vector<Vector3>& vertices = mesh.Vertices();
    std::vector<BuildItem> items;
    std::vector<std::array<uint32_t, 3>> sourceVertices;
    std::vector<int32_t> sourceIds;
    int32_t triangleIndex = 0;
    for (int sub = 0; sub < mesh.SubMeshCount(); ++sub) {
        const std::vector<uint32_t>& indices = mesh.GetTriangles(sub);
        for (size_t i = 0; i + 2 < indices.size(); i += 3, ++triangleIndex) {
            const uint32_t a = indices[i];
            const uint32_t b = indices[i + 1];
            const uint32_t c = indices[i + 2];
            if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) {
                continue;
            }
            const Vector3 v0 = vertices[a];
            const Vector3 v1 = vertices[b];
            const Vector3 v2 = vertices[c];
            if (glm::dot(glm::cross(v1 - v0, v2 - v0), glm::cross(v1 - v0, v2 - v0)) == 0.0f) {
                continue; // degenerate: no ray can hit it
            }
            items.push_back({glm::min(v0, glm::min(v1, v2)), glm::max(v0, glm::max(v1, v2)), (v0 + v1 + v2) / 3.0f,
                             uint32_t(sourceIds.size())});
            sourceVertices.push_back({a, b, c});
            sourceIds.push_back(triangleIndex);
        }
    }
    if (items.empty()) {
        return;
    }
    _nodes.reserve(items.size() * 2 / MaxLeafSize + 2);
    _nodes.push_back({}); // the root
    _nodes.push_back({}); // padding: sibling pairs start at even indices
    Split(items, 0, 0, uint32_t(items.size()), 0);

    // Triangles in leaf order, so a leaf's triangles sit together in memory.
    _triangles.reserve(items.size());
    _triangleIds.reserve(items.size());
    _vertexIds.reserve(items.size());
    for (const BuildItem& item : items) {
        const std::array<uint32_t, 3>& v = sourceVertices[item.source];
        const Vector3 v0 = vertices[v[0]];
        _triangles.push_back({v0, vertices[v[1]] - v0, vertices[v[2]] - v0});
        _triangleIds.push_back(sourceIds[item.source]);
        _vertexIds.push_back(v);
    }
}

void MeshBvh::Split(std::vector<BuildItem>& items, uint32_t index, uint32_t begin, uint32_t end, int depth)
{
    Vector3 mn(std::numeric_limits<float>::max());
    Vector3 mx(std::numeric_limits<float>::lowest());
    Vector3 cmn = mn;
    Vector3 cmx = mx;
    for (uint32_t i = begin; i < end; ++i) {
        mn = glm::min(mn, items[i].min);
        mx = glm::max(mx, items[i].max);
        cmn = glm::min(cmn, items[i].centroid);
        cmx = glm::max(cmx, items[i].centroid);
    }
    auto makeLeaf = [&] {
        Node& node = _nodes[index];
        node = {{mn.x, mn.y, mn.z}, begin, {mx.x, mx.y, mx.z}, end - begin};
    };
    const uint32_t count = end - begin;
    if (count <= MaxLeafSize || depth >= MaxDepth) {
        makeLeaf();
        return;
    }

    // Binned surface-area heuristic over the centroids' longest axis.
    const Vector3 extent = cmx - cmn;
    const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
    uint32_t mid = begin;
    if (extent[axis] > 0.0f) {
        struct Bin {
            Vector3 mn{std::numeric_limits<float>::max()};
            Vector3 mx{std::numeric_limits<float>::lowest()};
            uint32_t count = 0;
        };
        Bin bins[BinCount];
        const float scale = BinCount / extent[axis];
        auto binOf = [&](const BuildItem& item) {
            return std::min(BinCount - 1, int((item.centroid[axis] - cmn[axis]) * scale));
        };
        for (uint32_t i = begin; i < end; ++i) {
            Bin& b = bins[binOf(items[i])];
            b.mn = glm::min(b.mn, items[i].min);
            b.mx = glm::max(b.mx, items[i].max);
            ++b.count;
        }
        // Cost of splitting after bin k: left area × left count + right area × right count.
        float rightCost[BinCount];
        {
            Vector3 rmn(std::numeric_limits<float>::max());
            Vector3 rmx(std::numeric_limits<float>::lowest());
            uint32_t rc = 0;
            for (int k = BinCount - 1; k > 0; --k) {
                rmn = glm::min(rmn, bins[k].mn);
                rmx = glm::max(rmx, bins[k].mx);
                rc += bins[k].count;
                rightCost[k] = rc ? Area(rmn, rmx) * float(rc) : 0.0f;
            }
        }
        float bestCost = std::numeric_limits<float>::max();
        int bestSplit = -1;
        Vector3 lmn(std::numeric_limits<float>::max());
        Vector3 lmx(std::numeric_limits<float>::lowest());
        uint32_t lc = 0;
        for (int k = 0; k < BinCount - 1; ++k) {
            lmn = glm::min(lmn, bins[k].mn);
            lmx = glm::max(lmx, bins[k].mx);
            lc += bins[k].count;
            if (lc == 0 || lc == count) {
                continue;
            }
            const float cost = Area(lmn, lmx) * float(lc) + rightCost[k + 1];
            if (cost < bestCost) {
                bestCost = cost;
                bestSplit = k;
            }
        }
        // A leaf costs its triangle count over its whole area; split only when it pays.
        const float leafCost = Area(mn, mx) * float(count);
        if (bestSplit >= 0 && (bestCost < leafCost || count > 4 * MaxLeafSize)) {
            auto it = std::partition(items.begin() + begin, items.begin() + end,
                                     [&](const BuildItem& item) { return binOf(item) <= bestSplit; });
            mid = uint32_t(it - items.begin());
        }
    }
    if (mid == begin || mid == end) {
        if (count <= 4 * MaxLeafSize) {
            makeLeaf();
            return;
        }
        // All centroids in one place or one bin: split by count.
        mid = begin + count / 2;
        std::nth_element(items.begin() + begin, items.begin() + mid, items.begin() + end,
                         [axis](const BuildItem& a, const BuildItem& b) { return a.centroid[axis] < b.centroid[axis]; });
    }
    const uint32_t left = uint32_t(_nodes.size());
    _nodes.push_back({});
    _nodes.push_back({});
    _nodes[index] = {{mn.x, mn.y, mn.z}, left, {mx.x, mx.y, mx.z}, 0};
    Split(items, left, begin, mid, depth + 1);
    Split(items, left + 1, mid, end, depth + 1);
}

voralind::Bounds MeshBvh::RootBounds() const
{
    voralind::Bounds b;
    if (!_nodes.empty()) {
        const Node& n = _nodes[0];
        b.SetMinMax({n.min[0], n.min[1], n.min[2]}, {n.max[0], n.max[1], n.max[2]});
    }
    return b;
}

bool MeshBvh::Raycast(Vector3 origin, Vector3 direction, float tMin, float tMax, MeshBvhHit& hit) const
{
    if (_nodes.empty() || !(tMax >= tMin)) {
        return false;
    }
    // Slab tests with the inverse direction; a zero component is nudged to a tiny one so
    // that the products stay finite or infinite, never NaN.
    float inv[3];
    float oinv[3];
    for (int k = 0; k < 3; ++k) {
        const float d = direction[k];
        inv[k] = 1.0f / (d != 0.0f ? d : std::copysign(1e-30f, d));
        oinv[k] = origin[k] * inv[k];
    }
    constexpr float Miss = std::numeric_limits<float>::infinity();
    // Distance at which the ray enters the node's box within [tMin, limit], or Miss.
    auto boxEntry = [&](const Node& n, float limit) {
        const float tx0 = n.min[0] * inv[0] - oinv[0];
        const float tx1 = n.max[0] * inv[0] - oinv[0];
        const float ty0 = n.min[1] * inv[1] - oinv[1];
        const float ty1 = n.max[1] * inv[1] - oinv[1];
        const float tz0 = n.min[2] * inv[2] - oinv[2];
        const float tz1 = n.max[2] * inv[2] - oinv[2];
        const float enter = std::max(std::max(std::min(tx0, tx1), std::min(ty0, ty1)), std::max(std::min(tz0, tz1), tMin));
        const float exit = std::min(std::min(std::max(tx0, tx1), std::max(ty0, ty1)), std::min(std::max(tz0, tz1), limit));
        return enter <= exit ? enter : Miss;
    };

    float best = tMax;
    int bestTriangle = -1;
    float bestU = 0.0f;
    float bestV = 0.0f;
    if (boxEntry(_nodes[0], best) == Miss) {
        return false;
    }
    // The walk keeps the node it goes on with in a register and stacks only the farther
    // child of a pair; a stacked node is skipped when a nearer hit has passed its box.
    struct Pending {
        uint32_t node;
        float entry;
    };
    Pending stack[64];
    int top = 0;
    uint32_t current = 0;
    for (;;) {
        const Node& node = _nodes[current];
        if (node.count == 0) {
            const uint32_t left = node.first;
            const float tl = boxEntry(_nodes[left], best);
            const float tr = boxEntry(_nodes[left + 1], best);
            if (tl != Miss && tr != Miss) {
                const bool leftFirst = tl <= tr;
                if (top < 64) {
                    stack[top++] = {leftFirst ? left + 1 : left, leftFirst ? tr : tl};
                }
                current = leftFirst ? left : left + 1;
                continue;
            }
            if (tl != Miss || tr != Miss) {
                current = tl != Miss ? left : left + 1;
                continue;
            }
        } else {
            for (uint32_t i = node.first; i < node.first + node.count; ++i) {
                // Möller–Trumbore, both sides.
                const Triangle& tri = _triangles[i];
                const Vector3 p = glm::cross(direction, tri.e2);
                const float det = glm::dot(tri.e1, p);
                if (det == 0.0f) {
                    continue;
                }
                const float invDet = 1.0f / det;
                const Vector3 s = origin - tri.v0;
                const float u = glm::dot(s, p) * invDet;
                if (u < 0.0f || u > 1.0f) {
                    continue;
                }
                const Vector3 q = glm::cross(s, tri.e1);
                const float v = glm::dot(direction, q) * invDet;
                if (v < 0.0f || u + v > 1.0f) {
                    continue;
                }
                const float t = glm::dot(tri.e2, q) * invDet;
                if (t >= tMin && t <= best) {
                    best = t;
                    bestTriangle = int(i);
                    bestU = u;
                    bestV = v;
                }
            }
        }
        // Next: the nearest stacked node the best hit so far has not ruled out.
        while (top > 0 && stack[top - 1].entry > best) {
            --top;
        }
        if (top == 0) {
            break;
        }
        current = stack[--top].node;
    }
    if (bestTriangle < 0) {
        return false;
    }
    const Triangle& tri = _triangles[size_t(bestTriangle)];
    hit.t = best;
    hit.u = bestU;
    hit.v = bestV;
    hit.triangle = _triangleIds[size_t(bestTriangle)];
    const std::array<uint32_t, 3>& v = _vertexIds[size_t(bestTriangle)];
    hit.vertices[0] = v[0];
    hit.vertices[1] = v[1];
    hit.vertices[2] = v[2];
    hit.normal = glm::cross(tri.e1, tri.e2);
    return true;
}

} // namespace voralind
