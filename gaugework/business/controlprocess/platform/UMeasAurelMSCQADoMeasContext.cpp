#include "UMeasAurelMSCQADoMeasContext.h"

#include <utility>

UMeasAurelMSCQADoMeasContext::UMeasAurelMSCQADoMeasContext(UMeasAurelMSCQADoMeasContext&& other) noexcept
    : m_nId(other.m_nId), m_vecPoints(std::move(other.m_vecPoints)), m_fnDone(std::move(other.m_fnDone))
{
    other.m_fnDone = nullptr;
}

UMeasAurelMSCQADoMeasContext& UMeasAurelMSCQADoMeasContext::operator=(UMeasAurelMSCQADoMeasContext&& other) noexcept
{
    if (this != &other)
    {
        m_nId = other.m_nId;
        m_vecPoints = std::move(other.m_vecPoints);
        m_fnDone = std::move(other.m_fnDone);
        other.m_fnDone = nullptr;
    }
    return *this;
}
