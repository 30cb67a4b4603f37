/*
 * Start rolls one tumble speed and a sideways drift and fixes the end time; Update applies them
 * per frame until that time passes.
 */
#include "surface/Fall.h"

#include "platform/Core.h"

namespace voralind {

void Fall::Start()
{
    deleteWhen = Time::TimeSinceStart() + LifeSeconds;
    speed = Random::Range(30.0f, 40.0f);
    gravity_x = Random::Range(-4.4f, 4.4f);
    gravity_z = Random::Range(-4.4f, 4.4f);
}

void Fall::Update()
{
    if (Time::TimeSinceStart() > deleteWhen) {
        Destroy(&GameObject());
        return;
    }
    const float dt = Time::DeltaTime();
    Transform& transform = GameObject().GetTransform();
    transform.SetPosition(transform.Position() + Vector3(gravity_x, 0.0f, gravity_z) * dt);
    // At 35 degrees per second, a 0.02 s frame adds 0.7 on each axis.
    transform.Rotate(Vector3(speed * dt));
}

} // namespace voralind
