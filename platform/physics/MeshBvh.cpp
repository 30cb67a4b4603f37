/*
 * Builds a bounding volume hierarchy over a mesh's triangles and finds the nearest one a ray hits.
 * The constructor gathers the triangles, has Builder split them into a binary tree, then collapses
 * that into nodes of up to four children with leaves made of four-triangle packets, so Raycast
 * tests four boxes or four triangles at a time. Refitted copies the tree for a mesh whose vertices
 * moved but whose indices did not, and recomputes the boxes without splitting again. Two orders
 * hold it together: lane k belongs to packet k / 4, and a node's index is lower than those of its
 * inner children.
 */
#include "platform/physics/MeshBvh.h"

#include "platform/render/Mesh.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace voralind {
namespace {

constexpr uint32_t MaxLeafSize = 4;      // triangles a binary leaf aims for (one packet)
// A leaf reference keeps its packet count in three bits, which hold at most 7; 16 triangles make 4
// packets and fit.
constexpr uint32_t MaxForcedLeaf = 16;   // a leaf the heuristic may keep (four packets)
constexpr int BinCount = 16;
// Split stops at this depth whatever the triangle count, and Raycast sizes its stack from it.
constexpr int MaxDepth = 48;
constexpr float Inf = std::numeric_limits<float>::infinity();

float Area(Vector3 mn, Vector3 mx)
{
    // The clamp makes an empty box (min at infinity, max at minus infinity) count as zero. The
    // result is half the surface area, enough for comparing costs: a 1 x 2 x 3 box gives 2 + 6 + 3
    // = 11.
    const Vector3 e = glm::max(mx - mn, Vector3(0.0f));
    return e.x * e.y + e.y * e.z + e.z * e.x;
}

using F4 = float __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));

F4 Load(const float* p)
{
    F4 v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

// Bit k set where lane k is true (all ones).
uint32_t Bits(I4 lanes)
{
#if defined(__SSE__)
    return uint32_t(_mm_movemask_ps(__builtin_bit_cast(__m128, lanes)));
#else
    // A true lane is all ones, so masking lane k with 1 << k leaves just its bit: lanes 0 and 2
    // true give 1 | 4 = 5.
    return uint32_t((lanes[0] & 1) | (lanes[1] & 2) | (lanes[2] & 4) | (lanes[3] & 8));
#endif
}

F4 Min(F4 a, F4 b) { return a < b ? a : b; }
constexpr float EdgeSlack = 1e-5f; // barycentric, so a hundred-thousandth of a triangle's size
F4 Max(F4 a, F4 b) { return a > b ? a : b; }

} // namespace

// The binary tree, built first and then collapsed into four-wide nodes.
struct MeshBvh::Builder {
    struct Item {
        Vector3 min;
        Vector3 max;
        Vector3 centroid;
        // Splitting reorders the items but not the gathered triangles, so this is the link back to
        // the vertex indices and texture coordinates.
        uint32_t source; // index into the gathered triangles
    };
    struct BinaryNode {
        Vector3 min;
        Vector3 max;
        uint32_t left = 0; // inner: children left, left + 1
        uint32_t first = 0;
        // Zero marks an inner node. A real leaf is never empty, because Split is only given
        // non-empty ranges.
        uint32_t count = 0; // leaf: items [first, first + count)
    };

    std::vector<Item> items;
    std::vector<BinaryNode> nodes;

