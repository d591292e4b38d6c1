/*
 * Brings up a temporary EGL context, runs the OpenGL loader while it is current, and tears it down
 * again, all inside the constructor of a single instance. The EGL calls themselves come from a
 * library opened at run time and are cached in one static table. The library name is read when
 * that table is first built, so a test has to set it before the first Instance() call.
 */
#include "UGLInitializer.h"

#include "UDllUtils.h"
#include "UException.h"
#include "UGLFunctions.h"

// The EGL types only; no window system headers.
#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <mutex>
#include <string>
#include <type_traits>

namespace
{
constexpr const char* kDefaultEglLibrary = "libEGL.so.1";

// A function-local static exists from its first use, so the lock also works when called during
// another file's static initialisation.
std::mutex& EglLibraryLock()
{
    static std::mutex lock;
    return lock;
}

std::string& EglLibraryName()
{
    static std::string name = kDefaultEglLibrary;
    return name;
}

// The EGL calls, from the library loaded at run time so that the service
// library links nothing but the base library. The library stays loaded: the
// OpenGL entry points come from it.
struct Egl
{
    PFNEGLGETPROCADDRESSPROC GetProcAddress = nullptr;
    PFNEGLGETPLATFORMDISPLAYPROC GetPlatformDisplay = nullptr;
    PFNEGLINITIALIZEPROC Initialize = nullptr;
    PFNEGLBINDAPIPROC BindAPI = nullptr;
    PFNEGLCHOOSECONFIGPROC ChooseConfig = nullptr;
    PFNEGLCREATEPBUFFERSURFACEPROC CreatePbufferSurface = nullptr;
    PFNEGLCREATECONTEXTPROC CreateContext = nullptr;
    PFNEGLMAKECURRENTPROC MakeCurrent = nullptr;
    PFNEGLDESTROYCONTEXTPROC DestroyContext = nullptr;
    PFNEGLDESTROYSURFACEPROC DestroySurface = nullptr;

    // CreateDummyWindow needs the whole set; one missing symbol makes it give up before any EGL
    // call.
    bool Usable() const
    {
        return GetProcAddress && GetPlatformDisplay && Initialize && BindAPI && ChooseConfig && CreatePbufferSurface &&
               CreateContext && MakeCurrent && DestroyContext && DestroySurface;
    }
};

// Built once, and a failure is kept too: if the library does not load, the pointers stay null for
// the process. CreateDummyWindow then answers false, and the constructor passes a null lookup
// function, which UGLLoadFunctions answers with -1.
const Egl& TheEgl()
{
    static const Egl egl = [] {
        Egl e;
        std::string name;
        {
            // Held just long enough to copy the name, so the library is not loaded under the lock.
            std::lock_guard<std::mutex> guard(EglLibraryLock());
            name = EglLibraryName();
        }
        UDllUtils* dll = UDllUtils::Instance();
        void* library = dll->DllLoadLibrary(name.c_str());
        if (library == nullptr)
            return e;
        // Each call casts to the pointer type of the member it fills; decltype(func) is a
        // reference here, which the cast must not keep.
        auto get = [&](const char* symbol, auto& func) {
            func = reinterpret_cast<std::remove_reference_t<decltype(func)>>(dll->DllGetProcFunc(library, symbol));
        };
        get("eglGetProcAddress", e.GetProcAddress);
        get("eglGetPlatformDisplay", e.GetPlatformDisplay);
        get("eglInitialize", e.Initialize);
        get("eglBindAPI", e.BindAPI);
        get("eglChooseConfig", e.ChooseConfig);
        get("eglCreatePbufferSurface", e.CreatePbufferSurface);
        get("eglCreateContext", e.CreateContext);
        get("eglMakeCurrent", e.MakeCurrent);
        get("eglDestroyContext", e.DestroyContext);
        get("eglDestroySurface", e.DestroySurface);
        return e;
    }();
    return egl;
}

// Gives eglGetProcAddress the signature UGLLoadFunctions expects, a plain function that returns
// void*.
void* EglProcAddress(const char* name)
{
    const Egl& egl = TheEgl();
    return egl.GetProcAddress != nullptr ? reinterpret_cast<void*>(egl.GetProcAddress(name)) : nullptr;
}
} // namespace

