// Finger: the hint hand over the clay, a sprite. After a delay (2 s, none when the game
// data asks for instant hints) it slides from where it starts to its end point in 1.5 s
// while fading out, and again, until the clay is touched; it then hides and comes back
// 1.5 s after the last touch.
#pragma once

#include "platform/Core.h"
#include "platform/Render.h"

namespace voralind {

class Finger : public Component {
public:
    static constexpr float StartDelaySeconds = 2.0f;
    static constexpr float ReturnDelaySeconds = 1.5f;
    static constexpr float SlideSeconds = 1.5f;

    // Hides the hand and restarts its delay (the clay is being touched).
    void OnDeactive();

    bool IsActive() const { return active; }
    bool IsShown() const;

    // Authored: the world point the hand slides to.
    Vector3 PosEnd() const { return posEnd; }
    void SetPosEnd(Vector3 end) { posEnd = end; }
    Vector3 PosStart() const { return posStart; }

protected:
    void Start() override;
    void Update() override;

private:
    void SetShown(bool shown);

    Vector3 posStart{0.0f};
    Vector3 posEnd{0.0f};
    float timer = 0.0f;
    float time = 1.0f;
    float waitTime = StartDelaySeconds;
    Ref<SpriteRenderer> _spriteRenderer;
    bool active = false;
};

} // namespace voralind
