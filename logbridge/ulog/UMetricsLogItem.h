#pragma once

#include "ULogItem.h"

// A metrics item: besides its text it names the logger under which the
// system log writes it, and whether it is a counter. Derived items fill the
// text buffer themselves.
class LOGBRIDGE_EXPORT UMetricsLogItem : public ULogItem
{
public:
    UMetricsLogItem();
    UMetricsLogItem(const UMetricsLogItem& other);
    UMetricsLogItem& operator=(const UMetricsLogItem& other);
    ~UMetricsLogItem() override;

    const char* ToString() const override;
    virtual bool IsCounterLogger() const;
    virtual const char* GetLoggerName() const;

protected:
    char m_szBuffer[m_sMaxLogStrBufferSize];
};
