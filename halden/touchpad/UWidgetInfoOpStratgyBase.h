#pragma once

#include "HaldenExport.h"
#include "UWidgetInfoOpData.h"
#include "UWidgetInfoOpSingleData.h"
#include "UWidgetInfoOpTreeData.h"

#include <vector>

// The queries over widget descriptions that a widget-info tool runs.
class HALDEN_EXPORT UWidgetInfoOpStratgyBase
{
public:
    // The tool frees its strategy through this class.
    virtual ~UWidgetInfoOpStratgyBase();

    // Finds a node and its parent in the tree.
    virtual void Execute(UWidgetInfoOpTreeData* data) = 0;
    // The descriptions the predicate keeps.
    virtual std::vector<UNewWidgetInfo> Execute(UWidgetInfoOpSingleData* data) = 0;
    // The first list less those that match any of the second.
    virtual std::vector<UNewWidgetInfo> Execute(UWidgetInfoOpData* data) = 0;
};
