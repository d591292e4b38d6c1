#pragma once

#include "UException.h"

// The bottom-bar buttons report their broken preconditions under one
// source name, so that the log groups them whichever button of the family
// met the fault; the operation goes on as the caller decides.
namespace bottombutton
{
constexpr const char* kGuardSource = "halden/touchpad/UTouchPadBottomButton";

// Reports the text when ok is false; answers ok.
inline bool Guard(bool ok, const char* text, int line)
{
    if (!ok)
        UException::Assert(text, "", kGuardSource, line);
    return ok;
}
} // namespace bottombutton

#define BOTTOM_GUARD(cond, text) ::bottombutton::Guard(static_cast<bool>(cond), (text), __LINE__)
