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

    void Add(int funcId, int type, const char* caption) { AddOwned(funcId, type, caption, 0, 0, 0); }

    // A function whose owner object, input and output messages are given,
    // with its state byte (1 off, 2 disabled, 4 checked).
    void AddOwned(int funcId, int type, const char* caption, int destId, int msgIn, int msgOut,
                  unsigned char state = 0)
    {
        UFuncItem item;
        item.SetDynFuncItem(funcId, type, 0, destId, msgIn, msgOut, 0, 0, UString(caption), state, UString(""), true,
                            UString(""));
        UFuncLibrary::GetInstance()->InsertDynFuncitem(item);
    }
    // Installs a static table of one unused row (function 1), as a running
    // program has one: without a table every look-up is reported.
    void UseStaticTable()
    {
        m_StaticRow.funcId = 1;
        m_StaticRow.caption = UString("static");
        m_StaticState = 0;
        UFuncLibrary::GetInstance()->Initiate(1, &m_StaticRow, &m_StaticState);
    }
    // Changes the state byte of a function added before.
    void SetState(int funcId, unsigned char state)
    {
        UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(funcId);
        UFuncLibrary::GetInstance()->RemoveDynFuncitem(funcId);
        item.SetState(state);
        UFuncLibrary::GetInstance()->InsertDynFuncitem(item);
    }

private:
    UStaticFuncItem m_StaticRow{};
    unsigned char m_StaticState = 0;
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
