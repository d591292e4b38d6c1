#pragma once

#include "HaldenExport.h"
#include "UAbstractsWidgetAdapter.h"
#include "UPageAndTabItem.h"
#include "UPageLayout.h"

#include <vector>

class UGraphObject;
class UWidget;

// What the pages manager drives the touch panel's tab widget through.
class HALDEN_EXPORT UAbstractTouchPadPagesWidgetAdapter : public UAbstractsWidgetAdapter
{
public:
    ~UAbstractTouchPadPagesWidgetAdapter() override;
    // The tab widget is being destroyed by its owner: forget it, unfreed.
    void NotifyFreeWidget() override = 0;
    virtual void SetWidget(UWidget* widget) = 0;
    virtual void SetWidgetStyle(UMultiTabDisplayStyle style) = 0;
    virtual void ApplyUseWidget(UGraphObject* parent) = 0;
    virtual void ApplyNoUseWidget() = 0;
    // Takes every page and tab out without freeing them.
    virtual void RecoverAllPage() = 0;
    // Fills the empty tab widget with the items and activates one of them.
    virtual void FastGenerate(std::vector<UPageAndTabItem>& items, UPageAndTabItem& active) = 0;
    // Places the new item before (before set) or after its neighbour.
    virtual void RequestPagesChangeOnAdd(const UPageAndTabItem& item, const UPageAndTabItem& neighbour,
                                         bool before) = 0;
    virtual void RequestPagesChangeOnRemove(const UPageAndTabItem& item) = 0;
    virtual void RequestActivePageChange(const UPageAndTabItem& item) = 0;
    // No tab widget is held.
    virtual bool IsHaveFreeWidget() = 0;
};
