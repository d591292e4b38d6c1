#pragma once

#include "HaldenExport.h"
#include "UWidgetInfoOpStratgyBase.h"

#include <memory>
#include <vector>

// Runs queries over widget descriptions through an exchangeable strategy,
// which the tool owns. Copies of a tool share its strategy; the last one
// to go frees it.
class HALDEN_EXPORT UWidgetInfoCommonTool
{
public:
    UWidgetInfoCommonTool();
    UWidgetInfoCommonTool(const UWidgetInfoCommonTool& other);
    UWidgetInfoCommonTool& operator=(const UWidgetInfoCommonTool& other);
    virtual ~UWidgetInfoCommonTool();

    // The tool takes the strategy over; the one it held before goes unless
    // a copy still uses it. Setting the held strategy again changes nothing.
    void SetWidgetInfoStratgy(UWidgetInfoOpStratgyBase* strategy);
    UWidgetInfoOpStratgyBase* GetWidgetInfoStratgy() const { return mStatgy.get(); }

    // Empty without a strategy.
    std::vector<UNewWidgetInfo> ExecuteStratgy(UWidgetInfoOpSingleData* data);
    std::vector<UNewWidgetInfo> ExecuteStratgy(UWidgetInfoOpData* data);
    // Reported without a strategy.
    void ExecuteStratgy(UWidgetInfoOpTreeData* data);

private:
    std::shared_ptr<UWidgetInfoOpStratgyBase> mStatgy;
};
