#pragma once

#include "UBorderProperty.h"
#include "UButton.h"
#include "ZufGuiExport.h"

class UBolt;
class UBoltMouseMoveDispatcher;
class USinglePtn;

// One section button of a table header (widget type 61): a button with a
// grip on its far edge that resizes the section, and a sort arrow that a
// top header shows after its column was sorted.
class ZUF_GUI_EXPORT UHeadBtn : public UButton
{
public:
    enum : int
    {
        REQ_GRIP_DRAGGED = 0x100204F,
    };

    UHeadBtn(UObject* parent, int id, int x, int y, int w, int h, UOrientation orientation, int boltSize,
             UBoltMouseMoveDispatcher* dispatcher);
    ~UHeadBtn() override;

    void HandleChildRequest(UChildMessage* request) override;
    int GetType() const override { return 61; }
    void SetWidth(short w) override;
    void SetHeight(short h) override;
    UPoint GetTextPosi(const UString& text) override;
    int UserAreaWidth() override;

    void SetSortEnabled(bool enabled) { mSortEnabled = enabled; }
    bool IsSortEnabled() const { return mSortEnabled; }
    // Shows the arrow of an order (1 up, -1 down); another order is
    // reported and shows nothing.
    bool ShowArrow(int order);
    void HideArrow();
    bool IsArrowShown() const { return mArrowShown; }
    int GetSortedOrder() const { return mSortedOrder; }
    USinglePtn* GetSortPattern() const { return m_pSortPtn; }
    UBolt* GetBolt() const { return m_pBolt; }

private:
    void PlaceArrow();

    USinglePtn* m_pSortPtn = nullptr;
    UBolt* m_pBolt = nullptr;
    bool mSortEnabled = true;
    bool mArrowShown = false;
    int mSortedOrder = 0;
    UOrientation mOrientation;
};
