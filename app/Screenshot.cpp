/*
 * Saves the screen as a PNG in two halves: one hooks into the frame loop to request captures from
 * the renderer, the other encodes the latest capture and writes it to disk. A request has to come
 * before the frame it is meant to show.
 */
#include "app/Screenshot.h"

#include "platform/Core.h"
#include "platform/Render.h"

#include <fstream>
#include <utility>

namespace voralind {

void ScheduleScreenshot(RenderDevice& renderer, FrameLoopRunDef& loop)
{
    const int last = loop.frames;
    if (last < 0 || last == 1) {
        renderer.RequestScreenCapture(); // for the first frame
    }
    // A callback already set is kept and runs first. The renderer is held by reference and must
    // outlive the loop's callback.
    auto previous = std::move(loop.afterFrame);
    loop.afterFrame = [&renderer, last, previous](int64_t frame) {
        if (previous) {
            previous(frame);
        }
        // With 10 frames the request follows frame 9, so the tenth is read.
        if (last < 0 || frame == last - 1) {
            renderer.RequestScreenCapture();
        }
    };
}

bool WriteScreenshot(const RenderDevice& renderer, const std::string& path)
{
    const Texture2DPtr& picture = renderer.ScreenCapture();
    if (!picture) {
        Log::Error("host", Concat("No frame was drawn for the screenshot \"", path, "\""));
        return false;
    }
    const std::vector<uint8_t> png = picture->EncodeToPNG();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    out.close();
    // Tested after close, so that a failed final flush counts as well.
    if (png.empty() || !out) {
        Log::Error("host", Concat("Could not write the screenshot \"", path, "\""));
        return false;
    }
    Log::Message("host", Concat("Wrote the screenshot \"", path, "\" (", picture->Width(), " x ", picture->Height(),
                                ")"));
    return true;
}

} // namespace voralind
