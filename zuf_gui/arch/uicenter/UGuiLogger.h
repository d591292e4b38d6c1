#pragma once

#include "UMessage.h"
#include "UOperationLogItem.h"
#include "UPoint.h"
#include "UUiQueue.h"
#include "ZufGuiExport.h"

// Writes the user's operations to the operation logger "zuvavir.operation"
// and to the metrics collector, and dialog texts to the dialogs' operation
// log (module 10, made on first use). A function id appears as its number less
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
    // "[<action>:<text>]"; without a text "[<action>(<x>.<y>)]" with the
    // main screen's cursor position ((0.0) without a main screen or cursor).
    static void LogUI(const char* action, const char* text);
    // "[<action>(<x>.<y>):<text>]" to the operation logger; the metrics
    // collector gets "[<action>:<text>]", without the position.
    static void LogUIWithPos(const char* action, const char* text, const UPoint& position);
    // "{{<title>}}:{{<text>}}" to the dialogs' operation log with the record
    // type and event id; a null title or text adds nothing between its braces.
    static void LogCommonDialog(LogType type, int id, const char* title, const char* text);
    // Writes nothing: it only looks the key's function up.
    static void LogStandardUI(LogType type, int key, int value, long long param);

private:
    static bool IsExcluded(int key);
    static void Write(const char* text);
    static void Write(const char* operationText, const char* metricsText);

    // Sees every text handed to the metrics collector, which keeps none.
    using MetricsObserver = void (*)(const char* text);
    static MetricsObserver s_MetricsObserver;
    friend class UGuiLoggerTestAccess;
};
