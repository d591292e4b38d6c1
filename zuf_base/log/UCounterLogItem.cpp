#include "UCounterLogItem.h"

UCounterLogItem::UCounterLogItem(const char*) {}

UCounterLogItem::UCounterLogItem(const UCounterLogItem& other)
    : UMetricsLogItem(other), m_nKey(other.m_nKey), m_nValue(other.m_nValue)
{
}

UCounterLogItem& UCounterLogItem::operator=(const UCounterLogItem& other)
{
    UMetricsLogItem::operator=(other);
    m_nKey = other.m_nKey;
    m_nValue = other.m_nValue;
    return *this;
}

UCounterLogItem::UCounterLogItem(UCounterLogItem&& other) : UCounterLogItem(static_cast<const UCounterLogItem&>(other)) {}

UCounterLogItem& UCounterLogItem::operator=(UCounterLogItem&& other)
{
    return *this = static_cast<const UCounterLogItem&>(other);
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

void UCounterLogItem::Incease(int32_t) {}

const char* UCounterLogItem::GetKey() const
{
    return "";
}

int32_t UCounterLogItem::GetValue() const
{
    return 0;
}
