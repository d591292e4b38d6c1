#pragma once

#include "UNewListViewLayoutStrategy.h"
#include "ZufGuiExport.h"

// The layout of a new list view that fills columns top to bottom,
// stacks them to the right and scrolls horizontally.
class ZUF_GUI_EXPORT UNewListViewHorizonLayoutStratege : public UNewListViewLayoutStrategy
{
public:
    explicit UNewListViewHorizonLayoutStratege(UNewListView* view) : UNewListViewLayoutStrategy(view) {}
    ~UNewListViewHorizonLayoutStratege() override;

    int GetLayoutType() const override { return 0; }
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
    static constexpr bool kVertical = false;
};
