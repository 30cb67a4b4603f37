// The workshop's builders for the wheel, the panels, the effects and the first two
// stages. BuildWorkshop runs them in this order on its shared context:
//   BuildPotteryWheel    the workbench and the potter's wheel under the plate; its
//                        spinning parts go into context.wheelParts
//   BuildSoundManager    the scene's sound manager with its two channels, the
//                        background audio and the instruments' loops
//   BuildInGameCanvas    the stage panels with their bars and bonus labels (context.canvas)
//   BuildCelebration     the three celebration effects (context.celebration)
//   BuildMoldingStage    the molding stage, the clay component, the hint hand, the drops
//   BuildMoldingEdgeStage  the rim shaping stage, its rim component and its swipe hint
//   BuildTracingStages   the cutting and painting stages, the painter with the tracing
//                        game, markers, hint and instruments
//   BuildBakeStage       the baking stage, the stove with its door, fire and smoke, the
//                        timeline into the stove and the bake panel
//   BuildFinishStage     the finish stage, the capture camera, the presentation poses and
//                        sparkles, the result stars and the fade (last over the panels)
#pragma once

#include "platform/Particles.h"
#include "scenes/WorkshopScene.h"

namespace voralind {

void BuildPotteryWheel(WorkshopContext& context);
void BuildSoundManager(WorkshopContext& context);
void BuildInGameCanvas(WorkshopContext& context);
void BuildCelebration(WorkshopContext& context);
void BuildMoldingStage(WorkshopContext& context);
void BuildMoldingEdgeStage(WorkshopContext& context);
void BuildTracingStages(WorkshopContext& context);
void BuildBakeStage(WorkshopContext& context);
void BuildFinishStage(WorkshopContext& context);

// A one-off burst of count particles in world space, fading out as they live; the
// celebration and the finish stage's sparkles start from it.
ParticleSystemDef BurstEffect(int count, Color color);

} // namespace voralind
