// Screenshots from the command line: the screen of the loop's last frame, as a PNG.
#pragma once

#include "platform/Host.h"

#include <string>

namespace voralind {

class RenderDevice;

// Makes the renderer read the screen inside the render phase (before the host shows the
// frame): with a frame count only in the last frame, without one in every frame.
void ScheduleScreenshot(RenderDevice& renderer, FrameLoopRunDef& loop);
// Writes the screen read last to path as a PNG; false (with an error in the log) when
// no frame was read or the file cannot be written.
bool WriteScreenshot(const RenderDevice& renderer, const std::string& path);

} // namespace voralind
