#pragma once

#include "UMetricsLogItem.h"

#include <cstdint>

// The base library's counter item is inert: it keeps no key and no value,
// so the counter path of USysLog sees the empty key and 0 for every item.
class ZUF_BASE_EXPORT UCounterLogItem : public UMetricsLogItem
{
public:
    explicit UCounterLogItem(const char* key);
    UCounterLogItem(const UCounterLogItem& other);
    UCounterLogItem& operator=(const UCounterLogItem& other);
    UCounterLogItem(UCounterLogItem&& other);
    UCounterLogItem& operator=(UCounterLogItem&& other);
    ~UCounterLogItem() override;

    bool IsCounterLogger() const override;
    const char* GetLoggerName() const override;
    virtual void Incease(int32_t by);
    virtual const char* GetKey() const;
    int32_t GetValue() const;

private:
    intptr_t m_nKey = 0;
    intptr_t m_nValue = 0;
};
