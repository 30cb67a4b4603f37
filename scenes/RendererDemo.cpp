/*
 * Sets up a turning plate on a wheel, with its meshes generated here and its paint taken from
 * pictures, to exercise materials, blend shapes, paint surfaces, particles and overlay quads.
 * BuildRendererDemo makes the objects and hands their materials, the colour surface and the
 * plate's Spinner to one Showcase. From then on Showcase::Update drives everything but the turning
 * itself, which each Spinner does for its own object. TopHeight is the shared shape of the plate:
 * the mesh, the marker and the pattern line all take their heights from it, so they must agree on
 * the blend weight.
 */
#include "scenes/RendererDemo.h"

#include "platform/Assets.h"
#include "platform/Core.h"
#include "platform/Render.h"

#include <cmath>
#include <vector>

namespace voralind {
namespace {

// Plate shape in world units. The radius also scales the texture coordinates, and RimLift is used
// both in TopHeight and in the blend shape, which keeps the two equal.
constexpr float PlateRadius = 0.5f;
constexpr int SurfaceSize = 2048; // the game's paint surfaces
constexpr float RimLift = 0.03f;  // blend shape 0 at 100

// Height of the plate's top surface at radius r (rim lifted by the blend shape at weight w).
float TopHeight(float r, float weight = 100.0f)
{
    // Flat at 0.03 out to r = 0.28, then rising with the square of t, so the floor runs into the
    // wall without a crease. At the edge t = 1, giving 0.10 at weight 0 and 0.13 at weight 100.
    const float t = Mathf::Clamp01((r - 0.28f) / (PlateRadius - 0.28f));
    return 0.03f + 0.07f * t * t + RimLift * (weight / 100.0f) * t * t;
}

// A plate turned on a lathe: its profile (top from the centre out, the rim, the
// underside with its foot ring back in) revolved about y. Texture coordinates are the
// top view, so the paint surfaces map onto the plate as seen from above.
MeshPtr MakePlateMesh()
{
    struct P {
        float r;
        float y;
        float lift; // share of the rim lift
    };
    std::vector<P> profile;
    const int topSteps = 28;
    for (int i = 0; i <= topSteps; ++i) {
        const float r = PlateRadius * float(i) / float(topSteps);
        const float t = Mathf::Clamp01((r - 0.28f) / (PlateRadius - 0.28f));
        // The profile holds the resting height, and t * t is the same share of RimLift that
        // TopHeight adds. Resting height plus full lift therefore equals TopHeight(r, 100), on
        // which the marker and the line are placed.
        profile.push_back({r, TopHeight(r, 0.0f), t * t});
    }
    profile.push_back({PlateRadius + 0.008f, TopHeight(PlateRadius, 0.0f) - 0.012f, 1.0f}); // rounded lip
    // Stops at i = 11, r = 0.196, just outside the foot ring at 0.19, so the profile keeps running
    // inwards. The underside lies 0.026 below the top and carries the same lift, so the wall keeps
    // its thickness as the rim rises.
    for (int i = topSteps; i >= 11; --i) {
        const float r = PlateRadius * float(i) / float(topSteps);
        const float t = Mathf::Clamp01((r - 0.28f) / (PlateRadius - 0.28f));
        profile.push_back({r, std::max(TopHeight(r, 0.0f) - 0.026f, 0.004f), t * t});
    }
    profile.push_back({0.19f, 0.0f, 0.0f}); // foot ring
    profile.push_back({0.17f, 0.0f, 0.0f});
    profile.push_back({0.16f, 0.006f, 0.0f});
    profile.push_back({0.0f, 0.006f, 0.0f});

    const int segments = 160;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Vector3> lift;
    // Vertex (ring i, segment j); a ring at r = 0 is one vertex.
    std::vector<int> ringStart;
    for (const P& p : profile) {
        ringStart.push_back(int(vertices.size()));
        // The exact comparison with zero works because both centre points have a radius of exactly
        // 0. The other 50 of the 52 rings get 160 vertices each, 8002 in all.
        const int count = p.r == 0.0f ? 1 : segments;
        for (int j = 0; j < count; ++j) {
            const float a = 2.0f * Mathf::PI * float(j) / float(segments);
            const Vector3 v{p.r * std::cos(a), p.y, p.r * std::sin(a)};
            vertices.push_back(v);
            // Taken from x and z alone, so the coordinates run on around the circle and no doubled
            // seam column is needed. The underside gets the same coordinates as the top above it,
            // and the lip at radius 0.508 reaches slightly past 1.
            uv.push_back({0.5f + v.x / (2.0f * PlateRadius), 0.5f + v.z / (2.0f * PlateRadius)});
            lift.push_back({0.0f, RimLift * p.lift, 0.0f});
        }
    }
    std::vector<uint32_t> triangles;
    auto at = [&](size_t ring, int j) {
        // The remainder joins segment 159 back to segment 0; for a centre ring every j gives its
        // one vertex.
        return uint32_t(profile[ring].r == 0.0f ? ringStart[ring] : ringStart[ring] + (j % segments));
    };
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int j = 0; j < segments; ++j) {
            const uint32_t a = at(i, j);
            const uint32_t b = at(i, j + 1);
            const uint32_t c = at(i + 1, j);
            const uint32_t d = at(i + 1, j + 1);
            // At a centre ring two corners are the same vertex, so the triangle that would have no
            // area is left out. The corner order relies on the profile running from the top centre
            // outwards and back underneath: reversing it would turn the plate inside out.
            if (a != b) {
                triangles.insert(triangles.end(), {a, b, c});
            }
            if (c != d) {
                triangles.insert(triangles.end(), {b, d, c});
            }
        }
    }
    auto mesh = std::make_shared<Mesh>("DemoPlate");
    mesh->SetVertices(std::move(vertices));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    // Rest positions plus these offsets give the raised rim at weight 100. It is the mesh's first
    // shape, index 0, which is the index BuildRendererDemo sets.
    mesh->AddBlendShape("Rim", std::move(lift));
    return mesh;
}