    // Fits node index around items [begin, end), then either makes it a leaf or reorders that
    // range in place and recurses into both halves. The node must already exist and the range must
    // not be empty. Nodes are reached by index throughout, since the push_back calls below may
    // move the vector.
    void Split(uint32_t index, uint32_t begin, uint32_t end, int depth)
    {
        Vector3 mn(Inf);
        Vector3 mx(-Inf);
        Vector3 cmn(Inf);
        Vector3 cmx(-Inf);
        for (uint32_t i = begin; i < end; ++i) {
            mn = glm::min(mn, items[i].min);
            mx = glm::max(mx, items[i].max);
            cmn = glm::min(cmn, items[i].centroid);
            cmx = glm::max(cmx, items[i].centroid);
        }
        nodes[index].min = mn;
        nodes[index].max = mx;
        const uint32_t count = end - begin;
        auto makeLeaf = [&] {
            nodes[index].first = begin;
            nodes[index].count = count;
        };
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
                Vector3 mn{Inf};
                Vector3 mx{-Inf};
                uint32_t count = 0;
            };
            Bin bins[BinCount];
            const float scale = BinCount / extent[axis];
            auto binOf = [&](const Item& item) {
                // With an extent of 8 the scale is 2, so an offset of 3.2 falls in bin 6. The
                // largest centroid gives 16, one past the end, which the min brings back to bin
                // 15.
                return std::min(BinCount - 1, int((item.centroid[axis] - cmn[axis]) * scale));
            };
            for (uint32_t i = begin; i < end; ++i) {
                Bin& b = bins[binOf(items[i])];
                b.mn = glm::min(b.mn, items[i].min);
                b.mx = glm::max(b.mx, items[i].max);
                ++b.count;
            }
            float rightCost[BinCount] = {};
            Vector3 rmn(Inf);
            Vector3 rmx(-Inf);
            uint32_t rc = 0;
            // Sweeps from the right so that rightCost[k] is the cost of bins k to the last; the
            // left sweep below can then price each split in one pass.
            for (int k = BinCount - 1; k > 0; --k) {
                rmn = glm::min(rmn, bins[k].mn);
                rmx = glm::max(rmx, bins[k].mx);
                rc += bins[k].count;
                rightCost[k] = rc ? Area(rmn, rmx) * float(rc) : 0.0f;
            }
            float bestCost = Inf;
            int bestSplit = -1;
            Vector3 lmn(Inf);
            Vector3 lmx(-Inf);
            uint32_t lc = 0;
            for (int k = 0; k < BinCount - 1; ++k) {
                lmn = glm::min(lmn, bins[k].mn);
                lmx = glm::max(lmx, bins[k].mx);
                lc += bins[k].count;
                // One side would be empty, which is no split at all.
                if (lc == 0 || lc == count) {
                    continue;
                }
                // Splitting after bin k puts bins 0..k on the left and k + 1 onward on the right.
                // Two halves of 4 triangles with area 4 each cost 32, against 80 for 8 triangles
                // kept in a parent of area 10.
                const float cost = Area(lmn, lmx) * float(lc) + rightCost[k + 1];
                if (cost < bestCost) {
                    bestCost = cost;
                    bestSplit = k;
                }
            }
            // A leaf costs its triangles over its whole area; split only when it pays.
            if (bestSplit >= 0 && (bestCost < Area(mn, mx) * float(count) || count > MaxForcedLeaf)) {
                // Partitions with the same binOf as the counting pass, so both sides get the
                // counts the sweep saw and neither is empty.
                auto it = std::partition(items.begin() + begin, items.begin() + end,
                                         [&](const Item& item) { return binOf(item) <= bestSplit; });
                mid = uint32_t(it - items.begin());
            }
        }
        if (mid == begin || mid == end) {
            if (count <= MaxForcedLeaf) {
                makeLeaf();
                return;
            }
            // All centroids in one place or one bin: split by count.
            mid = begin + count / 2;
            std::nth_element(items.begin() + begin, items.begin() + mid, items.begin() + end,
                             [axis](const Item& a, const Item& b) { return a.centroid[axis] < b.centroid[axis]; });
        }
        // The two children are adjacent, so the parent needs to store only the left index. Both
        // are added before recursing, as the left subtree appends nodes of its own.
        const uint32_t left = uint32_t(nodes.size());
        nodes.push_back({});
        nodes.push_back({});
        nodes[index].left = left;
        Split(left, begin, mid, depth + 1);
        Split(left + 1, mid, end, depth + 1);
    }
};

