/*
 * Fills a process-wide table of OpenGL pointers through a lookup function the caller passes in,
 * and hands that table out once it is complete. The loader writes the table first and raises an
 * atomic flag afterwards; readers test the flag before they touch the table.
 */
#include "UGLFunctions.h"

#include <atomic>

namespace
{
UGLFunctions g_Functions;
std::atomic<bool> g_bLoaded{false};

template <class Func>
bool LookUp(UGLGetProcAddress getProcAddress, const char* name, Func& func)
{
    func = reinterpret_cast<Func>(getProcAddress(name));
    return func != nullptr;
}
} // namespace

int UGLLoadFunctions(UGLGetProcAddress getProcAddress)
{
    if (getProcAddress == nullptr)
        return -1;
    UGLFunctions& f = g_Functions;
    bool all = true;
    // The &= does not short-circuit, so a missing name does not stop the lookups after it.
    all &= LookUp(getProcAddress, "glGetIntegerv", f.GetIntegerv);
    all &= LookUp(getProcAddress, "glCreateShader", f.CreateShader);
    all &= LookUp(getProcAddress, "glShaderSource", f.ShaderSource);
    all &= LookUp(getProcAddress, "glCompileShader", f.CompileShader);
    all &= LookUp(getProcAddress, "glGetShaderiv", f.GetShaderiv);
    all &= LookUp(getProcAddress, "glGetShaderInfoLog", f.GetShaderInfoLog);
    all &= LookUp(getProcAddress, "glDeleteShader", f.DeleteShader);
    all &= LookUp(getProcAddress, "glCreateProgram", f.CreateProgram);
    all &= LookUp(getProcAddress, "glAttachShader", f.AttachShader);
    all &= LookUp(getProcAddress, "glLinkProgram", f.LinkProgram);
    all &= LookUp(getProcAddress, "glGetProgramiv", f.GetProgramiv);
    all &= LookUp(getProcAddress, "glGetProgramInfoLog", f.GetProgramInfoLog);
    all &= LookUp(getProcAddress, "glUseProgram", f.UseProgram);
    all &= LookUp(getProcAddress, "glGetUniformLocation", f.GetUniformLocation);
    all &= LookUp(getProcAddress, "glUniform1i", f.Uniform1i);
    all &= LookUp(getProcAddress, "glUniform1f", f.Uniform1f);
    all &= LookUp(getProcAddress, "glUniformMatrix4fv", f.UniformMatrix4fv);
    all &= LookUp(getProcAddress, "glDeleteProgram", f.DeleteProgram);
    if (!all)
        return -1;
    // Release pairs with the acquire in UGLLoadedFunctions: a thread that sees true also sees the
    // filled pointers. The flag goes up before the version check, so a result of -2 still leaves
    // the table available.
    g_bLoaded.store(true, std::memory_order_release);
    // Without a current context the query writes nothing.
    GLint major = 0;
    f.GetIntegerv(GL_MAJOR_VERSION, &major);
    return major >= 3 ? 0 : -2;
}

const UGLFunctions* UGLLoadedFunctions()
{
    return g_bLoaded.load(std::memory_order_acquire) ? &g_Functions : nullptr;
}
