// ClickSound: a touchable object's click. When it starts it adds its own audio channel
// with `sound`; every press on the object then plays `sound` once on that channel,
// overlapping earlier presses. A press is a touch beginning on the object's collider (a
// ray from the main camera, not through the interface) or, on an interface element such
// as a button, the pointer going down on it.
#pragma once

#include "platform/Audio.h"
#include "platform/Core.h"
#include "platform/UI.h"

namespace voralind {


class ClickSound : public Component, public IPointerDownHandler {
public:
    // The clip (authored); set it before the component starts.
    const AudioClipPtr& Sound() const { return sound; }
    void SetSound(AudioClipPtr clip) { sound = std::move(clip); }
    // The channel it added (null before it started).
    AudioSource* Channel() const { return _channel.Get(); }

    void OnPointerDown(PointerEventData& data) override;

protected:
    void Start() override;
    void Update() override;

private:
    void Play();
    bool IsPressOnCollider() const;

    AudioClipPtr sound;
    Ref<AudioSource> _channel;
};

} // namespace voralind
