/*
 * Turns output calls into log4cxx lines: each level call asks the item for its text and passes it
 * on with the logger name to one ULogger. Inital and ShutDown go to ULogConfig instead, so they
 * affect log4cxx in the whole process, not just this object.
 */
#include "ULogbridge.h"

#include "ULogConfig.h"
#include "ULogItem.h"
#include "ULogger.h"

ULogbridge::ULogbridge() : m_pLogger(std::make_unique<ULogger>("zuvavir")) {}

// Deleting the logger needs the complete ULogger type, which is included here.
ULogbridge::~ULogbridge() = default;

void ULogbridge::Inital(const char* config)
{
    ULogConfig::Inital(config);
}

void ULogbridge::Trace(const char* logger, const ULogItem& item)
{
    m_pLogger->Trace(logger, item.ToString());
}

void ULogbridge::Debug(const char* logger, const ULogItem& item)
{
    m_pLogger->Debug(logger, item.ToString());
}

void ULogbridge::Info(const char* logger, const ULogItem& item)
{
    m_pLogger->Info(logger, item.ToString());
}

void ULogbridge::Warn(const char* logger, const ULogItem& item)
{
    m_pLogger->Warn(logger, item.ToString());
}

void ULogbridge::Error(const char* logger, const ULogItem& item)
{
    m_pLogger->Error(logger, item.ToString());
}

void ULogbridge::Fatal(const char* logger, const ULogItem& item)
{
    m_pLogger->Fatal(logger, item.ToString());
}

void ULogbridge::ShutDown()
{
    ULogConfig::ShutDown();
}
