#include "UOperationLog.h"

#include "NLSTranslate.h"
#include "UFuncLibrary.h"
#include "UUiCenterBase.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace
{
constexpr int kFuncInputChar = 0x8003;
constexpr int kFuncInputChar2 = 0x800D;
constexpr int kFuncLeftFirst = 0x8004;
constexpr int kFuncLeftLast = 0x8006;
constexpr int kFuncRightFirst = 0x8007;
constexpr int kFuncRightLast = 0x8009;
constexpr int kFuncMouseMove = 0x800C;
constexpr int kNoFunc = -10;

const char* const kActionNames[] = {"Down", "Up", "Click", "Double Click", "Inc/Dec", "Set Value"};

struct KeyName
{
    int code;
    const char* name;
};

// Searched in this order; the first match wins.
const KeyName kKeyNames[] = {
    {8, "Backspace"},
    {127, "Delete"},
    {13, "Enter"},
    {10, "Insert#02"},
    {32, "Space"},
    {9, "Tab"},
    {25, "Male Symbol"},
    {26, "Female Symbol"},
    {144, "Up Arrow"},
    {145, "Down Arrow"},
    {153, "Right Arrow"},
    {147, "Left Arrow"},
    {14, "Up Symbol"},
    {15, "Down Symbol"},
    {16, "Left Symbol"},
    {17, "Right Symbol"},
    {18, "Down-left Symbol"},
    {19, "Down-right Symbol"},
    {20, "Up-left Symbol"},
    {21, "Up-right Symbol"},
    {4, "Ctrl"},
    {2, "Alt"},
    {1, "Shift"},
    {3, "Alt + Shift"},
    {5, "Ctrl + Shift"},
    {6, "Ctrl + Alt"},
    {7, "Ctrl + Alt + Shift"},
};

// The translated name of a key code, or null when the code has none.
const char* KeyName(int code)
{
    for (const auto& key : kKeyNames)
        if (key.code == code)
            return NLSTranslate(const_cast<char*>(key.name));
    return nullptr;
}

// The two signed 16-bit words of a mouse move's value.
int16_t MoveX(const UStandardUi& ui)
{
    return static_cast<int16_t>(static_cast<uint64_t>(ui.amount) & 0xFFFFu);
}

int16_t MoveY(const UStandardUi& ui)
{
    return static_cast<int16_t>((static_cast<uint64_t>(ui.amount) >> 16) & 0xFFFFu);
}

// Sums wrap in 32 bits rather than overflow.
int32_t WrapAdd(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
} // namespace

UOperationLog::UOperationLog() : m_Line{}, m_MergedX(0), m_MergedY(0) {}

UOperationLog::~UOperationLog() = default;

void UOperationLog::Log(const UStandardUi& ui)
{
    if (ui.funcId == kFuncMouseMove)
    {
        BufMouseMove(ui);
        return;
    }
    LogMouseMove();
    LogOtherUi(ui);
}

void UOperationLog::Append(const char* format, ...)
{
    const size_t used = std::strlen(m_Line);
    if (used + 1 >= sizeof m_Line)
        return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(m_Line + used, sizeof m_Line - used, format, args);
    va_end(args);
}

void UOperationLog::StartLine(int funcId, const char* name)
{
    m_Line[0] = '\0';
    Append("%x[%s]\t", static_cast<unsigned>(funcId), name);
}

void UOperationLog::LogMouseMove()
{
    if (m_MergedX == 0 && m_MergedY == 0)
        return;
    StartLine(kFuncMouseMove, "Mouse Move");
    Append("\t%+d\t%+d\r\n", m_MergedX, m_MergedY);
    m_MergedX = 0;
    m_MergedY = 0;
    WriteLine(m_Line);
}

void UOperationLog::LogOtherUi(const UStandardUi& ui)
{
    FormatFunc(ui.funcId);
    FormatUserAction(ui.value);
    FormatInputParam(ui);
    Append("\r\n");
    WriteLine(m_Line);
}

void UOperationLog::FormatFunc(int funcId)
{
    const char* name = nullptr;
    if (funcId == kFuncInputChar || funcId == kFuncInputChar2)
        name = "Input Character";
    else if (funcId >= kFuncLeftFirst && funcId <= kFuncLeftLast)
        name = "Mouse Left Button";
    else if (funcId >= kFuncRightFirst && funcId <= kFuncRightLast)
        name = "Mouse Right Button";
    else if (funcId == kFuncMouseMove)
        name = "Mouse Move";
    if (name != nullptr)
    {
        StartLine(funcId, name);
        return;
    }
    // Functions the library does not know come back as the record of -10;
    // they belong to dialogs that have since gone.
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(funcId);
    if (!item.GetName().IsEmpty())
        StartLine(funcId, item.GetName().CStr());
    else
        StartLine(funcId, item.GetFuncId() == kNoFunc ? "dialog funcitem" : "No Name");
}

void UOperationLog::FormatUserAction(int action)
{
    if (action >= 0 && action < static_cast<int>(sizeof kActionNames / sizeof kActionNames[0]))
        Append("%s", kActionNames[action]);
}

void UOperationLog::FormatInputParam(const UStandardUi& ui)
{
    const auto bits = static_cast<uint64_t>(ui.amount);
    if (ui.funcId == kFuncInputChar || ui.funcId == kFuncInputChar2)
    {
        const auto character = static_cast<signed char>(bits & 0xFFu);
        const char* key = KeyName(character);
        if (key != nullptr)
            Append("\t[%s", key);
        else
            Append("\t[%c", character);
        const char* modifier = KeyName(static_cast<int>((bits >> 8) & 0xFFu));
        if (modifier != nullptr)
            Append(" + %s", modifier);
        Append("]");
    }
    else if (ui.funcId >= kFuncLeftFirst && ui.funcId <= kFuncRightLast)
    {
        const char* modifier = KeyName(static_cast<int>(bits & 0xFFu));
        if (modifier != nullptr)
            Append("\t%s", modifier);
    }
    else if (ui.value == UA_INC_DEC || ui.value == UA_SET_VALUE)
    {
        Append("\t%+lld", static_cast<long long>(ui.amount));
    }
}

void UOperationLog::BufMouseMove(const UStandardUi& ui)
{
    m_MergedX = WrapAdd(m_MergedX, MoveX(ui));
    m_MergedY = WrapAdd(m_MergedY, MoveY(ui));
}