// Gathers the usable triangles of all submeshes, builds the binary tree, then writes it out as
// packets, lanes and four-wide nodes. With no usable triangle it returns early with no nodes,
// which Raycast treats as a miss.
MeshBvh::MeshBvh(const Mesh& mesh) : _meshId(mesh.Id()), _meshVersion(mesh.Version())
{
    const std::vector<Vector3>& vertices = mesh.Vertices();
    const bool hasUv = mesh.HasUv();
    Builder b;
    std::vector<Lane> sources;
    int32_t triangleIndex = 0;
    for (int sub = 0; sub < mesh.SubMeshCount(); ++sub) {
        const std::vector<uint32_t>& indices = mesh.GetTriangles(sub);
        // triangleIndex advances for skipped triangles too and runs on across submeshes, so it
        // numbers triangles as the mesh does. One or two leftover indices at the end of a submesh
        // are ignored.
        for (size_t i = 0; i + 2 < indices.size(); i += 3, ++triangleIndex) {
            const std::array<uint32_t, 3> v{indices[i], indices[i + 1], indices[i + 2]};
            if (v[0] >= vertices.size() || v[1] >= vertices.size() || v[2] >= vertices.size()) {
                // Remembered so that Refitted can tell whether a triangle left out of the tree has
                // since become one a ray could hit.
                _skipped.push_back(triangleIndex);
                continue;
            }
            const Vector3 v0 = vertices[v[0]];
            const Vector3 v1 = vertices[v[1]];
            const Vector3 v2 = vertices[v[2]];
            const Vector3 n = glm::cross(v1 - v0, v2 - v0);
            if (glm::dot(n, n) == 0.0f) {
                _skipped.push_back(triangleIndex);
                continue; // degenerate: no ray can hit it
            }
            b.items.push_back({glm::min(v0, glm::min(v1, v2)), glm::max(v0, glm::max(v1, v2)), (v0 + v1 + v2) / 3.0f,
                               uint32_t(sources.size())});
            Lane lane{triangleIndex, v, {}};
            if (hasUv) {
                lane.uv = {mesh.Uv()[v[0]], mesh.Uv()[v[1]], mesh.Uv()[v[2]]};
            }
            sources.push_back(lane);
        }
    }
    _triangleCount = int(b.items.size());
    _sourceTriangleCount = triangleIndex;
    if (b.items.empty()) {
        return;
    }
    b.nodes.reserve(b.items.size() * 2 / MaxLeafSize + 2);
    b.nodes.push_back({});
    b.Split(0, 0, uint32_t(b.items.size()), 0);
    _bounds.SetMinMax(b.nodes[0].min, b.nodes[0].max);

    // A binary leaf becomes packets of four triangles.
    auto makeLeaf = [&](const Builder::BinaryNode& leaf) {
        const uint32_t first = uint32_t(_packets.size());
        // Rounds up: 5 triangles take 2 packets, the second with three lanes to spare.
        const uint32_t packets = (leaf.count + 3) / 4;
        for (uint32_t p = 0; p < packets; ++p) {
            // Spare lanes keep zero edges, which make the determinant zero in Raycast, so they
            // cannot be hit.
            Packet packet{};
            for (uint32_t lane = 0; lane < 4; ++lane) {
                const uint32_t k = p * 4 + lane;
                Lane info;
                if (k < leaf.count) {
                    info = sources[b.items[leaf.first + k].source];
                    const Vector3 v0 = vertices[info.vertices[0]];
                    const Vector3 e1 = vertices[info.vertices[1]] - v0;
                    const Vector3 e2 = vertices[info.vertices[2]] - v0;
                    packet.v0x[lane] = v0.x;
                    packet.v0y[lane] = v0.y;
                    packet.v0z[lane] = v0.z;
                    packet.e1x[lane] = e1.x;
                    packet.e1y[lane] = e1.y;
                    packet.e1z[lane] = e1.z;
                    packet.e2x[lane] = e2.x;
                    packet.e2y[lane] = e2.y;
                    packet.e2z[lane] = e2.z;
                }
                // Pushed for spare lanes as well; four lanes per packet is what lets Raycast and
                // Refitted go from a lane to its packet by dividing by 4.
                _lanes.push_back(info);
            }
            _packets.push_back(packet);
        }
        // Packs a leaf reference: the low three bits hold the number of packets, the bits above
        // them the first packet, and LeafBit tells it from a node index. First packet 10 with 2
        // packets gives 10 * 8 + 2 = 82 below LeafBit.
        return LeafBit | first << 3 | packets;
    };

    // Collapse: each four-wide node takes up to four descendants of a binary node, opening
    // the largest inner ones first.
    auto collapse = [&](auto&& self, uint32_t binaryIndex) -> uint32_t {
        std::vector<uint32_t> children;
        const Builder::BinaryNode& root = b.nodes[binaryIndex];
        // Only the tree's root can arrive here as a leaf, when the mesh is small; it becomes a
        // node with a single child, so a traversal can start at node 0 in every case.
        if (root.count > 0) {
            children.push_back(binaryIndex);
        } else {
            children = {root.left, root.left + 1};
            while (children.size() < 4) {
                int open = -1;
                float largest = -1.0f;
                for (size_t k = 0; k < children.size(); ++k) {
                    const Builder::BinaryNode& n = b.nodes[children[k]];
                    // The largest box is the one a ray is most likely to enter, so opening it
                    // saves the most steps. Starting from -1 lets a box of zero area be opened
                    // too.
                    if (n.count == 0 && Area(n.min, n.max) > largest) {
                        largest = Area(n.min, n.max);
                        open = int(k);
                    }
                }
                if (open < 0) {
                    break;
                }
                const uint32_t left = b.nodes[children[size_t(open)]].left;
                // An opened child gives its place to its left half and the right half goes to the
                // end, so each round adds one child until there are four or only leaves remain.
                children[size_t(open)] = left;
                children.push_back(left + 1);
            }
        }
        // The node takes its index before its children are written, which puts parents ahead of
        // children; Refitted depends on this when it walks backwards.
        const uint32_t index = uint32_t(_nodes.size());
        _nodes.push_back({});
        // Child references are collected here first, because the recursion appends to _nodes and
        // could leave a reference into it dangling. The node is looked up again afterwards.
        uint32_t slots[4] = {Empty, Empty, Empty, Empty};
        for (size_t k = 0; k < children.size(); ++k) {
            const Builder::BinaryNode& n = b.nodes[children[k]];
            slots[k] = n.count > 0 ? makeLeaf(n) : self(self, children[k]);
        }
        Node& node = _nodes[index];
        // One bit per child in use, from the lowest: three children give 8 - 1 = 7. Raycast masks
        // its box results with this.
        node.used = (1u << children.size()) - 1u;
        for (size_t k = 0; k < 4; ++k) {
            const bool used = k < children.size();
            const Builder::BinaryNode& n = b.nodes[used ? children[k] : 0];
            node.minX[k] = used ? n.min.x : 0.0f;
            node.minY[k] = used ? n.min.y : 0.0f;
            node.minZ[k] = used ? n.min.z : 0.0f;
            node.maxX[k] = used ? n.max.x : 0.0f;
            node.maxY[k] = used ? n.max.y : 0.0f;
            node.maxZ[k] = used ? n.max.z : 0.0f;
            node.child[k] = slots[k];
        }
        return index;
    };
    _nodes.reserve(b.nodes.size() / 2 + 1);
    collapse(collapse, 0);
}

