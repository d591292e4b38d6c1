/*
 * Passes each log call on to the one output held, or drops it when there is none, and splits
 * metrics items between that output and the counter store. The single instance is made on first
 * use and loads the counter file at once, from the path built here. The console flags live outside
 * the instance in a table whose lock covers nothing else; they are only kept and reported here and
 * filter no log call.
 */
#include "USysLog.h"

#include "UCounterLogItem.h"
#include "UCounterOutputImp.h"
#include "ULogOutput.h"
#include "UMetricsLogItem.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

namespace
{
// Drive D: of the system, where the counter file lives at the root.
constexpr const char* kDriveDVariable = "LOGBRIDGE_DRIVE_D";
constexpr const char* kDefaultDriveD = "/var/lib/logbridge";
constexpr const char* kCounterFileName = "LogCounter.txt";

// An unset or empty variable gives the default folder, so path is never empty when its last
// character is read. The folders /data and /data/ both give /data/LogCounter.txt.
std::string CounterFilePath()
{
    const char* driveD = std::getenv(kDriveDVariable);
    std::string path = (driveD != nullptr && *driveD != '\0') ? driveD : kDefaultDriveD;
    if (path.back() != '/')
        path += '/';
    return path + kCounterFileName;
}

// The console flags are one table for the process. Callers register names
// from any thread, so the table has its own lock.
struct ConsoleRegistry
{
    mutable std::mutex lock;
    std::map<std::string, bool> flags;
};

ConsoleRegistry& Registry()
{
    // Never destroyed, so a name can still be looked up while other static objects are torn down
    // at exit.
    static auto* registry = new ConsoleRegistry;
    return *registry;
}
} // namespace

USysLog* USysLog::Instance()
{
    static USysLog instance;
    return &instance;
}

USysLog::USysLog() : m_pCounterOutput(std::make_unique<UCounterOutputImp>())
{
    m_pCounterOutput->Inital(CounterFilePath().c_str());
}

// Frees the output, the log home and the counter output.
USysLog::~USysLog() = default;

void USysLog::Inital(const char* config)
{
    if (m_pOutput)
        m_pOutput->Inital(config);
}

void USysLog::ShutDown()
{
    if (m_pOutput)
        m_pOutput->ShutDown();
}

void USysLog::SetOutput(ULogOutput* output)
{
    // Destroying the held output before keeping the same pointer would leave
    // it dangling.
    if (output == m_pOutput.get())
        return;
    // Destroys the output held before. ShutDown is not called on it here, so a caller who needs
    // that calls it first.
    m_pOutput.reset(output);
}

void USysLog::SetLogHome(const char* folder)
{
    if (folder)
        m_LogHome = folder;
    else
        m_LogHome.reset();
}

const char* USysLog::LogHome() const
{
    // The pointer leads into the text kept, so it holds only until the next SetLogHome or
    // ResetForTesting.
    return m_LogHome ? m_LogHome->c_str() : "D:";
}

void USysLog::Trace(const char* logger, const ULogItem& item)
{
    if (m_pOutput)
        m_pOutput->Trace(logger, item);
}

void USysLog::Debug(const char* logger, const ULogItem& item)
{
    if (m_pOutput)
        m_pOutput->Debug(logger, item);
}

void USysLog::Info(const char* logger, const ULogItem& item)
{
    if (m_pOutput)
        m_pOutput->Info(logger, item);
}

void USysLog::Warn(const char* logger, const ULogItem& item)
{
    if (m_pOutput)
        m_pOutput->Warn(logger, item);
}

void USysLog::Error(const char* logger, const ULogItem& item)
{
    if (m_pOutput)
        m_pOutput->Error(logger, item);
}

void USysLog::Fatal(const char* logger, const ULogItem& item)
{
    if (m_pOutput)
        m_pOutput->Fatal(logger, item);
}

void USysLog::Metrics(const UMetricsLogItem& item)
{
    if (item.IsCounterLogger())
    {
        // Only a real counter item has a key and an amount: an item that
        // merely claims to be one is dropped.
        const auto* counter = dynamic_cast<const UCounterLogItem*>(&item);
        if (counter && m_pCounterOutput)
        {
            m_pCounterOutput->Update(counter->GetKey(), static_cast<uint32_t>(counter->GetValue()));
            m_pCounterOutput->SaveToFile();
        }
        // A counter item ends here and does not reach the log output, whether or not it was
        // counted.
        return;
    }
    if (m_pOutput)
        m_pOutput->Info(item.GetLoggerName(), item);
}

void USysLog::InitLoggerForConsole(const char* logger, bool show)
{
    if (logger == nullptr)
        return;
    ConsoleRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    registry.flags[logger] = show;
}

void USysLog::SetNeedShowConsole(const char* logger, bool show)
{
    ConsoleRegistry& registry = Registry();
    {
        std::lock_guard<std::mutex> guard(registry.lock);
        // A null name counts as unknown, because a std::string key cannot be built from null.
        auto it = logger ? registry.flags.find(logger) : registry.flags.end();
        if (it != registry.flags.end())
        {
            it->second = show;
            return;
        }
    }
    // Reached after the inner block has released the lock, so slow console output holds up no
    // other caller.
    std::printf("%s is NOT a logger!\n", logger ? logger : "(null)");
}

bool USysLog::NeedShowConsole(const char* logger) const
{
    if (logger == nullptr)
        return false;
    const ConsoleRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    auto it = registry.flags.find(logger);
    // Looked up with find, since operator[] would register the name asked for.
    return it != registry.flags.end() && it->second;
}

void USysLog::PrintAllLogger()
{
    ConsoleRegistry& registry = Registry();
    // Held while printing, so the lines show one state of the table.
    std::lock_guard<std::mutex> guard(registry.lock);
    for (const auto& [name, show] : registry.flags)
        std::printf("%s:%d\n", name.c_str(), show ? 1 : 0);
}

void USysLog::ResetForTesting()
{
    m_pOutput.reset();
    m_LogHome.reset();
    {
        ConsoleRegistry& registry = Registry();
        std::lock_guard<std::mutex> guard(registry.lock);
        registry.flags.clear();
    }
    m_pCounterOutput->ResetForTesting();
    // The path is built anew, so a change of LOGBRIDGE_DRIVE_D since construction takes effect
    // here.
    m_pCounterOutput->Inital(CounterFilePath().c_str());
}
