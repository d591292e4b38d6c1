#pragma once

#include "UNewWidgetInfo.h"

#include <functional>
#include <vector>

// A list of widget descriptions and the predicate that filters it.
struct UWidgetInfoOpSingleData
{
    std::vector<UNewWidgetInfo> m_vWidgetInfo;
    std::function<bool(UNewWidgetInfo*)> mFunc;
};
