/*
 * Opens an OpenGL ES 3 context for drawing without a window and ties its lifetime to an object.
 * Creation tries the surfaceless platform, falls back to the default display, then picks a
 * configuration, makes the context, adds a tiny pbuffer where the display needs a surface, and
 * makes the result current. Each failed step gives its reason in whyNot and returns null.
 */
#include "platform/render/gl/EglContext.h"

#include "platform/core/Log.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

namespace voralind {
namespace {

// Matches whole words in a space-separated list: a hit must start the list or follow a space, and
// end at a space or the terminator. Searching "EGL_KHR_ab EGL_KHR_a" for "EGL_KHR_a" rejects the
// first hit, because a "b" follows it, and accepts the second. A null list counts as empty.
bool HasExtension(const char* list, const char* name)
{
    if (!list) {
        return false;
    }
    const size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) {
            return true;
        }
    }
    return false;
}

EGLDisplay SurfacelessDisplay()
{
    // Asking without a display gives the client extensions, which have to be known before a
    // platform display can be opened.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        return EGL_NO_DISPLAY;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    return getPlatformDisplay ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr) // the default display
                              : EGL_NO_DISPLAY;
}

} // namespace

std::unique_ptr<EglContext> EglContext::Create(std::string& whyNot)
{
    std::unique_ptr<EglContext> self(new EglContext());
    EGLDisplay display = SurfacelessDisplay();
    EGLint major = 0;
    EGLint minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        // No surfaceless platform: the default display with a tiny pbuffer still gives FBOs.
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
            whyNot = "no EGL display";
            return nullptr;
        }
    }
    // From here on an early return destroys self, whose destructor cleans up whatever has been
    // stored in it so far.
    self->_display = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        whyNot = "EGL has no OpenGL ES";
        return nullptr;
    }

    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    const bool surfaceless = HasExtension(extensions, "EGL_KHR_surfaceless_context");
    // A surface type of 0 requires no surface bits, so configurations without pbuffer support
    // match too when the context can do without a surface.
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE,
                                    surfaceless ? 0 : EGL_PBUFFER_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                                    EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    const bool hasConfig = eglChooseConfig(display, configAttribs, &config, 1, &configCount) && configCount > 0;
    const bool configless = HasExtension(extensions, "EGL_KHR_no_config_context");
    // Missing configurations are tolerable only if the context can be made without one and needs
    // no surface, since the pbuffer below is created from config.
    if (!hasConfig && !(surfaceless && configless)) {
        whyNot = "no EGL configuration for OpenGL ES 3";
        return nullptr;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, hasConfig ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                                          contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        whyNot = Concat("no OpenGL ES 3 context (EGL error 0x", std::hex, eglGetError(), ")");
        return nullptr;
    }
    self->_context = context;
    if (!surfaceless) {
#ifdef __EMSCRIPTEN__
        // The page draws on its canvas (BrowserHost); its EGL has no off-screen surfaces.
        whyNot = "no EGL pbuffer in the browser";
        return nullptr;
#else
        const EGLint pbufferAttribs[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        EGLSurface surface = eglCreatePbufferSurface(display, config, pbufferAttribs);
        if (surface == EGL_NO_SURFACE) {
            whyNot = "no EGL pbuffer";
            return nullptr;
        }
        self->_surface = surface;
#endif
    }
    if (!self->MakeCurrent()) {
        whyNot = "the EGL context cannot be made current";
        return nullptr;
    }
    return self;
}

EglContext::~EglContext()
{
    if (!_display) {
        return;
    }
    // Unbinds first: EGL puts off destroying a context or surface that is still current.
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (_surface) {
        eglDestroySurface(_display, _surface);
    }
    if (_context) {
        eglDestroyContext(_display, _context);
    }
    // The display is shared by every context of the process: terminating it would
    // pull the rug from under another live context, so it is left initialised.
}

bool EglContext::MakeCurrent()
{
    const EGLSurface surface = _surface ? EGLSurface(_surface) : EGL_NO_SURFACE;
    // Skips the switch when this context is already current, so callers can ask before each piece
    // of GL work.
    if (eglGetCurrentContext() == EGLContext(_context)) {
        return true;
    }
    return eglMakeCurrent(_display, surface, surface, EGLContext(_context)) == EGL_TRUE;
}

} // namespace voralind
