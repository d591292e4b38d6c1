/*
 * Keeps a metrics item's text in a fixed buffer inside the object, so a copy takes the whole
 * buffer and shares nothing with its source.
 */
#include "UMetricsLogItem.h"

#include <cstring>

UMetricsLogItem::UMetricsLogItem()
{
    // Zeroed, so ToString gives an empty text until a derived item fills it.
    std::memset(m_szBuffer, 0, sizeof(m_szBuffer));
}

UMetricsLogItem::UMetricsLogItem(const UMetricsLogItem& other) : ULogItem(other)
{
    std::memcpy(m_szBuffer, other.m_szBuffer, sizeof(m_szBuffer));
}

UMetricsLogItem& UMetricsLogItem::operator=(const UMetricsLogItem& other)
{
    if (this != &other)
        std::memcpy(m_szBuffer, other.m_szBuffer, sizeof(m_szBuffer));
    return *this;
}

UMetricsLogItem::~UMetricsLogItem() = default;

const char* UMetricsLogItem::ToString() const
{
    return m_szBuffer;
}

bool UMetricsLogItem::IsCounterLogger() const
{
    return false;
}

const char* UMetricsLogItem::GetLoggerName() const
{
    return "zuvavir.metrics";
}
