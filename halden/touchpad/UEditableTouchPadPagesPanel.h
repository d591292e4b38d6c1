#pragma once

#include "HaldenExport.h"
#include "UTouchPadPagesPanel.h"

#include <vector>

class UAbstractEditDataStorageAssistant;
class UPagesPanelEditAssistantBase;

// A pages panel of the touch-panel layout that can be edited: its pages are
// editable pages, a long press on a control enters edit mode, a drag
// resting at an edge turns pages, and the changes are saved through its
// storage assistant, by default only when the user confirms them. The
// panel owns both assistants and leaves edit mode when the pages are
// rebuilt (0x10000F0).
class HALDEN_EXPORT UEditableTouchPadPagesPanel : public UTouchPadPagesPanel
{
public:
    enum : int
    {
        PUB_PAGES_REBUILD = 0x10000F0,
        MAIL_REMOVE_ADD_PANEL = 0x10020B2,
        MAIL_EXECUTE_ADD = 0x10020CA,
        MAIL_OPEN_ADD_PANEL = 0x10020CF,
        MAIL_DELETE = 0x10020D0,
        REQ_LONG_PRESS = 0x1002099,
        REQ_DRAG_MOVE = 0x10020B4,
        REQ_CAN_BE_EDIT = 0x10020B7,
        REQ_DRAG_DROPPED = 0x10020C8,
        REQ_DROP = 0x10020C9,
        REQ_CREATE_SHADOW = 0x10020CB,
        REQ_SET_CAN_BE_EDIT = 0x10020CD,
        REQ_EDITABLE_CONTAINER = 0x10020CE,
        REQ_TEMPLATE_NAME = 0x10020D5,
        REQ_NEXT_PAGE = 0x10010E7,
        REQ_PREVIOUS_PAGE = 0x10010E8,
    };

    UEditableTouchPadPagesPanel(UObject* parent, int id, short x, short y, short width, short height);
    ~UEditableTouchPadPagesPanel() override;

    // Deletes the assistant held before and takes this one.
    void SetEditAssistant(UPagesPanelEditAssistantBase* assistant);
    UPagesPanelEditAssistantBase* GetEditAssistant() const { return m_pEditAssistant; }
    void SetEditDataStorageAssistant(UAbstractEditDataStorageAssistant* assistant);
    UAbstractEditDataStorageAssistant* GetEditDataStorageAssistant() const { return m_pDataStorageAssistant; }
    void SetNeedToConfirmEditResult(bool need) { m_bNeedToConfirmEditResult = need; }
    bool GetNeedToConfirmEditResult() const { return m_bNeedToConfirmEditResult; }
    bool IsEditChanged() const { return m_bEditChanged; }
    void SetCanBeEdit(bool can);
    void AddEditablePanelWidgetItem(UWidget* widget);
    // Builds the panel from the storage assistant's stored description.
    void InitPanel();
    // Saves a pending change through the storage assistant.
    void NoticeDataStorage();
    // The children built from the description that are not pages.
    const std::vector<UGraphObject*>& GetOtherWidgets() const { return m_vOtherWidgets; }

    UDropResult DragDrops(UDragDropData* data, const UPoint& point) override;
    void DragMove(UDragDropData* data, const UPoint& point) override;
    void GenerateWidgetInfo(UNewWidgetInfo& info) override;
    bool ApplyWidgetInfo(const UNewWidgetInfo& widget_info, UWidgetInfoPreprocessToolBase* tool) override;
    UString GetWidgetType() override;
    void HandleSyncMessage(UMessage* msg) override;
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleChildRequest(UChildMessage* request) override;

    // --- operations the kinds override, in this order ----------------------------
    // Adds the page; changed tells whether this counts as an edit.
    virtual void AddBlankPage(UGraphObject* page, bool changed);
    virtual void OnReqMsgMouseLBLongPress(UChildMessage* request);
    virtual void RebuildPanel();
    virtual void OnReqSetCanBeEdit(UChildMessage* request);

protected:
    // A change was made: noted, and saved at once unless it waits for a
    // confirmation.
    void OnChangeMade();
    bool IsLongPressForEditing(UWidget* widget) const;
    // Deletes the children beside the pages that still stand on the panel.
    void DeleteOtherWidgets();

    UPagesPanelEditAssistantBase* m_pEditAssistant;
    UAbstractEditDataStorageAssistant* m_pDataStorageAssistant = nullptr;
    bool m_bNeedToConfirmEditResult = true;
    bool m_bEditChanged = false;
    std::vector<UGraphObject*> m_vOtherWidgets;

private:
    bool IsOwnChild(UGraphObject* object) const;
};
