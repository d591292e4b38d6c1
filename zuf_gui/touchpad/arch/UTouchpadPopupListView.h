#pragma once

#include "Callout_Orientation.h"
#include "UPopupListviewEx.h"
#include "UString.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UTouchPadDynamicCalloutBox;

// The touch panel's pop-up list: framed by a dynamic callout whose arrow
// points at the control that opened it. While the frame exists the list's
// real size and place are the frame's, and every move or resize of the list
// lets the frame follow.
class ZUF_GUI_EXPORT UTouchpadPopupListView : public UPopupListviewEx
{
public:
    static constexpr int MAIL_GESTURE = 0x100103D;

    // An arrow offset of -1 is worked out from the arrow picture as for the
    // drop-down box.
    UTouchpadPopupListView(UGraphObject* parent, int id, int x, int y, int width, int height,
                           UCtrlAbstractFactory* factory, Callout_Orientation orientation, int arrowOffset,
                           const char* arrowImage);
    // The frame goes first.
    ~UTouchpadPopupListView() override;

    UTouchpadPopupListView(const UTouchpadPopupListView&) = delete;
    UTouchpadPopupListView& operator=(const UTouchpadPopupListView&) = delete;

    int GetType() const override { return 93; }
    const char* GetClassName() const override { return "UTouchpadPopupListView"; }
    void Show() override;
    void Hide() override;
    void SetVisible(bool visible) override;
    void ResetParent(UObjectData* newParent) override;
    void SetPosi(short x, short y) override;
    void MoveBy(const UPoint& d) override;
    void SetWidth(short width) override;
    void SetHeight(short height) override;
    int GetRealWidth() override;
    int GetRealHeight() override;
    UPoint GetRealPosi() override;
    // The frame centres on the target and lays itself out around the list.
    void MoveByTarget(UGraphObject* target, UPoint* delta) override;
    // The list's objects, then the frame.
    void AddHandleObject(std::vector<UObject*>& objects) override;
    bool CanReceiveMouseButton(UMessage* msg) override;
    bool CanReceiveMouseMove(short x, short y) override;
    void OnTPGesture(UGestureInfo* info) override;

    UTouchPadDynamicCalloutBox* GetCalloutBox() const { return m_pCalloutBox; }
    int32_t GetArrowOffset() const { return m_nArrowOffset; }
    const UString& GetArrowImageName() const { return m_ArrowImageName; }
    // The frame went before the list.
    void ForgetCalloutBox(const UTouchPadDynamicCalloutBox* box);

private:
    UTouchPadDynamicCalloutBox* m_pCalloutBox = nullptr;
    int32_t m_nArrowOffset;
    UString m_ArrowImageName;
};
