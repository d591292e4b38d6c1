#pragma once

#include "UMetricsLogItem.h"

#include <cstdint>

// A counter item: a key and an amount that the system log adds to the
// stored count of that key. The key text is not copied: the caller keeps it
// alive as long as the item.
class LOGBRIDGE_EXPORT UCounterLogItem : public UMetricsLogItem
{
public:
    explicit UCounterLogItem(const char* key);
    UCounterLogItem(const UCounterLogItem& other);
    UCounterLogItem& operator=(const UCounterLogItem& other);
    ~UCounterLogItem() override;

    bool IsCounterLogger() const override;
    const char* GetLoggerName() const override;
    // Replaces the amount (the stored count grows where the item is consumed).
    virtual void Incease(int32_t amount);
    virtual const char* GetKey() const;
    int32_t GetValue() const;

private:
    const char* m_pKey;
    int32_t m_nValue = 0;
};
