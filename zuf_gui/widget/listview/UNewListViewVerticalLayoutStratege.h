#pragma once

#include "UNewListViewLayoutStrategy.h"
#include "ZufGuiExport.h"

// The layout of a new list view that fills rows left to right, stacks
// them downwards and scrolls vertically.
class ZUF_GUI_EXPORT UNewListViewVerticalLayoutStratege : public UNewListViewLayoutStrategy
{
public:
    explicit UNewListViewVerticalLayoutStratege(UNewListView* view) : UNewListViewLayoutStrategy(view) {}
    ~UNewListViewVerticalLayoutStratege() override;

    int GetLayoutType() const override { return 1; }
    void ResetOffsetY() override;
    void ResetOffsetX() override;
    using UNewListViewLayoutStrategy::GetFirstVisibleRowIndex;
    int GetFirstVisibleRowIndex(short& remainder) override;
    int GetContentSizeX() override;
    int GetContentSizeY() override;
    bool OnUpPressed(unsigned long keyState) override;
    bool OnDownPressed(unsigned long keyState) override;
    bool OnLeftPressed(unsigned long keyState) override;
    bool OnRightPressed(unsigned long keyState) override;

private:
    static constexpr bool kVertical = true;
};
