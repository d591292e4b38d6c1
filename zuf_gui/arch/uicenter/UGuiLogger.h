#pragma once

#include "UMessage.h"
#include "UUiQueue.h"
#include "ZufGuiExport.h"

// Writes the user's operations to the operation logger "zuvavir.operation"
// and to the metrics collector. A function id appears as its number less
// 1000000 ("%04d") with its log name (UFuncLogIdLibrary). Typed characters
// and mouse input (0x8003 to 0x801D), the functions of outside recorders
// (100000 to 199999) and -10 are never written: they would flood the log or
// are recorded elsewhere.
//
// Main task only.
class ZUF_GUI_EXPORT UGuiLogger
{
public:
    static constexpr const char* kLoggerName = "zuvavir.operation";

    UGuiLogger() = delete;

    // "[<number>:<log name>]".
    static void LogKey(int key);
    // The event's function as LogKey writes it, followed by "<wParam>:<lParam>"
    // when either parameter of the message it became is not 0.
    static void LogStandardUiWithMsg(const UStandardUi& ui, UMessage* msg);

private:
    static bool IsExcluded(int key);
    static void Write(const char* text);
};
