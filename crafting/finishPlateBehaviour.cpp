/*
 * GivePlateToClient creates the effect and starts a routine that waits for the animation, plays
 * the effect and then calls ShowPolaroid. Without an effect or a particle system in it, removal
 * follows directly after the first wait.
 */
#include "crafting/finishPlateBehaviour.h"

#include "platform/Animation.h"
#include "platform/Core.h"
#include "platform/Particles.h"

namespace voralind {

void finishPlateBehaviour::GivePlateToClient()
{
    Animator* animator = GetComponent<Animator>();
    if (animator) {
        animator->SetTrigger("Animate");
    }
    if (_destroyParticle) {
        spawnedParticleGO = _destroyParticle->Instantiate(GetTransform().Parent());
    }
    StartRoutine(PlayEffect());
}

Routine finishPlateBehaviour::PlayEffect()
{
    const Animator* animator = GetComponent<Animator>();
    // The clip count serves as the number of seconds: two clips wait 2 seconds, no animator waits
    // 0.
    co_await WaitSeconds(float(animator ? animator->ClipCount() : 0));
    if (SceneObject* effect = spawnedParticleGO.Get()) {
        // The effect is a sibling of the plate, not its child, so it takes the plate's position
        // only now, after the animation wait.
        effect->GetTransform().SetPosition(GetTransform().Position());
        if (ParticleSystem* particles = effect->GetComponentInChildren<ParticleSystem>()) {
            particles->Play();
            // Looked up again each frame: the effect may be removed meanwhile.
            co_await WaitUntil([this] {
                SceneObject* spawned = spawnedParticleGO.Get();
                const ParticleSystem* p = spawned ? spawned->GetComponentInChildren<ParticleSystem>() : nullptr;
                return !p || !p->IsPlaying();
            });
        }
    }
    ShowPolaroid();
}

void finishPlateBehaviour::ShowPolaroid()
{
    if (SceneObject* effect = spawnedParticleGO.Get()) {
        Destroy(effect);
    }
    spawnedParticleGO = nullptr;
    Destroy(&GameObject());
}

} // namespace voralind
