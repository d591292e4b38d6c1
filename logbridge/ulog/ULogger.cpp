#include "ULogger.h"

#include "UCritcalSectionWin.h"
#include "UUtf16.h"

#include <log4cxx/level.h>
#include <log4cxx/logger.h>
#include <log4cxx/spi/location/locationinfo.h>

#include <mutex>

namespace
{
// The current logger name is shared by every ULogger while each has a lock
// of its own, so two loggers writing at once would race on the name and
// write under each other's name. One process-wide lock guards the name and
// every set-name-and-write sequence.
struct CurrentLogger
{
    std::recursive_mutex lock;
    std::string name = "Zuvavir";
};

// Never destroyed, so code that logs during process exit finds it intact.
CurrentLogger& Current()
{
    static auto* current = new CurrentLogger;
    return *current;
}

// Holds the logger's own lock and then the shared one, always in that order.
class Locked
{
public:
    explicit Locked(LockableObject& own) : m_Own(own)
    {
        m_Own.Lock();
        Current().lock.lock();
    }
    ~Locked()
    {
        Current().lock.unlock();
        m_Own.Unlock();
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    LockableObject& m_Own;
};

// The logger of the current name. The name goes in as log4cxx's own text, so
// it is never decoded through the process locale.
log4cxx::LoggerPtr CurrentLog4cxxLogger()
{
    return log4cxx::Logger::getLoggerLS(Current().name);
}

bool IsEnabled(const log4cxx::LoggerPtr& logger, ULogger::Level level)
{
    switch (level)
    {
    case ULogger::Level::Trace: return logger->isTraceEnabled();
    case ULogger::Level::Debug: return logger->isDebugEnabled();
    case ULogger::Level::Info: return logger->isInfoEnabled();
    case ULogger::Level::Warn: return logger->isWarnEnabled();
    case ULogger::Level::Error: return logger->isErrorEnabled();
    case ULogger::Level::Fatal: return logger->isFatalEnabled();
    }
    return false;
}

log4cxx::LevelPtr Log4cxxLevel(ULogger::Level level)
{
    switch (level)
    {
    case ULogger::Level::Trace: return log4cxx::Level::getTrace();
    case ULogger::Level::Debug: return log4cxx::Level::getDebug();
    case ULogger::Level::Info: return log4cxx::Level::getInfo();
    case ULogger::Level::Warn: return log4cxx::Level::getWarn();
    case ULogger::Level::Error: return log4cxx::Level::getError();
    case ULogger::Level::Fatal: return log4cxx::Level::getFatal();
    }
    return log4cxx::Level::getFatal();
}

// Writes UTF-8 text to the current logger; the caller holds the locks. The
// text reaches log4cxx as its own (UTF-8) string type: its std::string
// overloads would decode through the process locale, which under the C
// locale turns every non-ASCII byte into '?'.
template <typename MakeText>
void WriteCurrent(ULogger::Level level, MakeText&& makeText, const char* function, int line)
{
    const log4cxx::LoggerPtr logger = CurrentLog4cxxLogger();
    // A disabled level costs the look-up and this test; the text and the
    // location are made only for enabled ones.
    if (!logger || !IsEnabled(logger, level))
        return;
    const log4cxx::spi::LocationInfo location(
        __FILE__, log4cxx::spi::LocationInfo::calcShortFileName(__FILE__), function, line);
    logger->forcedLogLS(Log4cxxLevel(level), makeText(), location);
}
} // namespace

ULogger::ULogger(const char* name) : m_pLock(std::make_unique<UCritcalSectionWin>())
{
    Locked locked(*m_pLock);
    Current().name = name ? name : "";
}

ULogger::~ULogger() = default;

void ULogger::SetName(const std::string& name)
{
    Locked locked(*m_pLock);
    Current().name = name;
}

void ULogger::CloseAllLogger()
{
    Locked locked(*m_pLock);
    if (const log4cxx::LoggerPtr logger = CurrentLog4cxxLogger())
        logger->removeAllAppenders();
}

void ULogger::Write(Level level, const char* message, const char* function, int line)
{
    if (message == nullptr)
        return;
    Locked locked(*m_pLock);
    WriteCurrent(level, [message] { return log4cxx::LogString(message); }, function, line);
}

void ULogger::Write(Level level, const char16_t* message, const char* function, int line)
{
    if (message == nullptr)
        return;
    Locked locked(*m_pLock);
    WriteCurrent(level, [message] { return log4cxx::LogString(Utf16ToUtf8(message)); }, function, line);
}

void ULogger::Write(Level level, const char* logger, const char* message, const char* function, int line)
{
    if (logger == nullptr)
        return;
    Locked locked(*m_pLock);
    Current().name = logger;
    if (message != nullptr)
        WriteCurrent(level, [message] { return log4cxx::LogString(message); }, function, line);
}

// Each write passes its own signature and line for the location record.
void ULogger::Trace(const char* message) { Write(Level::Trace, message, __PRETTY_FUNCTION__, __LINE__); }
void ULogger::Debug(const char* message) { Write(Level::Debug, message, __PRETTY_FUNCTION__, __LINE__); }
void ULogger::Info(const char* message) { Write(Level::Info, message, __PRETTY_FUNCTION__, __LINE__); }
void ULogger::Warn(const char* message) { Write(Level::Warn, message, __PRETTY_FUNCTION__, __LINE__); }
void ULogger::Error(const char* message) { Write(Level::Error, message, __PRETTY_FUNCTION__, __LINE__); }
void ULogger::Fatal(const char* message) { Write(Level::Fatal, message, __PRETTY_FUNCTION__, __LINE__); }

void ULogger::Trace(const char16_t* message) { Write(Level::Trace, message, __PRETTY_FUNCTION__, __LINE__); }
void ULogger::Debug(const char16_t* message) { Write(Level::Debug, message, __PRETTY_FUNCTION__, __LINE__); }
void ULogger::Info(const char16_t* message) { Write(Level::Info, message, __PRETTY_FUNCTION__, __LINE__); }
void ULogger::Warn(const char16_t* message) { Write(Level::Warn, message, __PRETTY_FUNCTION__, __LINE__); }
void ULogger::Error(const char16_t* message) { Write(Level::Error, message, __PRETTY_FUNCTION__, __LINE__); }
void ULogger::Fatal(const char16_t* message) { Write(Level::Fatal, message, __PRETTY_FUNCTION__, __LINE__); }

void ULogger::Trace(const char* logger, const char* message)
{
    Write(Level::Trace, logger, message, __PRETTY_FUNCTION__, __LINE__);
}
void ULogger::Debug(const char* logger, const char* message)
{
    Write(Level::Debug, logger, message, __PRETTY_FUNCTION__, __LINE__);
}
void ULogger::Info(const char* logger, const char* message)
{
    Write(Level::Info, logger, message, __PRETTY_FUNCTION__, __LINE__);
}
void ULogger::Warn(const char* logger, const char* message)
{
    Write(Level::Warn, logger, message, __PRETTY_FUNCTION__, __LINE__);
}
void ULogger::Error(const char* logger, const char* message)
{
    Write(Level::Error, logger, message, __PRETTY_FUNCTION__, __LINE__);
}
void ULogger::Fatal(const char* logger, const char* message)
{
    Write(Level::Fatal, logger, message, __PRETTY_FUNCTION__, __LINE__);
}
