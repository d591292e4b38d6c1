#pragma once

#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UParamToStr.h"
#include "UParamToStrManager.h"

#include <string>

// Functions of the function library for menu tests: parameter functions
// (type 7), command functions (type 9) and any other type, each with its
// caption. The library and the text-converter registry start and end empty.
class ScopedMenuFuncLibrary
{
public:
    static constexpr int ParamFunc = 7;
    static constexpr int CmdFunc = 9;

    ScopedMenuFuncLibrary()
    {
        UFuncLibrary::GetInstance()->ResetForTesting();
        UParamToStrManager::Instance()->Clear();
    }
    ~ScopedMenuFuncLibrary()
    {
        UParamToStrManager::Instance()->Clear();
        UFuncLibrary::GetInstance()->ResetForTesting();
    }
    ScopedMenuFuncLibrary(const ScopedMenuFuncLibrary&) = delete;
    ScopedMenuFuncLibrary& operator=(const ScopedMenuFuncLibrary&) = delete;

    void Add(int funcId, int type, const char* caption)
    {
        UFuncItem item;
        item.SetDynFuncItem(funcId, type, 0, 0, 0, 0, 0, 0, UString(caption), 0, UString(""), true, UString(""));
        UFuncLibrary::GetInstance()->InsertDynFuncitem(item);
    }
};

// A converter that writes the value in decimal with a fixed prefix.
class MenuTestParamToStr : public UParamToStr
{
public:
    explicit MenuTestParamToStr(const char* prefix) : mPrefix(prefix) {}
    char* Execute(long long value) const override
    {
        const std::string text = mPrefix + std::to_string(value);
        char* out = new char[text.size() + 1];
        text.copy(out, text.size());
        out[text.size()] = '\0';
        return out;
    }

private:
    std::string mPrefix;
};
