#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

class UBoltMouseMoveDispatcher;
class UMouseResApplicant;

// A column divider of a header. A press holds the mouse until the next
// press and turns mouse moves into width steps for its header; a touch
// drag does the same and shows a long-press line on the view meanwhile.
class ZUF_GUI_EXPORT UBolt : public UWidget
{
public:
    static constexpr int REQ_MOUSE_RESIZE = 0x100104A;
    static constexpr int REQ_RESIZE_STEP = 0x100204F;
    static constexpr int REQ_AUTO_WIDTH = 0x1002075;
    // The priority with which a resize holds the mouse.
    static constexpr int kResizeMousePriority = 4;

    // The size is replaced by the divider size of the skin.
    UBolt(UObject* parent, int id, int x, int y, int width, int height);
    ~UBolt() override;

    // With a dispatcher, only the divider it chooses takes mouse moves.
    bool CanReceiveMouseMove(short x, short y) override;
    void MouseLBDown(UMessage* msg) override;
    void MouseLBDoubleClick(UMessage* msg) override;
    MOUSE_DEAL_RESULT DispatchMouseMsg(UMessage* msg) override;
    void OnResCapturedBy(UObject* by, const UString& resource) override;
    void TPGesture(UMessage* msg) override;
    void MoveBy(const UPoint& offset) override;
    // The skin's divider icon, centred; without it the divider's colour.
    void Paint(UPainter* painter) override;

    void SetDispatcher(UBoltMouseMoveDispatcher* dispatcher) { m_pDispatcher = dispatcher; }
    UBoltMouseMoveDispatcher* GetDispatcher() const { return m_pDispatcher; }
    void SetTouchResizeEnabled(bool enabled) { m_bTouchResize = enabled; }
    bool IsTouchResizeEnabled() const { return m_bTouchResize; }
    bool IsResizing() const { return m_bResizing; }
    UWidget* GetMovingLineWidget() const { return m_pMovingLineWidget; }
    UMouseResApplicant* GetMouseApplicant() const { return m_pMouseApplicant; }

private:
    void StopMouseResize();
    // The divider's parent's parent's parent: the view of the header.
    UWidget* View();
    void PlaceMovingLine();

    UMouseResApplicant* m_pMouseApplicant;
    bool m_bResizing = false;
    UWidget* m_pMovingLineWidget = nullptr;
    UBoltMouseMoveDispatcher* m_pDispatcher = nullptr; // not owned
    bool m_bTouchResize = true;
};