// Returns a new tree with the same shape fitted to the mesh's current vertices, or null when the
// triangles differ and a full build is needed. This tree is left as it was. The boxes stay correct
// however far vertices move, but the splits were chosen for the old positions, so they may overlap
// more and make casts slower.
std::shared_ptr<const MeshBvh> MeshBvh::Refitted(const Mesh& mesh) const
{
    const std::vector<Vector3>& vertices = mesh.Vertices();
    const std::vector<uint32_t> indices = mesh.Triangles();
    if (indices.size() / 3 != size_t(_sourceTriangleCount)) {
        return nullptr;
    }
    auto inRange = [&](size_t t) {
        return indices[t * 3] < vertices.size() && indices[t * 3 + 1] < vertices.size() &&
               indices[t * 3 + 2] < vertices.size();
    };
    // A left-out triangle that is still out of range or still flat does no harm, as no ray could
    // hit it in a fresh build either.
    for (const int32_t t : _skipped) {
        if (!inRange(size_t(t))) {
            continue;
        }
        const Vector3 v0 = vertices[indices[size_t(t) * 3]];
        const Vector3 n = glm::cross(vertices[indices[size_t(t) * 3 + 1]] - v0, vertices[indices[size_t(t) * 3 + 2]] - v0);
        if (glm::dot(n, n) != 0.0f) {
            return nullptr; // a triangle the tree does not hold could now be hit
        }
    }
    auto refit = std::make_shared<MeshBvh>(*this);
    refit->_meshId = mesh.Id();
    refit->_meshVersion = mesh.Version();
    const bool hasUv = mesh.HasUv();
    for (size_t k = 0; k < refit->_lanes.size(); ++k) {
        Lane& lane = refit->_lanes[k];
        // A spare lane has no triangle to update.
        if (lane.triangle < 0) {
            continue;
        }
        const size_t t = size_t(lane.triangle);
        // The triangle must still use the same three vertices in the same order; otherwise the
        // grouping into leaves belongs to another mesh.
        if (!inRange(t) || indices[t * 3] != lane.vertices[0] || indices[t * 3 + 1] != lane.vertices[1] ||
            indices[t * 3 + 2] != lane.vertices[2]) {
            return nullptr;
        }
        lane.uv = hasUv ? std::array<Vector2, 3>{mesh.Uv()[lane.vertices[0]], mesh.Uv()[lane.vertices[1]],
                                                 mesh.Uv()[lane.vertices[2]]}
                        : std::array<Vector2, 3>{};
        Packet& packet = refit->_packets[k / 4];
        const size_t l = k % 4;
        const Vector3 v0 = vertices[lane.vertices[0]];
        const Vector3 e1 = vertices[lane.vertices[1]] - v0;
        const Vector3 e2 = vertices[lane.vertices[2]] - v0;
        packet.v0x[l] = v0.x;
        packet.v0y[l] = v0.y;
        packet.v0z[l] = v0.z;
        packet.e1x[l] = e1.x;
        packet.e1y[l] = e1.y;
        packet.e1z[l] = e1.z;
        packet.e2x[l] = e2.x;
        packet.e2y[l] = e2.y;
        packet.e2z[l] = e2.z;
    }
    // Children come after their parents: fit from the last node back to the root.
    std::vector<Node, LineAllocator<Node>>& nodes = refit->_nodes;
    Vector3 rootMin(Inf);
    Vector3 rootMax(-Inf);
    for (size_t i = nodes.size(); i-- > 0;) {
        Node& node = nodes[i];
        for (int c = 0; c < 4; ++c) {
            if (!(node.used & (1u << c))) {
                continue;
            }
            Vector3 mn(Inf);
            Vector3 mx(-Inf);
            const uint32_t child = node.child[c];
            // Undoes the packing from the constructor: the low three bits are the packet count,
            // the rest the first packet, and each packet spans four lanes.
            if (child & LeafBit) {
                const uint32_t first = (child & ~LeafBit) >> 3;
                const uint32_t count = child & 7u;
                for (uint32_t k = first * 4; k < (first + count) * 4; ++k) {
                    const Lane& lane = refit->_lanes[k];
                    if (lane.triangle < 0) {
                        continue;
                    }
                    for (const uint32_t v : lane.vertices) {
                        mn = glm::min(mn, vertices[v]);
                        mx = glm::max(mx, vertices[v]);
                    }
                }
            } else {
                // This node was already refitted, having a higher index, so the union of its child
                // boxes is its new box.
                const Node& inner = nodes[child];
                for (int g = 0; g < 4; ++g) {
                    if (inner.used & (1u << g)) {
                        mn = glm::min(mn, Vector3(inner.minX[g], inner.minY[g], inner.minZ[g]));
                        mx = glm::max(mx, Vector3(inner.maxX[g], inner.maxY[g], inner.maxZ[g]));
                    }
                }
            }
            node.minX[c] = mn.x;
            node.minY[c] = mn.y;
            node.minZ[c] = mn.z;
            node.maxX[c] = mx.x;
            node.maxY[c] = mx.y;
            node.maxZ[c] = mx.z;
            // Node 0 is the root, and its child boxes together bound the whole mesh.
            if (i == 0) {
                rootMin = glm::min(rootMin, mn);
                rootMax = glm::max(rootMax, mx);
            }
        }
    }
    if (!nodes.empty()) {
        refit->_bounds.SetMinMax(rootMin, rootMax);
    }
    return refit;
}

