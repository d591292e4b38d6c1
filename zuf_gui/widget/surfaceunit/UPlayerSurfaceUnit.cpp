#include "UPlayerSurfaceUnit.h"

#include <mutex>

void UPlayerSurfaceUnit::FillColor(unsigned colour)
{
    std::lock_guard<ULock> guard(m_Lock);
    FillSurface(colour, nullptr);
}

void UPlayerSurfaceUnit::SetVisibleRect(const URect& rect)
{
    std::lock_guard<ULock> guard(m_Lock);
    m_VisibleRect = rect;
}

void UPlayerSurfaceUnit::ShowAt(const URect& r)
{
    std::lock_guard<ULock> guard(m_Lock);
    ShowInside(r, m_VisibleRect);
}