UGLInitializer* UGLInitializer::Instance()
{
    static UGLInitializer instance;
    return &instance;
}

// Changes nothing once TheEgl() has run, because the table is never rebuilt.
void UGLInitializer::SetEglLibraryForTesting(const char* fileName)
{
    std::lock_guard<std::mutex> guard(EglLibraryLock());
    EglLibraryName() = fileName != nullptr ? fileName : kDefaultEglLibrary;
}

UGLInitializer::UGLInitializer() : m_hWnd(nullptr), m_hDC(nullptr), m_hRC(nullptr)
{
    CreateDummyWindow();
    // Runs even without a context: its result then tells that OpenGL 3 is
    // not there.
    const int ret = UGLLoadFunctions(TheEgl().GetProcAddress != nullptr ? &EglProcAddress : nullptr);
    // Comes before the assertion, so the context is already gone when a failure is reported.
    KillRenderWindow();
    ZUF_ASSERT(ret == 0);
}

bool UGLInitializer::CreateDummyWindow()
{
    const Egl& egl = TheEgl();
    if (!egl.Usable())
        return false;
    // Mesa's display without a window system; software rendering where
    // there is no GPU.
    EGLDisplay display = egl.GetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // The order matters: the display must be initialised before it is used, and BindAPI must
    // precede CreateContext, since EGL otherwise creates OpenGL ES contexts. A failure here leaves
    // all three handles null, so the later KillRenderWindow has nothing to release.
    if (display == EGL_NO_DISPLAY || !egl.Initialize(display, nullptr, nullptr) || !egl.BindAPI(EGL_OPENGL_API))
        return false;
    // Shared with everyone in the process who asks for this platform, so it
    // is kept initialised.
    m_hDC = display;

    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                       EGL_RED_SIZE,     8,               EGL_GREEN_SIZE,      8,
                                       EGL_BLUE_SIZE,    8,               EGL_ALPHA_SIZE,      8,
                                       EGL_DEPTH_SIZE,   24,              EGL_STENCIL_SIZE,    8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    // ChooseConfig can succeed with no match, so the count is tested as well; with room for one
    // config it is 0 or 1.
    if (egl.ChooseConfig(display, configAttributes, &config, 1, &count) && count == 1)
    {
        m_hWnd = egl.CreatePbufferSurface(display, config, pbufferAttributes);
        if (m_hWnd == EGL_NO_SURFACE)
            m_hWnd = nullptr;
        else
            m_hRC = egl.CreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
        // Also taken when the surface failed: m_hRC is then still null from the constructor, which
        // equals EGL_NO_CONTEXT.
        if (m_hRC == EGL_NO_CONTEXT)
            m_hRC = nullptr;
        else if (egl.MakeCurrent(display, m_hWnd, m_hWnd, m_hRC))
            return true;
    }
    // Releases whatever was made before the failing step; after a failed MakeCurrent that is both
    // the context and the surface.
    KillRenderWindow();
    return false;
}

// The context is made non-current first, because EGL puts off destroying one that is still
// current. Handles are cleared as they go, so the constructor's second call after a failed
// CreateDummyWindow does nothing. The display is merely forgotten, not terminated.
void UGLInitializer::KillRenderWindow()
{
    const Egl& egl = TheEgl();
    if (m_hRC != nullptr)
    {
        egl.MakeCurrent(m_hDC, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        egl.DestroyContext(m_hDC, m_hRC);
        m_hRC = nullptr;
    }
    if (m_hWnd != nullptr)
    {
        egl.DestroySurface(m_hDC, m_hWnd);
        m_hWnd = nullptr;
    }
    m_hDC = nullptr;
}
