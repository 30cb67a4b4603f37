// The particle layer in one include: emitters of camera-facing quads (ParticleSystem with
// its ParticleSystemDef), the live particles game code reads and writes (Particle),
// colour over lifetime (Gradient) and the engine's particle phase (ParticleSimulation).
#pragma once

#include "platform/particles/Gradient.h"
#include "platform/particles/Particle.h"
#include "platform/particles/ParticleSimulation.h"
#include "platform/particles/ParticleSystem.h"
