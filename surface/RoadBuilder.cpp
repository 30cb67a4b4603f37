/*
 * Builds a solid ribbon mesh along a curve and scrolls its texture. ReAdjustPosition,
 * ResetYPosition and Reset change the curve and then call PathUpdated, which fetches it, readies
 * the components and has CreateRoadMesh fill the mesh. Update works on the renderer that
 * PathUpdated stored, so it does nothing before the first build.
 */
#include "surface/RoadBuilder.h"

#include "platform/Core.h"
#include "platform/Physics.h"

#include <cmath>

namespace voralind {
namespace {

constexpr std::string_view TilingOffset = "_TilingOffset";
constexpr float DrapeDistance = 10.0f;
constexpr float DrapeLift = 1.0f / 64.0f;

} // namespace

// The texture repeats follow the curve's length, so the pattern keeps its scale on long and short
// lines: a length of 0.5 gives 10 repeats. Without a path the result is 0.
float RoadBuilder::GetTiling() const { return _path ? _path->Length() * TilingPerUnit : 0.0f; }

void RoadBuilder::PathUpdated(UpdateType /*updateType*/)
{
    // 1. The curve, and the pose to come back to.
    PathCreator* creator = _creator ? _creator.Get() : GetComponent<PathCreator>();
    if (!creator) {
        Log::Warning("surface", Concat("\"", GameObject().Name(), "\" has no curve to build a line from"));
        return;
    }
    _creator = creator;
    // Fetched anew on each rebuild and before the material step, because GetTiling and
    // CreateRoadMesh both read _path.
    _path = creator->Path();
    Transform& transform = GameObject().GetTransform();
    const Vector3 position = transform.Position();
    const Quaternion rotation = transform.Rotation();

    // 2. The holder (this object) at the origin, so the curve reads in its own space.
    _meshHolder = &GameObject();
    transform.SetRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    transform.SetPosition(Vector3(0.0f));
    // Only position and rotation are put back at the end; the scale stays at 1.
    transform.SetLocalScale(Vector3(1.0f));
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    if (!renderer) {
        renderer = GameObject().AddComponent<MeshRenderer>();
    }
    MeshCollider* collider = GetComponent<MeshCollider>();
    if (!collider) {
        collider = GameObject().AddComponent<MeshCollider>();
    }
    _meshRenderer = renderer;
    _meshCollider = collider;
    // The same Mesh object is refilled on later rebuilds, so a pointer obtained from GetMesh stays
    // current.
    if (!_mesh) {
        _mesh = std::make_shared<Mesh>(GameObject().Name() + " line");
    } else {
        _mesh->Clear();
    }

    // 3. One copy of the line material in all three slots.
    if (_roadMaterial) {
        // Works on a copy, so the tiling written here and each frame in Update does not reach the
        // material that was set from outside.
        auto material = std::make_shared<Material>(*_roadMaterial);
        material->SetVector(TilingOffset, {1.0f, GetTiling(), 0.0f, 0.0f});
        if (_undersideMaterial) {
            renderer->SetSharedMaterials({material, material, material});
        }
    }

    // 4. The ribbon, then 5. the pose back. The mesh goes to the renderer and the
    // collider only when complete, so the collider builds its tree once.
    CreateRoadMesh();
    renderer->SetSharedMesh(_mesh);
    collider->SetSharedMesh(_mesh);
    transform.SetPositionAndRotation(position, rotation);
}

// Lays eight vertices at each curve point: 0 and 1 are the top left and right, 2 and 3 lie below
// them, and 4 to 7 repeat those four for the sides. _path and _mesh must be set, as PathUpdated
// does before the call.
void RoadBuilder::CreateRoadMesh()
{
    const VertexPath& path = *_path;
    const int n = path.NumPoints();
    const bool closed = path.IsClosedLoop();
    // This is half the ribbon's width, so 0.4 makes it 0.8 across. The absolute value keeps left
    // and right from swapping, which would turn the faces inside out.
    const float w = std::fabs(_roadWidth);
    const float d = _thickness;
    std::vector<Vector3> vertices(size_t(n) * 8);
    std::vector<Vector2> uvs(size_t(n) * 8, Vector2(0.0f));
    std::vector<Vector3> normals(size_t(n) * 8);
    for (int i = 0; i < n; ++i) {
        const Vector3 p = path.GetPoint(i);
        const Vector3 t = path.GetTangent(i);
        const Vector3 right = path.GetNormal(i);
        // The order of the cross product decides which way is up: a tangent of +z and a normal of
        // +x give +y.
        const Vector3 up = glm::cross(t, right);
        const size_t v = size_t(i) * 8;
        vertices[v + 0] = p - right * w;
        vertices[v + 1] = p + right * w;
        vertices[v + 2] = vertices[v + 0] - up * d;
        vertices[v + 3] = vertices[v + 1] - up * d;
        // The same positions are needed twice because a vertex has one normal, and the sides need
        // theirs pointing outwards to keep the ribbon's edges sharp.
        for (size_t k = 0; k < 4; ++k) {
            vertices[v + 4 + k] = vertices[v + k];
        }
        uvs[v + 0] = {0.0f, path.GetTime(i)};
        uvs[v + 1] = {1.0f, path.GetTime(i)};
        normals[v + 0] = up;
        normals[v + 1] = up;
        normals[v + 2] = -up;
        normals[v + 3] = -up;
        normals[v + 4] = -right;
        normals[v + 6] = -right;
        normals[v + 5] = right;
        normals[v + 7] = right;
    }

    // Each vertex joins the next; an open path's last one joins nothing.
    const uint32_t total = uint32_t(n) * 8;
    // With no points an open path gives -1 here; the loop then does not run, and the reserves
    // below clamp it to 0.
    const int joins = closed ? n : n - 1;
    std::vector<uint32_t> top;
    std::vector<uint32_t> underside;
    std::vector<uint32_t> sides;
    top.reserve(size_t(std::max(joins, 0)) * 6);
    underside.reserve(size_t(std::max(joins, 0)) * 6);
    sides.reserve(size_t(std::max(joins, 0)) * 12);
    // Offsets from a point's first vertex; adding 8 reaches the same corner at the next point. The
    // underside map is applied from vertex 2, giving triangles (11, 10, 3) and (3, 10, 2), wound
    // opposite to the top so that they face down.
    static constexpr uint32_t TopMap[6] = {0, 8, 1, 1, 8, 9};
    static constexpr uint32_t UndersideMap[6] = {9, 8, 1, 1, 8, 0};
    static constexpr uint32_t SidesMap[12] = {4, 6, 14, 12, 4, 14, 5, 15, 7, 13, 15, 5};
    for (int i = 0; i < joins; ++i) {
        const uint32_t v = uint32_t(i) * 8;
        for (uint32_t k : TopMap) {
            // The wrap joins a closed path's last point to its first: with 3 points total is 24,
            // and the last join has v = 16, so offset 8 gives 24 % 24 = 0. On an open path it
            // changes nothing.
            top.push_back((v + k) % total);
        }
        for (uint32_t k : UndersideMap) {
            underside.push_back((v + 2 + k) % total);
        }
        for (uint32_t k : SidesMap) {
            sides.push_back((v + k) % total);
        }
    }
    _mesh->SetVertices(std::move(vertices));
    _mesh->SetUv(std::move(uvs));
    _mesh->SetNormals(std::move(normals));
    _mesh->SetSubMeshCount(3);
    _mesh->SetTriangles(std::move(top), 0);
    _mesh->SetTriangles(std::move(underside), 1);
    _mesh->SetTriangles(std::move(sides), 2);
    _mesh->RecalculateBounds();
}

// Writes the offset before advancing it, so the first frame shows 0. A frame of 0.02 s then moves
// it by 0.018. The slots may share one material, in which case the same value is simply written
// again.
void RoadBuilder::Update()
{
    MeshRenderer* renderer = _meshRenderer.Get();
    if (!renderer) {
        return;
    }
    const Vector4 tilingOffset(1.0f, GetTiling(), 0.0f, _offset);
    for (const MaterialPtr& material : renderer->SharedMaterials()) {
        if (material) {
            material->SetVector(TilingOffset, tilingOffset);
        }
    }
    _offset += ScrollSpeed * Time::DeltaTime();
}

void RoadBuilder::ReAdjustPosition(Vector3 direction)
{
    PathCreator* creator = GetComponent<PathCreator>();
    if (!creator) {
        return;
    }
    const Vector3 position = GameObject().GetTransform().Position();
    BezierPath& bezier = creator->BezierPath();
    for (int i = 0; i < bezier.NumPoints(); ++i) {
        RaycastHit hit;
        const Vector3 origin = position + bezier.GetPoint(i);
        if (Physics::Raycast(Ray(origin, direction), hit, DrapeDistance, LayerMask::Bit(LayerMask::Tarelkas))) {
            // Takes the hit back to an offset from the object's position, then lifts it against
            // the ray. With the object at y = 2, a ray straight down and a hit at y = 0.1, the
            // point gets 0.1 - 2 + 0.015625 = -1.884375.
            bezier.SetPoint(i, hit.point - position - direction * DrapeLift);
        }
    }
    PathUpdated(UpdateType::Default);
}

void RoadBuilder::ResetYPosition()
{
    if (PathCreator* creator = GetComponent<PathCreator>()) {
        BezierPath& bezier = creator->BezierPath();
        for (int i = 0; i < bezier.NumPoints(); ++i) {
            Vector3 p = bezier.GetPoint(i);
            p.y = 0.0f;
            bezier.SetPoint(i, p);
        }
        PathUpdated(UpdateType::Default);
    }
}

void RoadBuilder::Reset()
{
    PathCreator* creator = GetComponent<PathCreator>();
    if (!creator) {
        return;
    }
    // A short curve in the authoring sector, starting near the plate's centre.
    BezierPath path(GameObject().GetTransform().Position());
    path.SetControlMode(BezierControlMode::Automatic);
    path.SetPoint(0, {-0.0005196518f, -0.218982f, 0.05449082f});
    path.SetPoint(1, {-0.0005196518f, -0.218982f, 0.05849082f});
    path.SetPoint(2, {-0.0005196518f, -0.218982f, 0.0649082f});
    path.SetPoint(path.NumPoints() - 1, {0.0f, -0.2293313f, 0.369103f});
    creator->BezierPath() = std::move(path);
    PathUpdated(UpdateType::Default);
}

} // namespace voralind
