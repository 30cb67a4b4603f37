/*
 * Loops a sliding, fading hint sprite after a countdown. While active is false, Update only runs
 * down waitTime; once it is true, timer and time drive the position and the opacity until
 * OnDeactive resets them all.
 */
#include "crafting/Finger.h"

#include "platform/Core.h"
#include "platform/Render.h"
#include "progress/MegaGameData.h"

namespace voralind {

void Finger::Start()
{
    _spriteRenderer = GetComponent<SpriteRenderer>();
    posStart = GetTransform().Position();
    if (MegaGameData::ShowHintInstantly()) {
        waitTime = 0.0f;
    }
    SetShown(false);
}

void Finger::Update()
{
    if (!active && waitTime > 0.0f) {
        waitTime -= Time::DeltaTime();
    } else {
        active = true;
        SetShown(true);
    }
    if (!active) {
        return;
    }
    // The two run in opposite directions and add up to 1: 0.75 s into a slide both are 0.5, so the
    // hand is half way and half transparent.
    const float step = Time::DeltaTime() / SlideSeconds;
    timer += step;
    time -= step;
    if (time <= 0.0f) {
        timer = 0.0f;
        time = 1.0f;
    }
    GetTransform().SetPosition(glm::mix(posStart, posEnd, timer));
    if (SpriteRenderer* sprite = _spriteRenderer.Get()) {
        sprite->SetColor({1.0f, 1.0f, 1.0f, time});
    }
}

void Finger::OnDeactive()
{
    // Repeated calls keep setting the full delay again, so the hand stays hidden while touches go
    // on. Resetting timer and time makes the next slide start at posStart, fully opaque.
    active = false;
    waitTime = ReturnDelaySeconds;
    SetShown(false);
    timer = 0.0f;
    time = 1.0f;
}

bool Finger::IsShown() const
{
    const SpriteRenderer* sprite = _spriteRenderer.Get();
    return sprite && sprite->Enabled();
}

void Finger::SetShown(bool shown)
{
    if (SpriteRenderer* sprite = _spriteRenderer.Get()) {
        sprite->SetEnabled(shown);
    }
}

} // namespace voralind
