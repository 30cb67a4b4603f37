/*
 * Builds a reward screen whose click sound and disc picture are computed in code rather than read
 * from files. BuildInterfaceDemo creates the camera, the confetti and then the canvas tree through
 * Element and Label, in an order that puts later children over earlier ones. A DemoFiller on the
 * canvas moves both gauges in its Update from one shared elapsed time, and the button's handler
 * sets that time back to zero. The panel's entrance runs apart from this in its Animator, so a
 * press refills the gauges without replaying the pop.
 */
#include "scenes/InterfaceDemo.h"

#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/Core.h"
#include "platform/Particles.h"
#include "platform/Render.h"
#include "platform/UI.h"

#include <cmath>
#include <string>

namespace voralind {
namespace {

// Fractions of a full gauge: 0.72 ends as "Coins 72%" and 0.6 as "60%".
constexpr float BarTarget = 0.72f;
constexpr float MeterTarget = 0.6f;
constexpr float FillSeconds = 0.6f;

// Eases the bar and the meter up to their targets and writes their percentages.
class DemoFiller : public Component {
public:
    // Set by BuildInterfaceDemo after the component is added. Update checks each one: without an
    // image its whole gauge is skipped, without a label only the text.
    Ref<Image> bar;
    Ref<Text> barLabel;
    Ref<Image> meter;
    Ref<Text> meterLabel;