// Finds the nearest hit with t in [tMin, tMax] and fills hit only on success. t is in multiples of
// direction, which need not be unit length. Triangles are hit from both sides.
bool MeshBvh::Raycast(const Vector3& origin, const Vector3& direction, float tMin, float tMax, MeshBvhHit& hit) const
{
    // Written as a negation so that a NaN limit is rejected as well.
    if (_nodes.empty() || !(tMax >= tMin)) {
        return false;
    }
    // Slab tests with the inverse direction; a zero component is nudged to a tiny one so
    // that the products stay finite or infinite, never NaN.
    float invScalar[3];
    for (int k = 0; k < 3; ++k) {
        const float d = direction[k];
        invScalar[k] = 1.0f / (d != 0.0f ? d : std::copysign(1e-30f, d));
    }
    const F4 invX = F4{} + invScalar[0];
    const F4 invY = F4{} + invScalar[1];
    const F4 invZ = F4{} + invScalar[2];
    // The distance to a plane, (plane - origin) * inverse, is expanded to plane * inverse - origin
    // * inverse; the second product is the same for all boxes and is computed once.
    const F4 oinvX = F4{} + origin.x * invScalar[0];
    const F4 oinvY = F4{} + origin.y * invScalar[1];
    const F4 oinvZ = F4{} + origin.z * invScalar[2];
    const F4 ox = F4{} + origin.x;
    const F4 oy = F4{} + origin.y;
    const F4 oz = F4{} + origin.z;
    const F4 dx = F4{} + direction.x;
    const F4 dy = F4{} + direction.y;
    const F4 dz = F4{} + direction.z;
    const F4 lower = F4{} + tMin;

    float best = tMax;
    int bestLane = -1;
    float bestU = 0.0f;
    float bestV = 0.0f;

    // The walk keeps the node it goes on with and stacks the others of a node, nearest
    // last; a stacked one is skipped once a nearer hit has passed its box.
    struct Pending {
        uint32_t child;
        float entry;
    };
    // A node stacks at most three children while the walk goes on with the fourth, and a path
    // holds at most MaxDepth inner nodes, so 3 * 48 = 144 of the 192 places can be in use.
    Pending stack[4 * MaxDepth];
    int top = 0;
    uint32_t current = 0; // the root node
    for (;;) {
        if ((current & LeafBit) == 0) {
            const Node& n = _nodes[current];
            const F4 tx0 = Load(n.minX) * invX - oinvX;
            const F4 tx1 = Load(n.maxX) * invX - oinvX;
            const F4 ty0 = Load(n.minY) * invY - oinvY;
            const F4 ty1 = Load(n.maxY) * invY - oinvY;
            const F4 tz0 = Load(n.minZ) * invZ - oinvZ;
            const F4 tz1 = Load(n.maxZ) * invZ - oinvZ;
            // Each axis gives an interval of t, and the ray is in the box where all three overlap.
            // Including tMin and the best hit so far drops boxes that lie wholly before the range
            // or beyond that hit.
            const F4 enter = Max(Max(Min(tx0, tx1), Min(ty0, ty1)), Max(Min(tz0, tz1), lower));
            const F4 exit = Min(Min(Max(tx0, tx1), Max(ty0, ty1)), Min(Max(tz0, tz1), F4{} + best));
            const I4 inside = enter <= exit;
            // Unused slots hold a zero-size box at the origin, which a ray could pass through, so
            // they must be masked out.
            const uint32_t mask = Bits(inside) & n.used;
            if (mask != 0) {
                // Children entered, nearest first: the usual one or two without a loop.
                Pending found[4];
                int count = 0;
                // bits & (bits - 1) clears the lowest set bit: 0b1010 visits child 1, becomes
                // 0b1000, then visits child 3.
                for (uint32_t bits = mask; bits != 0; bits &= bits - 1) {
                    const int k = std::countr_zero(bits);
                    found[count++] = {n.child[k], enter[k]};
                }
                if (count == 1) {
                    current = found[0].child;
                    continue;
                }
                if (count == 2) {
                    const bool swap = found[1].entry < found[0].entry;
                    // The farther child waits on the stack. Going to the nearer one first tends to
                    // shorten best early, so that more of the stacked boxes can be skipped.
                    stack[top++] = found[swap ? 0 : 1];
                    current = found[swap ? 1 : 0].child;
                    continue;
                }
                for (int i = 1; i < count; ++i) { // three or four: insertion sort
                    const Pending p = found[i];
                    int j = i;
                    for (; j > 0 && found[j - 1].entry > p.entry; --j) {
                        found[j] = found[j - 1];
                    }
                    found[j] = p;
                }
                // Pushed from farthest to nearest, so the nearest of those waiting is popped
                // first.
                for (int k = count - 1; k > 0; --k) {
                    stack[top++] = found[k];
                }
                current = found[0].child;
                continue;
            }
        } else {
            const uint32_t first = (current & ~LeafBit) >> 3;
            const uint32_t packets = current & 7u;
            for (uint32_t p = first; p < first + packets; ++p) {
                // Möller–Trumbore on four triangles, both sides.
                const Packet& t = _packets[p];
                const F4 e1x = Load(t.e1x);
                const F4 e1y = Load(t.e1y);
                const F4 e1z = Load(t.e1z);
                const F4 e2x = Load(t.e2x);
                const F4 e2y = Load(t.e2y);
                const F4 e2z = Load(t.e2z);
                const F4 px = dy * e2z - dz * e2y;
                const F4 py = dz * e2x - dx * e2z;
                const F4 pz = dx * e2y - dy * e2x;
                // Zero when the ray is parallel to the triangle or the lane is spare. The division
                // below then gives infinity or NaN, which the det test in valid discards.
                const F4 det = e1x * px + e1y * py + e1z * pz;
                const F4 invDet = 1.0f / det;
                const F4 sx = ox - Load(t.v0x);
                const F4 sy = oy - Load(t.v0y);
                const F4 sz = oz - Load(t.v0z);
                const F4 u = (sx * px + sy * py + sz * pz) * invDet;
                const F4 qx = sy * e1z - sz * e1y;
                const F4 qy = sz * e1x - sx * e1z;
                const F4 qz = sx * e1y - sy * e1x;
                const F4 v = (dx * qx + dy * qy + dz * qz) * invDet;
                // For v0 at the origin, e1 (1, 0, 0), e2 (0, 1, 0), a ray from (0.25, 0.25, -1)
                // along +z has det -1, u = v = 0.25 and dist 1.
                const F4 dist = (e2x * qx + e2y * qy + e2z * qz) * invDet;
                // A hair of slack on the edges: a ray along an edge two triangles share would
                // otherwise round outside both and pass through the surface.
                const I4 valid = (det != 0.0f) & (u >= -EdgeSlack) & (v >= -EdgeSlack) & (u + v <= 1.0f + EdgeSlack) &
                                 (dist >= lower) & (dist <= best);
                for (uint32_t bits = Bits(valid); bits != 0; bits &= bits - 1) {
                    const int k = std::countr_zero(bits);
                    // valid was computed against the best hit before this packet, so a lane must
                    // be compared again once an earlier lane has lowered it.
                    if (dist[k] <= best) {
                        best = dist[k];
                        bestLane = int(p * 4 + uint32_t(k));
                        __builtin_prefetch(&_lanes[size_t(bestLane)]); // read at the end: fetch it meanwhile
                        bestU = u[k];
                        bestV = v[k];
                    }
                }
            }
        }
        // These boxes were stacked before the current best was found; their entry now lies beyond
        // it, so nothing in them can be nearer.
        while (top > 0 && stack[top - 1].entry > best) {
            --top;
        }
        if (top == 0) {
            break;
        }
        current = stack[--top].child;
    }
    if (bestLane < 0) {
        return false;
    }
    const Packet& t = _packets[size_t(bestLane) / 4];
    const size_t k = size_t(bestLane) % 4;
    const Lane& lane = _lanes[size_t(bestLane)];
    hit.t = best;
    hit.u = bestU;
    hit.v = bestV;
    hit.triangle = lane.triangle;
    hit.vertices[0] = lane.vertices[0];
    hit.vertices[1] = lane.vertices[1];
    hit.vertices[2] = lane.vertices[2];
    // The cross product of the edges, not normalized: its direction follows the winding of the
    // vertices, whichever side the ray came from.
    hit.normal = glm::cross(Vector3(t.e1x[k], t.e1y[k], t.e1z[k]), Vector3(t.e2x[k], t.e2y[k], t.e2z[k]));
    // u weighs the second vertex and v the third, with the remainder on the first: u = v = 0.25
    // gives weights 0.5, 0.25 and 0.25.
    hit.textureCoord = lane.uv[0] * (1.0f - bestU - bestV) + lane.uv[1] * bestU + lane.uv[2] * bestV;
    return true;
}

} // namespace voralind
