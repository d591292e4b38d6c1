#pragma once

#include "LogbridgeExport.h"

#include <memory>
#include <string>

class UCritcalSectionWin;

// A thin, locked front to log4cxx loggers. The current logger name is one
// text for the whole process ("Zuvavir" until a ULogger is made): the
// one-argument writes go to the logger of that name, the two-argument ones
// first move it to the name given.
//
// Narrow texts are UTF-8 and written byte for byte; wide texts are UTF-16
// (one char16_t per unit), written as UTF-8. A null text writes nothing.
class LOGBRIDGE_EXPORT ULogger
{
public:
    // Sets the current logger name to the given one.
    explicit ULogger(const char* name);
    ~ULogger();
    ULogger(const ULogger&) = delete;
    ULogger& operator=(const ULogger&) = delete;

    void SetName(const std::string& name);
    // Removes every appender of the current logger.
    void CloseAllLogger();

    void Trace(const char* message);
    void Debug(const char* message);
    void Info(const char* message);
    void Warn(const char* message);
    void Error(const char* message);
    void Fatal(const char* message);

    void Trace(const char16_t* message);
    void Debug(const char16_t* message);
    void Info(const char16_t* message);
    void Warn(const char16_t* message);
    void Error(const char16_t* message);
    void Fatal(const char16_t* message);

    // A null logger name writes nothing and leaves the current name.
    void Trace(const char* logger, const char* message);
    void Debug(const char* logger, const char* message);
    void Info(const char* logger, const char* message);
    void Warn(const char* logger, const char* message);
    void Error(const char* logger, const char* message);
    void Fatal(const char* logger, const char* message);

    // The six levels, one to one with log4cxx's TRACE to FATAL.
    enum class Level
    {
        Trace,
        Debug,
        Info,
        Warn,
        Error,
        Fatal
    };

private:
    void Write(Level level, const char* message, const char* function, int line);
    void Write(Level level, const char16_t* message, const char* function, int line);
    void Write(Level level, const char* logger, const char* message, const char* function, int line);

    std::unique_ptr<UCritcalSectionWin> m_pLock;
};
