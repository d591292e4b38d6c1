/*
 * Passes each query to the held strategy, with the type of the data choosing the overload.
 */
#include "UWidgetInfoCommonTool.h"

#include "UException.h"

UWidgetInfoCommonTool::UWidgetInfoCommonTool() = default;

UWidgetInfoCommonTool::UWidgetInfoCommonTool(const UWidgetInfoCommonTool& other) = default;

UWidgetInfoCommonTool& UWidgetInfoCommonTool::operator=(const UWidgetInfoCommonTool& other) = default;

UWidgetInfoCommonTool::~UWidgetInfoCommonTool() = default;

void UWidgetInfoCommonTool::SetWidgetInfoStratgy(UWidgetInfoOpStratgyBase* strategy)
{
    // Resetting to the pointer already held would free the strategy and keep a dangling pointer.
    // For the same reason a strategy must not be handed to two tools separately; copy the tool
    // instead.
    if (strategy == mStatgy.get())
        return;
    mStatgy.reset(strategy);
}

std::vector<UNewWidgetInfo> UWidgetInfoCommonTool::ExecuteStratgy(UWidgetInfoOpSingleData* data)
{
    if (!mStatgy)
        return {};
    return mStatgy->Execute(data);
}

std::vector<UNewWidgetInfo> UWidgetInfoCommonTool::ExecuteStratgy(UWidgetInfoOpData* data)
{
    if (!mStatgy)
        return {};
    return mStatgy->Execute(data);
}

void UWidgetInfoCommonTool::ExecuteStratgy(UWidgetInfoOpTreeData* data)
{
    if (!mStatgy)
    {
        // This overload returns nothing, so an empty result cannot show that the strategy is
        // absent.
        UException::Assert("mStatgy", "", __FILE__, __LINE__);
        return;
    }
    mStatgy->Execute(data);
}
