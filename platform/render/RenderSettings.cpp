/*
 * Holds one process-wide ambient colour, starting at the default, behind a getter and setter.
 */
#include "platform/render/RenderSettings.h"

namespace voralind::RenderSettings {
namespace {

Color g_ambient = DefaultAmbientLight;

} // namespace

Color AmbientLight() { return g_ambient; }
void SetAmbientLight(Color color) { g_ambient = color; }

} // namespace voralind::RenderSettings
