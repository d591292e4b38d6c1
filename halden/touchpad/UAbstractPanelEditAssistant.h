#pragma once

#include "HaldenExport.h"
#include "UAppGuiAdditionalInfo.h"

#include <vector>

class UAbstractAddPanelAssistant;
struct UChildMessage;
class UDragDropData;
class UNewWidgetInfo;
class UObject;
class UPoint;
class UWidget;

// The layout editor's work on an editable container: edit mode on and off
// for every container taking part, the drag shadow, the switch on a drop,
// adding a function through the add panel and deleting a control. The
// container routes the editor's child messages and requests here. The
// slots keep their order: applications derive from it.
//
// The assistant owns its messenger (a plain child object of the panel
// widget that sends the page turns and holds the function mask) and its
// add-panel assistant, so it is not copied.
class HALDEN_EXPORT UAbstractPanelEditAssistant
{
public:
    enum : int
    {
        PUB_EDIT_MODE = 0x10000EF,
        REQ_SET_CAN_BE_EDIT = 0x10020CD,
        REQ_EDITABLE_CONTAINER = 0x10020CE,
        MAIL_CLEAR_BLANKS = 0x10020D4,
        MAIL_GENERATE_BLANKS = 0x10020D3,
        MAIL_REMOVE_ADD_PANEL = 0x10020B2,
        MAIL_EXECUTE_ADD = 0x10020CA,
        MAIL_OPEN_ADD_PANEL = 0x10020CF,
        MAIL_DELETE = 0x10020D0,
        REQ_DRAG_MOVE = 0x10020B4,
        REQ_DRAG_DROPPED = 0x10020C8,
        REQ_DROP = 0x10020C9,
        REQ_CREATE_SHADOW = 0x10020CB,
    };
    static constexpr const char* kDragType = "Panel.Button.Drag";

    UAbstractPanelEditAssistant() = default;
    UAbstractPanelEditAssistant(const UAbstractPanelEditAssistant&) = delete;
    UAbstractPanelEditAssistant& operator=(const UAbstractPanelEditAssistant&) = delete;
    virtual ~UAbstractPanelEditAssistant();

    // Builds the description in the widget's place; false when the widget
    // is not edited or nothing can be built.
    virtual bool DoAdd(UWidget* widget, UNewWidgetInfo& description);
    // The dragged widget and the drop target exchange places, directly or
    // through the descriptions the switch rules give.
    virtual bool DoSwitch(UWidget* target, UWidget* dragged);
    virtual bool DoDelete(UWidget* widget);
    virtual void DragMove(UDragDropData* data, UPoint& point);
    virtual void CreatDragShadow(UWidget* widget);
    virtual void SetPanelWidget(UWidget* panel);
    virtual void OpenAddPanel(UWidget* receiver);
    virtual void RemoveAddPanel();
    virtual bool ExecuteAddItem();
    // A drop of one edited widget on another: the two switch places. False
    // (nothing changed) unless both ends are widgets in edit mode and the
    // switch is made.
    bool SwitchDropped(UDragDropData* data);
    // The add-panel and delete mails of the edited panel (the pointer a mail
    // carries in its parameter is the widget it is about): true when the
    // mail was one of them; changed is set when the panel's content changed.
    bool HandleEditMail(int message, long long lParam, bool& changed);
    // The drag requests every editable container answers alike, with its
    // assistant (null when it has none): a drag moving over it (the
    // parameter points to the drag data and point), the end of a drag (an
    // ignored one shows its source again), a drop (the result is DROP_COPY
    // when the two widgets switched, DROP_IGNORED otherwise) and the drag
    // shadow. True when the request was one of them; changed is set when the
    // drop changed the panel's content.
    static bool HandleDragRequest(UAbstractPanelEditAssistant* assistant, UChildMessage* request, bool& changed);

protected:
    virtual bool IsEditablePanelWidgetItem(UWidget* widget);
    virtual void NotifyEditModeChange(bool enter);

public:
    void SetEnterEditMode(bool enter);
    bool IsEditting() const { return m_bEditting; }
    void SetCanBeEdit(bool can) { m_bCanBeEdit = can; }
    bool GetCanBeEdit() const { return m_bCanBeEdit; }
    void AddEditablePanelWidgetItem(UWidget* container) { m_vEditablePanelItems.push_back(container); }
    // Takes the assistant and frees the previous one.
    void SetAddPanelAssistant(UAbstractAddPanelAssistant* assistant);
    UAbstractAddPanelAssistant* GetAddPanelAssistant() const { return m_pAddPanelAssistant; }
    void SetAppGuiAdditionalInfo(const UAppGuiAdditionalInfo& facts) { m_AppGuiAdditionalInfo = facts; }
    UAppGuiAdditionalInfo& GetAppGuiAdditionalInfo() { return m_AppGuiAdditionalInfo; }
    UObject* GetMessenger() const { return m_pMessenger; }
    UWidget* GetPanelWidget() const { return m_pPanelWidget; }

protected:
    // A widget built from the description under the parent, editable, in
    // edit mode and shown; null when nothing was built.
    static UWidget* BuildEditable(const UNewWidgetInfo& description, UObject* parent);

    UObject* m_pMessenger = nullptr;
    UWidget* m_pPanelWidget = nullptr;
    std::vector<UWidget*> m_vEditablePanelItems;
    bool m_bCanBeEdit = false;
    UAppGuiAdditionalInfo m_AppGuiAdditionalInfo;
    UAbstractAddPanelAssistant* m_pAddPanelAssistant = nullptr;
    bool m_bEditting = false;
};
