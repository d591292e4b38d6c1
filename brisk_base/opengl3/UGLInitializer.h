#pragma once

#include "BriskBaseExport.h"

// Loads the OpenGL 3 entry points once per process. Looking them up needs a
// current context, so the first Instance() makes a throw-away one through
// EGL (libEGL.so.1, loaded at run time): Mesa's surfaceless platform, needing
// no display server, a 1x1 pbuffer with 8-bit RGBA, 24 depth and 8 stencil
// bits, and an OpenGL 3.3 core context. It runs the loader and removes the
// context again, leaving no context current on the calling thread, so a
// program calls Instance() before making its own context current. Window
// classes have no counterpart here; the pbuffer stands in for the hidden
// window.
class BRISK_BASE_EXPORT UGLInitializer
{
public:
    // Made on the first call, safely from any thread. When no context can
    // be made, or the loader finds no OpenGL 3, the assertion "ret == 0" is
    // reported and the instance is still answered; OpenGL calls are then
    // the caller's risk.
    static UGLInitializer* Instance();

    UGLInitializer& operator=(const UGLInitializer& other) = default;
    ~UGLInitializer() = default;

    // For tests in a process of their own: the EGL library the first
    // Instance() loads (null puts back libEGL.so.1).
    static void SetEglLibraryForTesting(const char* fileName);

private:
    UGLInitializer();
    UGLInitializer(const UGLInitializer& other) = default;

    // Makes the pbuffer (m_hWnd) on the display (m_hDC) with its context
    // (m_hRC) and makes them current; false, with nothing left, on failure.
    bool CreateDummyWindow();
    void KillRenderWindow();

    void* m_hWnd;
    void* m_hDC;
    void* m_hRC;
};
