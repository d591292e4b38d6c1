#pragma once

#include "UNewListViewLayoutStrategy.h"
#include "ZufGuiExport.h"

// The layout of a new list view that fills columns top to bottom, stacks them to the right and scrolls horizontally.
class ZUF_GUI_EXPORT UNewListViewHorizonLayoutStratege : public UNewListViewLayoutStrategy
{
public:
    explicit UNewListViewHorizonLayoutStratege(UNewListView* view) : UNewListViewLayoutStrategy(view) {}
    ~UNewListViewHorizonLayoutStratege() override;

    int GetLayoutType() const override { return 0; }
    void ResetOffsetY() override;
    void ResetOffsetX() override;
    int GetFirstVisibleRowIndex(short& remainder, int position) override;
    int GetFirstVisibleRowIndex(short& remainder) override;
    int GetContentSizeX() override;
    int GetContentSizeY() override;
    URect RectToViewForIndex(const UModelIndex& index) override { return RectAlong(kVertical, index); }
    int PositionToVisibleRowIndex(const UPoint* point) override { return HitAlong(kVertical, point); }
    int GetScrollingTo() override { return ScrollingToAlong(kVertical); }
    void ScrollToItem(int item) override { ScrollToItemAlong(kVertical, item); }
    bool PageDown() override { return PageDownAlong(kVertical); }
    bool PageUp() override { return PageUpAlong(kVertical); }
    bool ContinuablePageDown() override { return ContinuablePageDownAlong(kVertical); }
    bool ContinuablePageUp() override { return ContinuablePageUpAlong(kVertical); }
    void CommandModelToPrepareData() override { PrepareAlong(kVertical); }
    bool OnUpPressed(unsigned long keyState) override;
    bool OnDownPressed(unsigned long keyState) override;
    bool OnLeftPressed(unsigned long keyState) override;
    bool OnRightPressed(unsigned long keyState) override;
    void SetItemVisible(int item) override { SetItemVisibleAlong(kVertical, item); }
    int GetVisibleCount(bool wholeOnly) override { return VisibleCountAlong(kVertical, wholeOnly); }
    bool MakeSureToFullView() override { return MakeSureToFullViewAlong(kVertical); }
    void OnMovePagesBegin() override { MovePagesBeginAlong(kVertical); }

private:
    static constexpr bool kVertical = false;
};
