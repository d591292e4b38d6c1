#pragma once

#include "ULogItem.h"

// A metrics line: besides its text it names the logger under which
// USysLog::Metrics writes it, and whether it is a counter.
class ZUF_BASE_EXPORT UMetricsLogItem : public ULogItem
{
public:
    UMetricsLogItem();
    UMetricsLogItem(const UMetricsLogItem& other);
    UMetricsLogItem& operator=(const UMetricsLogItem& other);
    UMetricsLogItem(UMetricsLogItem&& other);
    UMetricsLogItem& operator=(UMetricsLogItem&& other);
    ~UMetricsLogItem() override;

    const char* ToString() const override;
    virtual bool IsCounterLogger() const;
    virtual const char* GetLoggerName() const;

protected:
    char m_szBuffer[m_sMaxLogStrBufferSize];
};
