/*
 * Runs the end of a craft: Enter starts the plate's move, saves the plate and fills in the order,
 * then three routines follow one another: move, spin, fade. They share _passedTime and _totalTime,
 * so each phase must set both before its loop, and only one phase may read them at a time. The
 * order is booked after the fade, just before the scene changes.
 */
#include "crafting/FinishState.h"

#include "platform/Core.h"
#include "progress/MegaGameData.h"
#include "progress/OrderBooking.h"

#include <cmath>

namespace voralind {
namespace {

// Unity-style rotation lerp: along the shorter way, normalised.
Quaternion LerpRotation(Quaternion a, Quaternion b, float t)
{
    // A quaternion and its negative are the same rotation; a negative dot product means the blend
    // would take the long way round, so one is flipped.
    if (glm::dot(a, b) < 0.0f) {
        b = -b;
    }
    return glm::normalize(glm::lerp(a, b, Mathf::Clamp01(t)));
}

} // namespace

FinishState::FinishState()
{
    _cameraPositionEnum = GameStateEnum::FINISH;
    _inGamePanelType = InGamePanelType::Finish;
}

float FinishState::FadeAlpha(float share)
{
    // The last frame runs past the fade's length: an alpha above 1 means nothing more.
    const float f = Mathf::Clamp01(share);
    // Squaring makes the fade start gently: half way through, the alpha is only 0.25.
    return f * f;
}

void FinishState::Enter(GameStateParams* params)
{
    if (!params) {
        Log::Error("crafting", "The finish stage was entered without a craft");
        return;
    }
    // 1. The plate, 2. the presentation's first frame, 3. the export, 4. the order.
    _plate = params->Plate();
    // Set before the routine starts, because its loop divides by _totalTime.
    _totalTime = MoveSeconds;
    _passedTime = 0.0f;
    StartRoutine(MovePlate());
    if (FinishPlateSaver* saver = finishPlateSaver.Get()) {
        saver->SetPlate(params->Plate());
        saver->ExportAllPlateInfo(params->Stars());
    } else {
        Log::Error("crafting", "The finish stage has no plate saver; the plate is not saved");
    }
    if (const std::shared_ptr<CraftingPlateInfo>& order = MegaGameData::PlateInfo()) {
        // The order gets whole stars, so 2.2 becomes 3, while the saver above receives the
        // unrounded value.
        order->Stars = int32_t(std::ceil(params->Stars()));
        order->PlateMoney = params->Money();
        order->State = CraftingPlateState::Finished;
    }
    if (SceneObject* display = _resultStars.Get()) {
        display->SetActive(true);
    }
}

Routine FinishState::MovePlate()
{
    SceneObject* start = _startTransform.Get();
    SceneObject* end = _endTransform.Get();
    // The test comes before the time is added, so the last pass goes beyond the length; clamped to
    // 1, it puts the plate exactly on the end pose.
    while (_passedTime / _totalTime <= 1.0f) {
        _passedTime += Time::DeltaTime();
        const float f = Mathf::Clamp01(_passedTime / _totalTime);
        // Fetched anew each frame, since the plate can be destroyed while the routine waits.
        SceneObject* plate = _plate.Get();
        if (plate && start && end) {
            const Transform& from = start->GetTransform();
            const Transform& to = end->GetTransform();
            plate->GetTransform().SetPositionAndRotation(glm::mix(from.Position(), to.Position(), f),
                                                         LerpRotation(from.Rotation(), to.Rotation(), f));
        }
        co_await NextFrame();
    }
    // Reset for the spin, which reads both as soon as it runs.
    _passedTime = 0.0f;
    _totalTime = SpinSeconds;
    for (ParticleSystem* sparkle : {_firstParticle.Get(), _secondParticle.Get()}) {
        if (sparkle) {
            sparkle->Play();
        }
    }
    StartRoutine(RotatePlate());
}

void FinishState::SpinOnce()
{
    if (SceneObject* plate = _plate.Get()) {
        Transform& transform = plate->GetTransform();
        // For a small angle the z part is half the angle, so this turns about one radian a second:
        // a 0.02 s frame gives 0.01, or 0.02 radians. Multiplying on the right turns the plate
        // about its own z axis, and normalising removes the extra length of the step.
        const Quaternion step(1.0f, 0.0f, 0.0f, 0.5f * Time::DeltaTime()); // (w, x, y, z)
        transform.SetRotation(glm::normalize(transform.Rotation() * step));
    }
}

Routine FinishState::RotatePlate()
{
    while (_passedTime / _totalTime <= 1.0f) {
        _passedTime += Time::DeltaTime();
        SpinOnce();
        co_await NextFrame();
    }
    // From here the fade owns the shared timers; the endless loop below must not use them.
    StartRoutine(FadeToNextLevel());
    // The spin goes on under the fade until the scene is unloaded.
    for (;;) {
        SpinOnce();
        co_await NextFrame();
    }
}

Routine FinishState::FadeToNextLevel()
{
    _fading = true;
    // Only the alpha is animated; the image keeps its authored red, green and blue.
    const Color color = _fadeImage ? _fadeImage->Color() : Color::Clear();
    _totalTime = FadeSeconds;
    _passedTime = 0.0f;
    while (_passedTime / _totalTime <= 1.0f) {
        _passedTime += Time::DeltaTime();
        if (Image* image = _fadeImage.Get()) {
            image->SetColor({color.r, color.g, color.b, FadeAlpha(_passedTime / _totalTime)});
        }
        co_await NextFrame();
    }
    // On disk before the workshop goes: a game stopped now still counts the order.
    if (const std::shared_ptr<CraftingPlateInfo>& order = MegaGameData::PlateInfo()) {
        OrderBooking::Return(*order);
    }
    SceneManager::LoadScene(0);
}

} // namespace voralind
