/*
 * Passes each log line on to one replaceable output and sends counter metrics to a separate
 * counter output instead. The single instance owns both objects and deletes them when it is
 * destroyed. Inital and ShutDown reach only the log output, and a null log output turns the
 * forwarding methods into no-ops.
 */
#include "USysLog.h"

#include "UCounterOutputImp.h"
#include "ULogOutput.h"
#include "UMetricsLogItem.h"
#include "UCounterLogItem.h"
#include "USpdLogOutput.h"

USysLog* USysLog::Instance()
{
    static USysLog instance;
    return &instance;
}

// The default output holds no loggers until its Inital, so everything
// written before that is dropped.
USysLog::USysLog() : m_pOutput(new USpdLogOutput), m_pCounterOutput(new UCounterOutputImp) {}

USysLog::~USysLog()
{
    delete m_pOutput;
    delete m_pCounterOutput;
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
    // Counters do not depend on m_pOutput, so they go on being counted after SetOutput(nullptr).
    // Other metrics are written as Info lines under the logger name the item gives.
    if (item.IsCounterLogger())
    {
        if (m_pCounterOutput)
        {
            // Only a counter item has a key and a value; another item that
            // calls itself a counter counts nothing under the empty key.
            const auto* counter = dynamic_cast<const UCounterLogItem*>(&item);
            m_pCounterOutput->Update(counter ? counter->GetKey() : "",
                                     counter ? static_cast<uint32_t>(counter->GetValue()) : 0u);
            // Saving follows each update, so the save already includes the count just made.
            m_pCounterOutput->SaveToFile();
        }
        return;
    }
    if (m_pOutput)
        m_pOutput->Info(item.GetLoggerName(), item);
}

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
    // Setting the current output again must change nothing; otherwise the delete below would
    // destroy the object that is then stored.
    if (output == m_pOutput)
        return;
    delete m_pOutput;
    // The new output is stored as it is: Inital is not called on it here, nor ShutDown on the old
    // one before its deletion.
    m_pOutput = output;
}

void USysLog::SetLogHome(const char* folder)
{
    m_LogHome = folder ? folder : "";
}

const char* USysLog::LogHome() const
{
    // The pointer refers to the stored string and is valid only until the next SetLogHome; before
    // the first one it is an empty text.
    return m_LogHome.c_str();
}

// The console calls have no effect, and NeedShowConsole answers false whatever was set.
void USysLog::InitLoggerForConsole(const char*, bool) {}
void USysLog::SetNeedShowConsole(const char*, bool) {}
void USysLog::PrintAllLogger() {}

bool USysLog::NeedShowConsole(const char*) const
{
    return false;
}
