#pragma once

#include "URect.h"
#include "URectView.h"

class UDragDropData;
class UDragShadowDragMoveTimer;
class UImage;

// The picture of a dragged object on the touch (second) screen. It takes
// over the pan gesture and follows the finger inside its move region,
// telling the object under its centre that the drag enters, moves over or
// leaves it; at the release it offers the drop to the front-most accepting
// object there, tells the source the outcome and goes away. While the
// finger rests the move is repeated every 250 ms.
//
// It owns its picture and, from SetDragData, the drag data. GUI thread only.
class ZUF_GUI_EXPORT UDragShadow : public URectView
{
public:
    // The period of the repeated move notification, in microseconds.
    static constexpr unsigned kMoveRepeat = 250000;

    // Takes the image. Only shadows on the second screen are supported; any
    // other is reported and stays without a parent.
    UDragShadow(UPoint& position, short width, short height, UImage* image, bool onSecondScreen);
    ~UDragShadow() override;

    void SetDragData(UDragDropData* data);
    void SetMoveRegion(URect region) { m_MoveRegion = region; }
    const URect& GetMoveRegion() const { return m_MoveRegion; }
    UDragDropData* GetDragData() const { return m_pDragData; }
    // The graphic object's form that fills a drag record stays callable.
    using URectView::GetDragData;

    void Paint(UPainter* painter) override;
    void TPGesture(UMessage* msg) override;

protected:
    friend class UDragShadowDragMoveTimer;

    void CaptureGestureRes();
    UGraphObject* GetObjAcceptDrops(bool acceptingOnly);
    UPoint GetShadowCenter();
    void NotifyDragDrops();
    void NotifyDragMove();

private:
    void OnHandleDragMove(UPoint& delta);
    // Drag data with a source: what every notification needs.
    bool HasDragSource() const;

    UImage* m_pImage;                        // owned
    UDragDropData* m_pDragData = nullptr;    // owned
    bool m_bOnSecondScreen;
    UGraphObject* m_pCurrentTarget = nullptr; // not owned
    UDragShadowDragMoveTimer* m_pMoveTimer;  // owned
    URect m_MoveRegion;
};
