/*
 * Holds a borrowed key pointer and an amount that starts at 0; a caller sets the amount and then
 * hands the item over to be counted. Copies share the key pointer, so the text must outlive them
 * too.
 */
#include "UCounterLogItem.h"

UCounterLogItem::UCounterLogItem(const char* key) : m_pKey(key) {}

UCounterLogItem::UCounterLogItem(const UCounterLogItem& other)
    : UMetricsLogItem(other), m_pKey(other.m_pKey), m_nValue(other.m_nValue)
{
}

UCounterLogItem& UCounterLogItem::operator=(const UCounterLogItem& other)
{
    UMetricsLogItem::operator=(other);
    m_pKey = other.m_pKey;
    m_nValue = other.m_nValue;
    return *this;
}

UCounterLogItem::~UCounterLogItem() = default;

bool UCounterLogItem::IsCounterLogger() const
{
    return true;
}

const char* UCounterLogItem::GetLoggerName() const
{
    return "zuvavir.metrics";
}

void UCounterLogItem::Incease(int32_t amount)
{
    // Incease(4) followed by Incease(6) leaves 6, not 10.
    m_nValue = amount;
}

const char* UCounterLogItem::GetKey() const
{
    return m_pKey;
}

int32_t UCounterLogItem::GetValue() const
{
    return m_nValue;
}
