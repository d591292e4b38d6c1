/*
 * Passes set-up and shutdown on to log4cxx and keeps one log home text for the process. A mutex
 * guards that text only; the log4cxx calls do not take it.
 */
#include "ULogConfig.h"

#include <log4cxx/file.h>
#include <log4cxx/logmanager.h>
#include <log4cxx/propertyconfigurator.h>

#include <mutex>

namespace
{
struct LogHomeText
{
    std::mutex lock;
    std::string text = "D:\\Zuvavir\\Log";
};

// Never destroyed, so code that runs during process exit can still ask.
LogHomeText& Home()
{
    // Made on the first call, once even if several threads arrive together.
    static auto* home = new LogHomeText;
    return *home;
}
} // namespace

void ULogConfig::SetLogHome(const char* path)
{
    LogHomeText& home = Home();
    std::lock_guard<std::mutex> guard(home.lock);
    home.text = path ? path : "";
}

std::string ULogConfig::LogHome()
{
    LogHomeText& home = Home();
    std::lock_guard<std::mutex> guard(home.lock);
    // Copied while the lock is held, so a later SetLogHome cannot change the caller's text.
    return home.text;
}

void ULogConfig::Inital(const char* configFile)
{
    if (configFile == nullptr)
        return;
    log4cxx::PropertyConfigurator::configure(log4cxx::File(configFile));
}

void ULogConfig::ShutDown()
{
    log4cxx::LogManager::shutdown();
}
