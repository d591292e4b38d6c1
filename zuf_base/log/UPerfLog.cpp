#include "UPerfLog.h"

#include "ULogOutput.h"
#include "UStrLogItem.h"
#include "USysLog.h"

namespace
{
constexpr const char* kPerfLogger = "zuvavir.perf";
}

UPerfLog::UPerfLog(const char* name) : m_Name(name ? name : "UPerfLog")
{
    if (ULogOutput* output = USysLog::Instance()->Output())
        output->Info(kPerfLogger, UStrLogItem("%s begin", m_Name.c_str()));
    // Started after the begin line, so writing it is not counted.
    m_Timer.StartT();
}

UPerfLog::~UPerfLog()
{
    const int elapsedMs = static_cast<int>(m_Timer.Now().ToMillisecond());
    if (ULogOutput* output = USysLog::Instance()->Output())
        output->Info(kPerfLogger, UStrLogItem("%s end, time : %d ms", m_Name.c_str(), elapsedMs));
}
