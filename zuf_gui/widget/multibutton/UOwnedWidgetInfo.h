#pragma once

#include "UWidgetInfo.h"

// A widget description owned by a multi-button spec: copies are deep
// (through the description's own Clone), so the specs copy by value.
class UOwnedWidgetInfo
{
public:
    UOwnedWidgetInfo() = default;
    UOwnedWidgetInfo(const UOwnedWidgetInfo& other) : m_pInfo(CloneOf(other.m_pInfo)) {}
    UOwnedWidgetInfo& operator=(const UOwnedWidgetInfo& other)
    {
        Set(other.m_pInfo);
        return *this;
    }
    ~UOwnedWidgetInfo() { delete m_pInfo; }

    UWidgetInfo* Get() const { return m_pInfo; }
    // Frees the held description and keeps a clone of the given one; the
    // one already held stays as it is.
    void Set(const UWidgetInfo* info)
    {
        if (info == m_pInfo)
            return;
        UWidgetInfo* copy = CloneOf(info);
        delete m_pInfo;
        m_pInfo = copy;
    }

private:
    static UWidgetInfo* CloneOf(const UWidgetInfo* info) { return info != nullptr ? info->Clone() : nullptr; }

    UWidgetInfo* m_pInfo = nullptr;
};