// An upright tube from y0 to y1 with a lid on top and no bottom face; y1 must be the higher end
// for the faces to point outwards.
MeshPtr MakeCylinderMesh(float radius, float y0, float y1)
{
    const int segments = 96;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<uint32_t> triangles;
    auto ring = [&](float y) {
        const uint32_t start = uint32_t(vertices.size());
        for (int j = 0; j < segments; ++j) {
            const float a = 2.0f * Mathf::PI * float(j) / float(segments);
            vertices.push_back({radius * std::cos(a), y, radius * std::sin(a)});
            uv.push_back({float(j) / float(segments), y});
        }
        return start;
    };
    const uint32_t bottom = ring(y0);
    const uint32_t top = ring(y1);
    // Sharing the side's vertices would make RecalculateNormals average the side and the lid,
    // shading the edge as if it were round.
    const uint32_t topEdge = ring(y1); // its own vertices, so the lid keeps a sharp edge
    const uint32_t centre = uint32_t(vertices.size());
    vertices.push_back({0.0f, y1, 0.0f});
    uv.push_back({0.5f, 0.5f});
    for (uint32_t j = 0; j < uint32_t(segments); ++j) {
        const uint32_t k = (j + 1) % uint32_t(segments);
        triangles.insert(triangles.end(), {bottom + j, top + j, bottom + k, bottom + k, top + j, top + k});
        triangles.insert(triangles.end(), {centre, topEdge + k, topEdge + j});
    }
    auto mesh = std::make_shared<Mesh>("Cylinder");
    mesh->SetVertices(std::move(vertices));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

MeshPtr MakeSphereMesh(float radius)
{
    const int rings = 16;
    const int segments = 24;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<uint32_t> triangles;
    for (int i = 0; i <= rings; ++i) {
        const float phi = Mathf::PI * float(i) / float(rings);
        // One column more than there are segments: the last repeats the first position with u = 1,
        // so a texture does not run backwards across the closing strip. That makes each row 25
        // vertices long, the stride used for the triangles below.
        for (int j = 0; j <= segments; ++j) {
            const float theta = 2.0f * Mathf::PI * float(j) / float(segments);
            const Vector3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            vertices.push_back(n * radius);
            normals.push_back(n);
            uv.push_back({float(j) / float(segments), 1.0f - float(i) / float(rings)});
        }
    }
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            const uint32_t a = uint32_t(i * (segments + 1) + j);
            const uint32_t b = a + uint32_t(segments + 1);
            triangles.insert(triangles.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
    auto mesh = std::make_shared<Mesh>("Sphere");
    mesh->SetVertices(std::move(vertices));
    // On a sphere the direction from the centre is the normal, so it is given directly;
    // calculating it from the triangles would treat the two seam columns apart and could show a
    // line.
    mesh->SetNormals(std::move(normals));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// A ribbon lying on the plate along an arc of radius r (in the plate's space): u across,
// v along its length, as the pattern lines are mapped.
MeshPtr MakeArcRibbonMesh(float r, float width, float fromRadians, float toRadians, float& length)
{
    const int steps = 96;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<uint32_t> triangles;
    // Arc length along the middle of the ribbon, returned for the caller's dash tiling: 0.355 *
    // (2.6 - 0.3) is about 0.82. toRadians must be the larger angle, or the length is negative and
    // the faces point down.
    length = r * (toRadians - fromRadians);
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        const float a = fromRadians + (toRadians - fromRadians) * t;
        for (int side = 0; side < 2; ++side) {
            const float rr = r + (side == 0 ? -0.5f : 0.5f) * width;
            // Each edge takes the height at its own radius, so the ribbon tilts with the wall. The
            // extra 0.004 keeps it clear of the plate's surface, where the two would flicker
            // through each other.
            vertices.push_back({rr * std::cos(a), TopHeight(rr) + 0.004f, rr * std::sin(a)});
            uv.push_back({float(side), t});
        }
    }
    for (uint32_t i = 0; i < uint32_t(steps); ++i) {
        const uint32_t a = i * 2;
        triangles.insert(triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    auto mesh = std::make_shared<Mesh>("PatternLine");
    mesh->SetVertices(std::move(vertices));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

// Turns its object about y.
class Spinner : public Component {
public:
    float degreesPerSecond = 30.0f;

protected:
    // Scaled by the frame time, so the speed does not depend on the frame rate: 30 degrees a
    // second is one turn in 12 s.
    void Update() override { GetTransform().Rotate({0.0f, degreesPerSecond * Time::DeltaTime(), 0.0f}); }
};

// Drives the demo: the plate's states, the marker's pulse, the line's scroll, the
// particles, the interface bar, and a brush that paints a ring of dots frame by frame
// (so the paint surface reaches the GPU as small changed rectangles).
class Showcase : public Component {
public:
    // Update uses all of these without checking, so they must be set before its first run;
    // BuildRendererDemo does so right after adding the component.
    MaterialPtr plate;
    MaterialPtr marker;
    MaterialPtr line;
    MaterialPtr stars;
    RenderTexturePtr colour;
    Spinner* spinner = nullptr;
    float lineLength = 1.0f;

protected:
    void Update() override
    {
        const float t = Time::TimeSinceStart();
        const float dt = Time::DeltaTime();
        const float phaseLength = 5.0f;
        // A loop of five phases of 5 s: rest, fast spin, heating, cooling, overbaked. At t = 12.5
        // the phase is 2 and f is 0.5, so heat and burn both stand at 0.5. Heat ends phase 2 near
        // 1 and phase 3 starts from 1, so there is no jump; burn stays at 1 until the loop
        // restarts.
        const int phase = int(t / phaseLength) % 5;
        const float f = std::fmod(t, phaseLength) / phaseLength;
        plate->SetFloat("_Speed", phase == 1 ? 1.0f : 0.0f);
        plate->SetFloat("_heat", phase == 2 ? f : phase == 3 ? 1.0f - f : 0.0f);
        plate->SetFloat("_burned", phase == 2 ? f : phase >= 3 ? 1.0f : 0.0f);
        plate->SetFloat("_overbaked", phase == 4 ? 0.5f : 0.0f);
        spinner->degreesPerSecond = phase == 1 ? 240.0f : 30.0f;

        // The marker pulses from orange to white and back.
        const Color orange{1.0f, 0.5411765f, 0.3647059f, 1.0f};
        // Starts at orange, reaches white at 0.4 s and is back at 0.8 s.
        const float pulse = 0.5f - 0.5f * std::cos(t * Mathf::PI / 0.4f);
        marker->SetColor("_BaseColor", Color::Lerp(orange, Color::White(), pulse));

        _offset += 0.9f * dt;
        // The repeats follow the line's length, about 0.82 * 20 = 16.3 of them, so a longer arc
        // gets more dashes rather than stretched ones.
        line->SetVector("_TilingOffset", {1.0f, lineLength * 20.0f, 0.0f, _offset});
        stars->SetFloat("_starCount", std::fmod(t * 0.5f, 3.5f));

        PaintDot();
        EmitOverlay(t);
    }

private:
    void PaintDot()
    {
        const int n = colour->Width();
        // One dot per frame, 2 degrees apart, so a ring takes 180 frames whatever their length;
        // after that the same places are painted again. On the 2048 surface neighbours lie about
        // 34 texels apart and a dot is some 17 wide, so they stay separate.
        const float a = float(_dots) * 2.0f * Mathf::PI / 180.0f;
        _dots = (_dots + 1) % 180;
        const int cx = int(float(n) * (0.5f + 0.5f * 0.945f * std::cos(a)));
        const int cy = int(float(n) * (0.5f + 0.5f * 0.945f * std::sin(a)));
        const int radius = 9;
        // The width serves for both directions, so the surface must be square. The first dot has
        // its centre at (1991, 1024) and a 19 by 19 rectangle from (1982, 1015).
        const RectInt rect = RectInt{cx - radius, cy - radius, 2 * radius + 1, 2 * radius + 1}.Intersect({0, 0, n, n});
        // The rectangle names the texels about to change, yet the span is indexed from the start
        // of the whole surface; writes must stay inside the rectangle.
        std::span<Color32> texels = colour->PixelsForWrite(rect);
        const Color32 dot{34, 70, 158, 255};
        for (int y = rect.y; y < rect.yMax(); ++y) {
            for (int x = rect.x; x < rect.xMax(); ++x) {
                // d is the signed distance from a circle of radius 8. Coverage is full up to 7.5
                // texels from the centre, half at 8 and none from 8.5, so the 9-texel rectangle
                // holds the whole soft edge.
                const float d = std::hypot(float(x - cx), float(y - cy)) - float(radius - 1);
                Graphics::BlendTexelOver(texels[size_t(y) * size_t(n) + size_t(x)], dot, Mathf::Clamp01(0.5f - d));
            }
        }
    }

    void EmitOverlay(float t)
    {
        Overlay& overlay = GetEngine().Overlay();
        BillboardBatch& motes = overlay.AddBillboards();
        motes.blend = OverlayBlend::Additive;
        for (int i = 0; i < 14; ++i) {
            // 14 steps of 0.4488 make one full turn, which spaces the motes evenly around the
            // plate.
            const float a = float(i) * 0.4488f + t * 0.35f;
            // Each mote climbs 0.6 in 7.5 s and starts again at the bottom. Its alpha falls from
            // 0.7 to 0 on the way, so the jump back is not seen.
            const float rise = std::fmod(t * 0.08f + float(i) * 0.073f, 0.6f);
            Billboard b;
            b.position = {0.62f * std::cos(a), 0.08f + rise, 0.62f * std::sin(a)};
            b.size = Vector2(0.05f);
            b.color = {1.0f, 0.78f, 0.45f, 0.7f * (1.0f - rise / 0.6f)};
            motes.billboards.push_back(b);
        }

        const float w = float(Screen::Width());
        const float h = float(Screen::Height());
        ScreenLayer& layer = overlay.AddScreenLayer(0);
        ScreenQuad panel;
        // Screen heights count upwards from the bottom edge, so the top is the larger number. The
        // panel is 88 high, and the 12 left above and below the bar make the bar 64.
        const float top = h - 24.0f;
        const float bottom = h - 112.0f;
        panel.corners[0] = {24.0f, bottom};
        panel.corners[1] = {w - 24.0f, bottom};
        panel.corners[2] = {w - 24.0f, top};
        panel.corners[3] = {24.0f, top};
        panel.color = {0.10f, 0.09f, 0.12f, 0.55f};
        layer.quads.push_back(panel);
        ScreenQuad bar;
        // Three squares as wide as the bar is high, centred on the screen.
        const float bw = 3.0f * 64.0f;
        const float x0 = 0.5f * (w - bw);
        bar.corners[0] = {x0, bottom + 12.0f};
        bar.corners[1] = {x0 + bw, bottom + 12.0f};
        bar.corners[2] = {x0 + bw, top - 12.0f};
        bar.corners[3] = {x0, top - 12.0f};
        bar.material = stars;
        layer.quads.push_back(bar);
    }

    float _offset = 0.0f;
    int _dots = 0;
};

} // namespace

void BuildRendererDemo(Engine& engine)
{
    RenderSettings::SetAmbientLight({0.40f, 0.40f, 0.45f, 1.0f});

    SceneObject* cameraObject = engine.CreateObject("Main Camera");
    cameraObject->SetTag(std::string(Camera::MainCameraTag));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetFieldOfView(40.0f);
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor({0.17f, 0.20f, 0.25f, 1.0f});
    cameraObject->GetTransform().SetPosition({0.0f, 2.0f, -2.05f});
    cameraObject->GetTransform().LookAt({0.0f, 0.02f, 0.0f});

    SceneObject* sun = engine.CreateObject("Sun");
    sun->AddComponent<Light>();
    sun->GetTransform().SetForward(Light::DefaultDirection());

    SceneObject* wheel = engine.CreateObject("Wheel head");
    auto wheelMaterial = std::make_shared<Material>(std::string(Shaders::Standard));
    wheelMaterial->SetColor("_Color", {0.46f, 0.48f, 0.52f, 1.0f});
    wheel->AddComponent<MeshRenderer>(MakeCylinderMesh(0.56f, -0.06f, -0.008f), wheelMaterial);
    wheel->AddComponent<Spinner>();

    // The plate, with the game's paint surfaces: 2048² colour (filled with a light clay
    // tint, alpha 0 = unpainted) and height (white = untouched, black = cut).
    SceneObject* plateObject = engine.CreateObject("Plate");
    plateObject->SetLayer(LayerMask::Tarelkas);
    auto colour = std::make_shared<RenderTexture>(SurfaceSize, SurfaceSize);
    colour->SetName("Colour");
    colour->Create();
    auto height = std::make_shared<RenderTexture>(SurfaceSize, SurfaceSize);
    height->SetName("Height");
    height->Create();
    // The demo's design, painted and cut, as the pictures made for it.
    for (const auto& [surface, path] : {std::pair{colour, "Pictures/Demo/PlateColour.png"},
                                        std::pair{height, "Pictures/Demo/PlateHeight.png"}}) {
        // A picture that does not load is skipped, and its surface stays as Create left it.
        if (const Texture2DPtr design = Assets::LoadTexture(path)) {
            Graphics::CopyTexture(*design, *surface);
        }
    }
    auto plateMaterial = std::make_shared<Material>(std::string(Shaders::Plate));
    plateMaterial->SetName("Plate");
    plateMaterial->SetTexture("_MainTex", colour);
    plateMaterial->SetTexture("_HeightTex", height);
    plateMaterial->SetColor("_MainColor", Color::White());
    auto* plateRenderer = plateObject->AddComponent<SkinnedMeshRenderer>(MakePlateMesh(), plateMaterial);
    // Must equal the default weight of TopHeight; at another weight the marker and the line would
    // float above the plate or sink into it.
    plateRenderer->SetBlendShapeWeight(0, 100.0f);
    auto* spinner = plateObject->AddComponent<Spinner>();

    // A marker on the rim and a tracing line on the floor of the plate, turning with it.
    SceneObject* markerObject = engine.CreateObject("Marker", &plateObject->GetTransform());
    auto markerMaterial = std::make_shared<Material>(std::string(Shaders::Marker));
    markerObject->AddComponent<MeshRenderer>(MakeSphereMesh(0.03f), markerMaterial);
    // Puts the ball's centre one radius above the raised surface, so it rests on it:
    // TopHeight(0.44) is about 0.083, giving a height near 0.113. Negative z is the camera's side.
    markerObject->GetTransform().SetLocalPosition({0.0f, TopHeight(0.44f) + 0.03f, -0.44f});

    SceneObject* lineObject = engine.CreateObject("Pattern line", &plateObject->GetTransform());
    lineObject->SetLayer(LayerMask::Pattern);
    float lineLength = 1.0f;
    auto lineMaterial = std::make_shared<Material>(std::string(Shaders::PatternLine));
    TexturePtr dashes = Assets::LoadTexture("Pictures/Demo/Dash.png");
    if (dashes) {
        dashes->SetWrapMode(TextureWrapMode::Repeat); // scrolled along the line
    }
    lineMaterial->SetTexture("_MainTex", dashes);
    lineMaterial->SetColor("_BaseColor", {0.55f, 0.95f, 1.0f, 0.9f});
    // This call also fills lineLength, so it has to run before the value is copied to the Showcase
    // below.
    lineObject->AddComponent<MeshRenderer>(MakeArcRibbonMesh(0.355f, 0.02f, 0.3f, 2.6f, lineLength), lineMaterial);

    auto starsMaterial = std::make_shared<Material>(std::string(Shaders::Stars));
    starsMaterial->SetTexture("_MainTex", Assets::LoadTexture("Pictures/Demo/Stars.png"));

    SceneObject* director = engine.CreateObject("Showcase");
    auto* showcase = director->AddComponent<Showcase>();
    showcase->plate = plateMaterial;
    showcase->marker = markerMaterial;
    showcase->line = lineMaterial;
    showcase->stars = starsMaterial;
    showcase->colour = colour;
    showcase->spinner = spinner;
    showcase->lineLength = lineLength;
}

} // namespace voralind
