#pragma once

#include "GaugeworkExport.h"
#include "UMeasTouchPadAssistantInterface.h"
#include "UWidget.h"

#include <array>
#include <cstdint>
#include <vector>

class UMovePosiAnimationSystem;
class UTouchMeasItemBase;
class UTouchMeasItemPackageSpec;
class UTouchPadEditListPages;
class UTouchPadMeasViewTimer;
class UTouchStudyItem;
class UTouchpadDataModal;

// The buttons of a measurement page as a cascade of levels: the first level
// holds the package study's buttons, and the study current at a level opens
// the next level below it. Each level is an editable list of pages. The view
// follows the measurement (function states, routes of studies), scrolls by
// whole levels inside its box with an animation and scrolls by itself while
// a button is dragged to its upper or lower edge. Main task only.
class GAUGEWORK_EXPORT UTouchPadMeasView : public UWidget, public UMeasTouchPadAssistantInterface
{
public:
    enum : int
    {
        MSG_FUNC_STATE = 0x100000D,
        MSG_ITEM_ADDED = 5510,
        MSG_ITEM_DELETED = 5511,
        MSG_ITEM_MOVED = 5512,
        MSG_TAB_PRESSED = 26610,
        MSG_JUMP = 5454,
        MAIL_SELECT_ITEM = 0x100340B,
        MAIL_RESIZED = 0x1003415,
        REQ_DRAG_MOVE = 0x10020B4,
        REQ_DRAG_LEAVE = 0x10020B5,
        REQ_SET_CAN_BE_EDIT = 0x10020CD,
    };
    static constexpr unsigned kAutoScrollPeriod = 1000000;
    static constexpr int kSeparatorWidth = 998;

    UTouchPadMeasView(UObject* parent, int width, int height, bool narrow, bool compact);
    ~UTouchPadMeasView() override;

    void HandleSyncMessage(UMessage* msg) override;
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleChildRequest(UChildMessage* request) override;

    bool IsEditablePanelWidgetItem(UWidget* widget) override;
    void SetEditing(bool editing) override { m_bEditing = editing; }

    void Populate(UTouchMeasItemPackageSpec* spec);
    void AddLevel(UTouchStudyItem* spec);
    void PopLevel();
    using UWidget::Relayout;
    // 0 after adding, 1 after removing, 2 after a route change.
    void Relayout(int kind);
    void FillLevel(UTouchPadEditListPages* list, UTouchStudyItem* spec);
    void SelectInLevel(int level, bool select);
    UTouchMeasItemBase* FindRouteTarget(int32_t id, const std::vector<int32_t>& route, int& outLevel);
    bool SelectItem(int32_t id, const std::vector<int32_t>& route, bool fromEdit);
    // The route is innermost first.
    void ShowRoute(const std::vector<int32_t>& route, bool select);
    // d: the vertical drag distance, positive when the finger moved up; 0
    // for a mostly horizontal drag.
    void SnapLevels(int d);
    // The auto-scroll timer's expiry.
    void OnAutoScrollTimer();
    void FinishAnimation();

    void SetLevelHeight(int height) { m_nLevelHeight = height; }
    int GetLevelHeight() const { return m_nLevelHeight; }
    int GetLevelCount() const { return static_cast<int>(m_vLevels.size()); }
    UTouchPadEditListPages* GetLevel(int index) const;
    UTouchStudyItem* GetLevelSpec(int index) const;
    int GetRows() const { return m_nRows; }
    int GetColumns() const { return m_nColumns; }
    const std::array<int32_t, 8>& GetLayoutParams() const { return m_LayoutParams; }
    int GetAutoScrollDirection() const { return m_nAutoScrollDirection; }
    UTouchPadMeasViewTimer* GetTimer() const { return m_pTimer; }
    UMovePosiAnimationSystem* GetAnimationSystem() const { return m_pAnimationSystem; }
    // The page editor's data of the latest level; a child of the view.
    void SetEditData(UTouchpadDataModal* data) { m_pEditData = data; }
    UTouchpadDataModal* GetEditData() const { return m_pEditData; }
    bool IsEditingPages() const { return m_bEditing; }

private:
    int BoxY() const;
    int CurrentY() const;
    URect BoxRect() const;
    void AnimateTo(int targetY);
    void OnDragMove(UChildMessage* request);

    int32_t m_nLevelHeight = 0;
    int32_t m_nAutoScrollDirection = 0;
    UTouchPadMeasViewTimer* m_pTimer = nullptr;
    std::vector<UTouchPadEditListPages*> m_vLevels;
    std::vector<UTouchStudyItem*> m_vDataSpecs;
    UMovePosiAnimationSystem* m_pAnimationSystem = nullptr;
    int32_t m_nRows;
    int32_t m_nColumns;
    bool m_bCompact;
    std::array<int32_t, 8> m_LayoutParams{};
    UTouchpadDataModal* m_pEditData = nullptr;
    bool m_bEditing = false;
    // Levels dropped since the current route change began.
    int m_nDropped = 0;
};
