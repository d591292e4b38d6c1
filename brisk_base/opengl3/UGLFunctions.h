#pragma once

// The OpenGL 3 entry points that the shader programs call, looked up once
// per process while a context is current (UGLInitializer). The pointers stay
// valid for the process; calling them needs a current context of the
// caller's own. Private to the library.

#include <GL/gl.h>
#include <GL/glext.h>

struct UGLFunctions
{
    void(APIENTRYP GetIntegerv)(GLenum name, GLint* data); // OpenGL 1.0: no PFN type in glext.h
    PFNGLCREATESHADERPROC CreateShader;
    PFNGLSHADERSOURCEPROC ShaderSource;
    PFNGLCOMPILESHADERPROC CompileShader;
    PFNGLGETSHADERIVPROC GetShaderiv;
    PFNGLGETSHADERINFOLOGPROC GetShaderInfoLog;
    PFNGLDELETESHADERPROC DeleteShader;
    PFNGLCREATEPROGRAMPROC CreateProgram;
    PFNGLATTACHSHADERPROC AttachShader;
    PFNGLLINKPROGRAMPROC LinkProgram;
    PFNGLGETPROGRAMIVPROC GetProgramiv;
    PFNGLGETPROGRAMINFOLOGPROC GetProgramInfoLog;
    PFNGLUSEPROGRAMPROC UseProgram;
    PFNGLGETUNIFORMLOCATIONPROC GetUniformLocation;
    PFNGLUNIFORM1IPROC Uniform1i;
    PFNGLUNIFORM1FPROC Uniform1f;
    PFNGLUNIFORMMATRIX4FVPROC UniformMatrix4fv;
    PFNGLDELETEPROGRAMPROC DeleteProgram;
};

using UGLGetProcAddress = void* (*)(const char* name);

// Looks every entry point up through getProcAddress (null finds nothing).
// Answers 0 when all were found and the current context reports a major
// version of at least 3; -1 when an entry point is missing, -2 when the
// version is lower or there is no current context.
int UGLLoadFunctions(UGLGetProcAddress getProcAddress);

// The table once UGLLoadFunctions found every entry point; null before, or
// when it did not.
const UGLFunctions* UGLLoadedFunctions();
