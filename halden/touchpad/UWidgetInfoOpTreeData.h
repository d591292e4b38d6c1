#pragma once

#include "UNewWidgetInfo.h"

#include <functional>

// A description tree to search, the predicate (called with the node twice)
// and the node found with its parent. Nothing is owned.
struct UWidgetInfoOpTreeData
{
    UNewWidgetInfo* m_pRoot = nullptr;
    std::function<bool(UNewWidgetInfo*, UNewWidgetInfo*)> mFunc;
    UNewWidgetInfo* m_pFound = nullptr;
    UNewWidgetInfo* m_pFoundParent = nullptr;
};
