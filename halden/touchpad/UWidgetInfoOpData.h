#pragma once

#include "UNewWidgetInfo.h"

#include <functional>
#include <vector>

// Two lists of widget descriptions and the predicate that says when a
// description of the first matches one of the second.
struct UWidgetInfoOpData
{
    std::vector<UNewWidgetInfo> m_vWidgetInfo;
    std::vector<UNewWidgetInfo> m_vOtherWidgetInfo;
    std::function<bool(UNewWidgetInfo*, UNewWidgetInfo*)> mFunc;
};
