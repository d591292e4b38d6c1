#include "UScriptHelper.h"

#include "UException.h"

#include <cstdio>
#include <lua.hpp>

namespace
{
// Closes the interpreter on every way out.
struct LuaState
{
    lua_State* L = luaL_newstate();
    ~LuaState()
    {
        if (L != nullptr)
            lua_close(L);
    }
};
} // namespace

bool UScriptHelper::DoFile(const char* file_name)
{
    if (file_name == nullptr)
    {
        ZUF_ASSERT(file_name);
        return false;
    }
    LuaState state;
    if (state.L == nullptr)
        return false;
    luaL_openlibs(state.L);
    // No mode restriction: text and precompiled chunks both load.
    if (luaL_loadfilex(state.L, file_name, nullptr) != LUA_OK)
    {
        std::fputs("load file error\n", stdout);
        std::fflush(stdout);
        return false;
    }
    if (lua_pcall(state.L, 0, 0, 0) != LUA_OK)
    {
        std::fputs("pcall error\n", stdout);
        std::fflush(stdout);
        return false;
    }
    return true;
}

bool UScriptHelper::DoString(const char* /*text*/)
{
    return false;
}
