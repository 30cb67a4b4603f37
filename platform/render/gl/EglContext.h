// EglContext: an OpenGL ES 3.0 context without a window or a surface, on Mesa's
// surfaceless EGL platform (the software rasteriser on machines without a GPU). Draws go
// into framebuffer objects. The headless host renders through it, so captures and
// screenshots work in CI.
#pragma once

#include <memory>
#include <string>

namespace voralind {

class EglContext {
public:
    // A current context, or null with the reason in whyNot.
    static std::unique_ptr<EglContext> Create(std::string& whyNot);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    bool MakeCurrent();

private:
    EglContext() = default;

    void* _display = nullptr; // EGLDisplay
    void* _context = nullptr; // EGLContext
    void* _surface = nullptr; // EGLSurface: a 1 × 1 pbuffer where surfaceless contexts are missing
};

} // namespace voralind