    // Writes nothing to the gauges itself; they drop back at the next Update, which starts from
    // one frame's time.
    void Restart() { _elapsed = 0.0f; }

protected:
    void Update() override
    {
        // The time grows on past FillSeconds, so EaseValue is handed ratios above 1 and the gauges
        // stay at their targets only if it holds its end value there. At 0.3 s the ratio is 0.5
        // and OutQuad gives 0.75, so the bar stands at 0.54 and the meter at 0.45.
        _elapsed += Time::DeltaTime();
        const float t = EaseValue(Ease::OutQuad, _elapsed / FillSeconds);
        if (Image* b = bar.Get()) {
            b->SetFillAmount(BarTarget * t);
            if (Text* label = barLabel.Get()) {
                // The number is read back from the image, so the text matches the amount the image
                // holds, and it is rounded so that a float just under 72 does not show as 71.
                label->SetText("Coins " + std::to_string(int(std::lround(b->FillAmount() * 100.0f))) + "%");
            }
        }
        if (Image* m = meter.Get()) {
            m->SetFillAmount(MeterTarget * t);
            if (Text* label = meterLabel.Get()) {
                label->SetText(std::to_string(int(std::lround(m->FillAmount() * 100.0f))) + "%");
            }
        }
    }

private:
    float _elapsed = 0.0f;
};

// A short falling blip for the button.
AudioClipPtr ClickClip()
{
    constexpr int rate = 22050;
    // A twelfth of a second: 22050 / 12 gives 1837 samples.
    std::vector<float> samples(size_t(rate) / 12);
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = float(i) / float(rate);
        const float fade = 1.0f - float(i) / float(samples.size());
        // The phase is (880 - 2400t)t turns, so the pitch heard is its slope, 880 - 4800t: from
        // 880 Hz down to about 480 Hz at the end. The squared fade brings the level to almost
        // nothing by the last sample, so the sound does not end in a crack.
        samples[i] = 0.3f * fade * fade * std::sin(2.0f * Mathf::PI * (880.0f - 2400.0f * t) * t);
    }
    return AudioClip::FromSamples("click", rate, 1, std::move(samples));
}

// A soft-edged white disc, for round images.
SpritePtr DiscSprite()
{
    constexpr int size = 128;
    auto texture = std::make_shared<Texture2D>(size, size);
    texture->SetName("disc");
    std::vector<Color32> pixels(size_t(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance from the pixel's centre to the disc's centre, hence the half-pixel offsets.
            // Alpha falls from 1 to 0 over the last pixel before radius 64: at d = 63.5 it is 0.5,
            // in the corners 0. The colour stays white throughout, so an image's tint alone
            // decides what is seen.
            const float d = std::hypot(float(x) + 0.5f - size * 0.5f, float(y) + 0.5f - size * 0.5f);
            const float a = Mathf::Clamp01(size * 0.5f - d);
            pixels[size_t(y) * size + size_t(x)] = {255, 255, 255, uint8_t(std::lround(a * 255.0f))};
        }
    }
    texture->SetPixels32(pixels);
    return Sprite::Create(texture);
}

// The parent must not be null. Siblings overlap in the order they are made here, so moving a call
// can hide an element.
SceneObject* Element(Engine& engine, const char* name, SceneObject* parent, Vector2 anchor, Vector2 size,
                     Vector2 position = {0.0f, 0.0f})
{
    SceneObject* o = engine.CreateObject(name, &parent->GetTransform());
    o->AddComponent<RectTransform>()->Place(anchor, size, position);
    return o;
}

Text* Label(Engine& engine, const char* name, SceneObject* parent, Vector2 anchor, Vector2 size, Vector2 position,
            const std::string& text, float fontSize, Color color)
{
    Text* t = Element(engine, name, parent, anchor, size, position)->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetAlignment(TextAnchor::MiddleCenter);
    // The text takes no pointer hits, so a press on the word COLLECT reaches the button under it.
    t->SetRaycastTarget(false);
    return t;
}

// The panel pops in: scale 0.85 to 1 and its group from clear to opaque.
AnimatorControllerPtr PanelAnimation()
{
    auto show = std::make_shared<AnimationClip>();
    show->name = "show";
    show->length = 0.25f;
    // The empty paths mean the Animator's own object, which therefore needs the CanvasGroup that
    // BuildInterfaceDemo adds to the panel. The fade ends at 0.2 s, a little before the scale
    // settles at 0.25 s.
    show->tracks = {
        AnimationTrack::Vector("", AnimatedProperty::LocalScale, {{0.0f, Vector3(0.85f)}, {0.25f, Vector3(1.0f)}}),
        AnimationTrack::Float("", AnimatedProperty::CanvasGroupAlpha, {{0.0f, 0.0f}, {0.2f, 1.0f}}),
    };
    auto c = std::make_shared<AnimatorController>();
    c->name = "Panel";
    c->states = {{"Show", show}};
    return c;
}

void Confetti(Engine& engine, Color color, float x, uint32_t seed)
{
    SceneObject* o = engine.CreateObject("Confetti");
    o->GetTransform().SetPosition({x, 0.6f, 6.0f});
    ParticleSystemDef def;
    def.shape = ParticleShape::Sphere;
    def.shapeRadius = 1.6f;
    def.startSpeed = ParticleRange(0.3f, 1.2f);
    def.startLifetime = ParticleRange(2.5f, 4.0f);
    def.startSize = ParticleRange(0.12f, 0.28f);
    def.startRotation = ParticleRange(0.0f, 360.0f);
    def.startColor = color;
    def.gravity = {0.0f, -0.8f, 0.0f};
    def.rateOverTime = 12.0f;
    // The burst fills the air at once; the steady 12 a second then keep about 39 alive, as a piece
    // lives 3.25 s on average.
    def.bursts = {{0.0f, 45}};
    def.simulationSpace = SimulationSpace::World;
    // White keys leave each emitter's start colour as it is; only alpha changes, fading over the
    // last fifth of a piece's life.
    def.colorOverLifetime = Gradient{{{0.0f, Color::White()}}, {{0.0f, 1.0f}, {0.8f, 1.0f}, {1.0f, 0.0f}}};
    def.randomSeed = seed;
    o->AddComponent<ParticleSystem>(def);
}

} // namespace

