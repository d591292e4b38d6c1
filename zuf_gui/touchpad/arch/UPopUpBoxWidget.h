#pragma once

#include "Callout_Orientation.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UAbstractAnimationWidgetItem;
class UCalloutBox;
class ULeftMoveInOrOutAnimationSystem;

// A touch-panel box that slides in and out (through its animation item,
// optionally with its left move-in-or-out animation system) and tells its
// logical parent, or its tree parent, each time it appears or goes
// (child mail 0x100219B). It may stand on a callout frame as background.
class ZUF_GUI_EXPORT UPopUpBoxWidget : public UWidget
{
public:
    static constexpr int MAIL_STATE_CHANGED = 0x100219B;

    UPopUpBoxWidget(UObject* parent, int id, short x, short y, short width, short height);
    ~UPopUpBoxWidget() override;

    UPopUpBoxWidget(const UPopUpBoxWidget&) = delete;
    UPopUpBoxWidget& operator=(const UPopUpBoxWidget&) = delete;

    const char* GetClassName() const override { return "UPopUpBoxWidget"; }
    // The logical parent when set, else the object of the parent id (none
    // for id 0).
    UObject* GetLogicalparent() override;
    // The show and hide animations start: the box turns visible-capable (or
    // not), shows or hides (through the animation system when it is used)
    // and tells its parent.
    void OnAnimShow() override;
    void OnAnimHide() override;
    virtual void HideOrShowWidget();

    void ShowWidget();
    void HideWidget();
    bool InquiryIsCanBeVisible() const { return m_bCanBeVisible; }
    void NoticeParentStateChange();
    // Replaces the background frame.
    void SetBkWidget(short x, short y, short width, short height, Callout_Orientation orientation,
                     int arrowPosition);

    void SetParentID(int32_t id) { m_nParentId = id; }
    int32_t GetParentID() const { return m_nParentId; }
    void SetLogicalparent(UObject* parent) { m_pLogicalParent = parent; }
    void SetStartMargin(int32_t margin) { m_nStartMargin = margin; }
    int32_t GetStartMargin() const { return m_nStartMargin; }
    void SetStartAnimationSystem(bool use) { m_bUseAnimationSystem = use; }
    bool GetStartAnimationSystem() const { return m_bUseAnimationSystem; }
    void SetMargin(int32_t first, int32_t second)
    {
        m_nFirstMargin = first;
        m_nSecondMargin = second;
    }
    int32_t GetFirstMargin() const { return m_nFirstMargin; }
    int32_t GetSecondMargin() const { return m_nSecondMargin; }
    UCalloutBox* GetBkWidget() const { return m_pBkWidget; }
    ULeftMoveInOrOutAnimationSystem* GetAnimationSystem() const { return m_pAnimationSystem; }
    UAbstractAnimationWidgetItem* GetAnimationItem() const { return m_pAnimationItem; }

private:
    int32_t m_nParentId = 0;
    UObject* m_pLogicalParent = nullptr;
    int32_t m_nStartMargin = 20;
    bool m_bCanBeVisible = false;
    bool m_bUseAnimationSystem = false;
    int32_t m_nFirstMargin = 4;
    int32_t m_nSecondMargin = 2;
    UCalloutBox* m_pBkWidget = nullptr;
    ULeftMoveInOrOutAnimationSystem* m_pAnimationSystem = nullptr;
    UAbstractAnimationWidgetItem* m_pAnimationItem = nullptr;
};
