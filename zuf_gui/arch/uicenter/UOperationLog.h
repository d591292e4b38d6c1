#pragma once

#include "UUiLog.h"
#include "ZufGuiExport.h"

#include <cstdint>

// A UI log that turns each event into one text line: the function id in
// hexadecimal with its name, the user action, and the key or value the
// event carries, ended by CR LF. Mouse moves are summed and written as one
// line just before the next other event, so a moving track ball does not
// flood the trail. Where a finished line goes is the derived class's
// choice (WriteLine).
//
// Main task only.
class ZUF_GUI_EXPORT UOperationLog : public UUiLog
{
public:
    // Room of the line buffer: 99 characters and the terminating zero.
    static constexpr int kLineSize = 100;

    UOperationLog();
    ~UOperationLog() override;

    void Log(const UStandardUi& ui) override;

protected:
    // Receives every finished line (zero-terminated, at most 99 characters).
    virtual void WriteLine(const char* line) = 0;
    // Writes the line of an event other than a mouse move.
    virtual void LogOtherUi(const UStandardUi& ui);
    // Appends what the event carries: the typed key, the held modifier or
    // the knob value.
    virtual void FormatInputParam(const UStandardUi& ui);

    // Starts the line with "<id in hex>[<name>]\t".
    void FormatFunc(int funcId);
    // Appends the name of the user action; actions without a name add
    // nothing.
    void FormatUserAction(int action);
    // Adds the event's movement to the pending sum.
    void BufMouseMove(const UStandardUi& ui);
    // Writes the pending sum of mouse moves, if it is not (0, 0), and
    // clears it.
    void LogMouseMove();

    const char* Line() const { return m_Line; }

private:
    // Appends printf-style text; whatever does not fit is cut off.
    void Append(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void StartLine(int funcId, const char* name);

    char m_Line[kLineSize];
    int32_t m_MergedX;
    int32_t m_MergedY;
};
