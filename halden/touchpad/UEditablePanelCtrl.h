#pragma once

#include "HaldenExport.h"
#include "UPanelCtrl.h"

class UAbstractEditDataStorageAssistant;
class UPanelCtrlEditAssistantBase;

// A plain panel of the touch-panel layout that is one page by itself and
// can be edited: a long press enters edit mode, its children are switched,
// added and deleted through its edit assistant, and every change is saved
// through its storage assistant at once unless the change must be
// confirmed. The panel owns both assistants.
class HALDEN_EXPORT UEditablePanelCtrl : public UPanelCtrl
{
public:
    enum : int
    {
        MAIL_REMOVE_ADD_PANEL = 0x10020B2,
        MAIL_EXECUTE_ADD = 0x10020CA,
        MAIL_OPEN_ADD_PANEL = 0x10020CF,
        MAIL_DELETE = 0x10020D0,
        MAIL_GENERATE_BLANKS = 0x10020D3,
        MAIL_CLEAR_BLANKS = 0x10020D4,
        REQ_LONG_PRESS = 0x1002099,
        REQ_DRAG_MOVE = 0x10020B4,
        REQ_CAN_BE_EDIT = 0x10020B7,
        REQ_DRAG_DROPPED = 0x10020C8,
        REQ_DROP = 0x10020C9,
        REQ_CREATE_SHADOW = 0x10020CB,
        REQ_IN_EDIT_MODE = 0x10020CC,
        REQ_SET_CAN_BE_EDIT = 0x10020CD,
        REQ_EDITABLE_CONTAINER = 0x10020CE,
        REQ_BLANK_REGION = 0x10020D2,
        REQ_TEMPLATE_NAME = 0x10020D5,
        REQ_CREATE_SUBSTITUTE = 0x10020D6,
    };

    UEditablePanelCtrl(UObject* parent, int id, short x, short y, short width, short height);
    ~UEditablePanelCtrl() override;

    // Deletes the assistant held before and takes this one.
    void SetEditAssistant(UPanelCtrlEditAssistantBase* assistant);
    UPanelCtrlEditAssistantBase* GetEditAssistant() const { return m_pEditAssistant; }
    void SetEditDataStorageAssistant(UAbstractEditDataStorageAssistant* assistant);
    UAbstractEditDataStorageAssistant* GetEditDataStorageAssistant() const { return m_pDataStorageAssistant; }
    void SetNeedToConfirmEditResult(bool need) { m_bNeedToConfirmEditResult = need; }
    bool GetNeedToConfirmEditResult() const { return m_bNeedToConfirmEditResult; }
    bool IsEditChanged() const { return m_bEditChanged; }
    void AddEditablePanelWidgetItem(UWidget* widget);
    // Builds the panel from the storage assistant's stored description.
    void InitPanel();
    // Saves a pending change through the storage assistant.
    void NoticeDataStorage();

    UDropResult DragDrops(UDragDropData* data, const UPoint& point) override;
    void DragMove(UDragDropData* data, const UPoint& point) override;
    void GenerateWidgetInfo(UNewWidgetInfo& info) override;
    UString GetWidgetType() override;
    bool CanEnterEditMode() override;
    void MouseLBLongPress(UMessage* msg) override;
    void OnEnterEditMode() override;
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleChildRequest(UChildMessage* request) override;

private:
    void OnLongPress(UWidget* widget);
    void OnChangeMade();

    UPanelCtrlEditAssistantBase* m_pEditAssistant;
    UAbstractEditDataStorageAssistant* m_pDataStorageAssistant = nullptr;
    bool m_bNeedToConfirmEditResult = false;
    bool m_bEditChanged = false;
};
