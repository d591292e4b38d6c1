#pragma once

#include "HaldenExport.h"
#include "UTouchPadButton.h"

#include <cstdint>
#include <vector>

class UButton;
class UGroupButtonContainer;

// A button that folds out a column of further buttons beside itself, in a
// container that belongs to the button's parent. Where the column opens
// (left or right, aligned top, centre or bottom) follows the button's
// place in its grid. A new container takes the items of the old one.
class HALDEN_EXPORT UGroupTouchPadButton : public UTouchPadButton
{
public:
    static constexpr int kType = 181;
    static constexpr int kItemWidth = 146;
    static constexpr int kItemHeight = 76;

    // Left-opening: 0 bottom, 1 top, 4 centre; right-opening: 2 bottom,
    // 3 top, 5 centre.
    enum ViewMode : int32_t
    {
        LeftBottom = 0,
        LeftTop = 1,
        RightBottom = 2,
        RightTop = 3,
        LeftCenter = 4,
        RightCenter = 5,
    };

    UGroupTouchPadButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UGroupTouchPadButton() override;

    int GetType() const override { return kType; }
    // A tap folds or unfolds the column.
    void MouseLBUp(UMessage* msg) override;

    // Moves the button into the column, below the items before it.
    void AddItem(UButton* button);
    void SetViewMode(ViewMode mode);
    void InitViewMode(int column, int row, int columns, int rows, bool atEdge);
    bool GetFold() const { return m_bFold; }
    ViewMode GetViewMode() const { return m_eViewMode; }
    UGroupButtonContainer* GetItemContainer() const { return m_pContainer; }
    const std::vector<UButton*>& GetItems() const { return m_Items; }
    int GetMargin() const { return m_nMargin; }

protected:
    void CreateItemContainer();
    void ResizeContainer();

private:
    // The item's place in the column.
    void PlaceItem(UButton* button, int n);

    bool m_bFold = true;
    ViewMode m_eViewMode = RightCenter;
    std::vector<UButton*> m_Items;
    int32_t m_nMargin = 5;
    UGroupButtonContainer* m_pContainer = nullptr;
    bool m_bNeedResize = true;
};
