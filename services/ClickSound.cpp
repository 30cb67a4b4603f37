/*
 * Gives an object its own audio channel and feeds it from two paths: pointer events for interface
 * elements, and a per-frame ray test for colliders. Both end in Play.
 */
#include "services/ClickSound.h"

#include "platform/Core.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Render.h"

namespace voralind {

void ClickSound::Start()
{
    AudioSource* channel = GameObject().AddComponent<AudioSource>();
    channel->SetPlayOnAwake(false);
    channel->SetClip(sound);
    _channel = channel;
}

void ClickSound::OnPointerDown(PointerEventData& /*data*/) { Play(); }

void ClickSound::Update()
{
    if (IsPressOnCollider()) {
        Play();
    }
}

bool ClickSound::IsPressOnCollider() const
{
    if (Input::IsPointerOverUI() || !GetComponent<Collider>()) {
        return false; // the interface took the touch, or there is nothing to touch
    }
    Camera* camera = Camera::Main();
    if (!camera) {
        return false;
    }
    for (const Touch& touch : GetEngine().Input().Touches()) {
        // Only the first frame of a touch counts; a held finger would otherwise click again every
        // frame.
        if (touch.phase != TouchPhase::Began) {
            continue;
        }
        RaycastHit hit;
        if (Physics::Raycast(camera->ScreenPointToRay(touch.position), hit) && hit.GameObject() == &GameObject()) {
            // The first match ends the search, so two fingers landing in one frame click once.
            return true;
        }
    }
    return false;
}

void ClickSound::Play()
{
    // Without a clip, or before Start has added the channel, a press is silent.
    if (AudioSource* channel = _channel.Get(); channel && sound) {
        channel->PlayOneShot(sound);
    }
}

} // namespace voralind
