#pragma once

#include "UGLWidget.h"
#include "ZufGuiExport.h"

struct UGestureInfo;
class UPainter;
class USynMainScreenUnitForMove;

// A surface-backed widget that shows a live copy of a main-screen rectangle
// (the touch panel's shadow mirror). It refreshes between SetWorkState(true)
// and SetWorkState(false) and pauses while a dialog is open (0x1000052 to
// 0x1000053). Made, it becomes the shadow action manager's mirror widget;
// destroyed, it leaves the manager without one only when it is still that
// widget (a later one keeps its place).
class ZUF_GUI_EXPORT UGLWidgetForSynMainScreen : public UGLWidget
{
public:
    static constexpr int REQ_MOUSE_MSG = 0x10020A4;

    UGLWidgetForSynMainScreen(UObject* parent, int id, short x, short y, short width, short height);
    ~UGLWidgetForSynMainScreen() override;
    UGLWidgetForSynMainScreen(const UGLWidgetForSynMainScreen&) = delete;
    UGLWidgetForSynMainScreen& operator=(const UGLWidgetForSynMainScreen&) = delete;

    GLWidgetElementType GetGLWidgetType() const override { return GLWidget_SynMainScreen; }
    void HandleSyncMessage(UMessage* msg) override;
    void HideGLWidgetSurface() override;
    void Paint(UPainter* painter) override;
    // While visible and allowed, mouse messages go to the parent as
    // request 0x10020A4 (wParam: whether as owner; lParam: the message).
    MOUSE_DEAL_RESULT ProcessMouseMsg(UMessage* msg, bool asOwner) override;
    // The copied rectangle of the main screen; a new one makes a new unit at
    // the next paint.
    virtual void SetSynRect(const URect& rect);

    // The rectangle and the refresh period (milliseconds) together.
    void InitData(const URect& rect, int synTime);
    const URect& GetSynRect() const { return m_SynRect; }
    void SetWorkState(bool on);
    void SetCanBeProcessMouseMsg(bool can) { m_bCanProcessMouseMsg = can; }
    // A point of this widget on the main screen: unchanged when the widget
    // is on the main screen itself or the point lies outside it.
    UPoint ConverToScreen(const UPoint& point);
    // The four points of a gesture record converted in place.
    void ConverGestureToScreen(UGestureInfo& info);
    USynMainScreenUnitForMove* GetSurfaceUnit() const { return m_pSurfaceUnit; }

protected:
    bool InitSurface();
    void SetZoomed(bool zoomed) { m_bZoomed = zoomed; }

private:
    void SetSynTime(int ms);

    URect m_SynRect;
    USynMainScreenUnitForMove* m_pSurfaceUnit = nullptr;
    bool m_bZoomed = false;
    int m_nSynTime = 33;
    bool m_bNeedInit = true;
    bool m_bCanProcessMouseMsg = false;
};