void BuildInterfaceDemo(Engine& engine)
{
    SceneObject* cameraObject = engine.CreateObject("Main Camera");
    cameraObject->SetTag(std::string(Camera::MainCameraTag));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetFieldOfView(50.0f);
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor({0.32f, 0.52f, 0.60f, 1.0f});

    // Three emitters side by side, each with its own seed so that their pieces do not move in
    // step.
    Confetti(engine, {1.0f, 0.78f, 0.25f, 1.0f}, -0.8f, 11);
    Confetti(engine, {0.95f, 0.42f, 0.52f, 1.0f}, 0.0f, 12);
    Confetti(engine, {0.55f, 0.92f, 0.80f, 1.0f}, 0.8f, 13);

    SceneObject* canvasObject = engine.CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    const SpritePtr disc = DiscSprite();
    const Color ink{0.24f, 0.20f, 0.18f, 1.0f};

    SceneObject* panel = Element(engine, "Order Complete Panel", canvasObject, {0.5f, 0.5f}, {880, 1060});
    panel->AddComponent<Image>()->SetColor({0.99f, 0.96f, 0.90f, 1.0f});
    panel->AddComponent<CanvasGroup>();
    panel->AddComponent<Animator>(PanelAnimation());

    SceneObject* header = Element(engine, "Header", panel, {0.5f, 1.0f}, {880, 170});
    // With the pivot on its top edge and the anchor on the panel's, the header hangs inside the
    // panel instead of straddling its edge.
    header->GetComponent<RectTransform>()->SetPivot({0.5f, 1.0f});
    header->AddComponent<Image>()->SetColor({0.91f, 0.50f, 0.27f, 1.0f});
    Label(engine, "Title", header, {0.5f, 0.5f}, {840, 150}, {0, 0}, "ORDER COMPLETE", 70, Color::White());

    Label(engine, "Result", panel, {0.5f, 1.0f}, {800, 160}, {0, -270},
          "Plate_03 is done!\nThe customer loves it.", 46, ink);

    // The round gift meter: a grey disc under a teal one swept by its fill amount.
    SceneObject* meterBack = Element(engine, "Gift Meter", panel, {0.5f, 0.5f}, {260, 260}, {0, 40});
    Image* back = meterBack->AddComponent<Image>();
    back->SetSprite(disc);
    back->SetColor({0.86f, 0.82f, 0.76f, 1.0f});
    Image* meter = Element(engine, "Meter Fill", meterBack, {0.5f, 0.5f}, {260, 260})->AddComponent<Image>();
    meter->SetSprite(disc);
    meter->SetColor({0.22f, 0.62f, 0.60f, 1.0f});
    meter->SetType(ImageType::Filled);
    meter->SetFillMethod(FillMethod::Radial360);
    meter->SetFillOrigin(FillOrigin::RadialTop);
    Image* hole = Element(engine, "Meter Hole", meterBack, {0.5f, 0.5f}, {170, 170})->AddComponent<Image>();
    hole->SetSprite(disc);
    // This must stay the panel's own colour: the disc covers the middle of the meter and so leaves
    // a ring (260 - 170) / 2 = 45 wide. The label comes after it, or the disc would hide the text.
    hole->SetColor({0.99f, 0.96f, 0.90f, 1.0f});
    Text* meterLabel = Label(engine, "Meter Label", meterBack, {0.5f, 0.5f}, {170, 80}, {0, 0}, "0%", 44, ink);

    // The coin bar: a track with a horizontally filled bar over it.
    SceneObject* track = Element(engine, "Coin Bar", panel, {0.5f, 0.5f}, {700, 64}, {0, -190});
    track->AddComponent<Image>()->SetColor({0.86f, 0.82f, 0.76f, 1.0f});
    SceneObject* fillObject = engine.CreateObject("Fill", &track->GetTransform());
    // Insets of 6 on each side leave the fill 688 by 52 inside the 700 by 64 track, which shows as
    // a border.
    fillObject->AddComponent<RectTransform>()->Stretch(6, 6, 6, 6);
    Image* bar = fillObject->AddComponent<Image>();
    bar->SetColor({0.96f, 0.70f, 0.20f, 1.0f});
    bar->SetType(ImageType::Filled);
    bar->SetFillMethod(FillMethod::Horizontal);
    Text* barLabel = Label(engine, "Bar Label", panel, {0.5f, 0.5f}, {700, 60}, {0, -130}, "Coins 0%", 38, ink);

    SceneObject* buttonObject = Element(engine, "Collect Button", panel, {0.5f, 0.0f}, {520, 150}, {0, 130});
    buttonObject->AddComponent<Image>()->SetColor({0.30f, 0.66f, 0.40f, 1.0f});
    Button* button = buttonObject->AddComponent<Button>();
    AudioSource* click = buttonObject->AddComponent<AudioSource>();
    // Without this the click could sound when the scene starts, before a press.
    click->SetPlayOnAwake(false);
    click->SetClip(ClickClip());
    Label(engine, "Label", buttonObject, {0.5f, 0.5f}, {500, 130}, {0, 0}, "COLLECT", 60, Color::White());

    DemoFiller* filler = canvasObject->AddComponent<DemoFiller>();
    filler->bar = bar;
    filler->barLabel = barLabel;
    filler->meter = meter;
    filler->meterLabel = meterLabel;
    Ref<DemoFiller> fillerRef(filler);
    Ref<AudioSource> clickRef(click);
    // The handler holds Refs and checks each one, so a press does only what the components still
    // present allow.
    button->OnClick.Add([fillerRef, clickRef] {
        if (DemoFiller* f = fillerRef.Get()) {
            f->Restart();
        }
        if (AudioSource* a = clickRef.Get()) {
            a->Play();
        }
    });
}

} // namespace voralind
