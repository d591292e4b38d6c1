/*
 * Turns long presses, drags and mails from child widgets into edits of one panel, and stores the
 * result. Mails and drag requests go first to the edit assistant, which reports through a changed
 * flag whether the layout was altered; OnChangeMade then marks the panel and, unless confirmation
 * is wanted, saves it through the storage assistant. InitPanel goes the other way and builds the
 * children from the stored description, so the storage assistant must be set before it. The edit
 * assistant may be replaced or null, and the mail and request handlers test for that first.
 */
#include "UEditablePanelCtrl.h"

#include "RudevUrudev.h"
#include "UAbstractEditDataStorageAssistant.h"
#include "HaldenMessagePointer.h"
#include "UChildMessage.h"
#include "UDragDropData.h"
#include "UException.h"
#include "UNewWidgetInfo.h"
#include "UPanelCtrlEditAssistantBase.h"
#include "URegion.h"
#include "UTouchPadPageEditAssistant.h"
#include "UWidgetBuildAndEditToolkit.h"
#include "UWidgetBuildTool.h"
#include "UWidgetInfoConstants.h"
#include "UWidgetInfoTool.h"

#include <cstdint>

using haldenmessage::FromParam;
using haldenmessage::ToParam;

// The add and delete mails reach the edit assistant with the codes it knows.
static_assert(static_cast<int>(UEditablePanelCtrl::MAIL_REMOVE_ADD_PANEL) ==
              UAbstractPanelEditAssistant::MAIL_REMOVE_ADD_PANEL);
static_assert(static_cast<int>(UEditablePanelCtrl::MAIL_EXECUTE_ADD) == UAbstractPanelEditAssistant::MAIL_EXECUTE_ADD);
static_assert(static_cast<int>(UEditablePanelCtrl::MAIL_OPEN_ADD_PANEL) ==
              UAbstractPanelEditAssistant::MAIL_OPEN_ADD_PANEL);
static_assert(static_cast<int>(UEditablePanelCtrl::MAIL_DELETE) == UAbstractPanelEditAssistant::MAIL_DELETE);
// So do the drag requests.
static_assert(static_cast<int>(UEditablePanelCtrl::REQ_DRAG_MOVE) == UAbstractPanelEditAssistant::REQ_DRAG_MOVE);
static_assert(static_cast<int>(UEditablePanelCtrl::REQ_DRAG_DROPPED) == UAbstractPanelEditAssistant::REQ_DRAG_DROPPED);
static_assert(static_cast<int>(UEditablePanelCtrl::REQ_DROP) == UAbstractPanelEditAssistant::REQ_DROP);
static_assert(static_cast<int>(UEditablePanelCtrl::REQ_CREATE_SHADOW) ==
              UAbstractPanelEditAssistant::REQ_CREATE_SHADOW);

UEditablePanelCtrl::UEditablePanelCtrl(UObject* parent, int id, short x, short y, short width, short height)
    : UPanelCtrl(parent, id, x, y, width, height), m_pEditAssistant(new UPanelCtrlEditAssistantBase)
{
    SetTransparentToParent(false);
    CreateChildMailQueue(32);
    // SetEditAssistant attaches a later assistant to the panel and does nothing more; the page
    // assistant is given here to the default one alone.
    m_pEditAssistant->SetPageEditAssistant(new UTouchPadPageEditAssistant);
    m_pEditAssistant->SetPanelWidget(this);
}

UEditablePanelCtrl::~UEditablePanelCtrl()
{
    // The assistant's messenger is a child of this panel: it goes first.
    delete m_pEditAssistant;
    m_pEditAssistant = nullptr;
    delete m_pDataStorageAssistant;
    m_pDataStorageAssistant = nullptr;
}

UString UEditablePanelCtrl::GetWidgetType()
{
    return UString(UWidgetInfoConstants::T_EDITABLEPANELCTRL);
}

void UEditablePanelCtrl::SetEditAssistant(UPanelCtrlEditAssistantBase* assistant)
{
    // Setting the held assistant again must do nothing, or the delete below would free the object
    // that is then kept. Null is accepted and leaves the panel without editing.
    if (assistant == m_pEditAssistant)
        return;
    delete m_pEditAssistant;
    m_pEditAssistant = assistant;
    if (m_pEditAssistant != nullptr)
        m_pEditAssistant->SetPanelWidget(this);
}

void UEditablePanelCtrl::SetEditDataStorageAssistant(UAbstractEditDataStorageAssistant* assistant)
{
    if (assistant == m_pDataStorageAssistant)
        return;
    delete m_pDataStorageAssistant;
    m_pDataStorageAssistant = assistant;
}

void UEditablePanelCtrl::AddEditablePanelWidgetItem(UWidget* widget)
{
    if (m_pEditAssistant != nullptr)
        m_pEditAssistant->AddEditablePanelWidgetItem(widget);
}

void UEditablePanelCtrl::InitPanel()
{
    if (m_pDataStorageAssistant == nullptr)
    {
        UException::Assert("NULL != m_pDataStorageAssistant", "", __FILE__, __LINE__);
        return;
    }
    const UNewWidgetInfo stored = m_pDataStorageAssistant->GetOriginalData();
    if (!ApplyWidgetInfo(stored, nullptr))
        return;
    UWidgetBuildTool* builder = UWidgetBuildAndEditToolkit::GetWidgetBuildTool();
    if (builder == nullptr)
        return;
    for (const UNewWidgetInfo& child : stored.m_children)
        builder->CreatWidget(child, this, nullptr);
}

void UEditablePanelCtrl::GenerateWidgetInfo(UNewWidgetInfo& info)
{
    GatherWidgetInfo(info);
    UWidgetBuildAndEditToolkit::GetWidgetInfoTool()->GenerateChildListWidgetInfo(info, this);
}

void UEditablePanelCtrl::NoticeDataStorage()
{
    if (!m_bEditChanged || m_pDataStorageAssistant == nullptr)
        return;
    UNewWidgetInfo description;
    GenerateWidgetInfo(description);
    // The mark is cleared only when the save answers true. Otherwise it stays set, and the next
    // call describes the panel afresh and tries again.
    if (m_pDataStorageAssistant->SaveEditedData(description, m_pEditAssistant))
        m_bEditChanged = false;
}

void UEditablePanelCtrl::OnChangeMade()
{
    m_bEditChanged = true;
    // With confirmation wanted the change is only marked, and it stays unsaved until
    // NoticeDataStorage is called.
    if (!m_bNeedToConfirmEditResult)
        NoticeDataStorage();
}

UDropResult UEditablePanelCtrl::DragDrops(UDragDropData*, const UPoint&)
{
    // Drops are not taken here; they reach the assistant as REQ_DROP and REQ_DRAG_DROPPED through
    // HandleChildRequest.
    return DROP_IGNORED;
}

void UEditablePanelCtrl::DragMove(UDragDropData* data, const UPoint& point)
{
    if (m_pEditAssistant == nullptr)
        return;
    UPoint at = point;
    m_pEditAssistant->DragMove(data, at);
}

bool UEditablePanelCtrl::CanEnterEditMode()
{
    return m_pEditAssistant != nullptr && m_pEditAssistant->GetCanBeEdit();
}

void UEditablePanelCtrl::MouseLBLongPress(UMessage*)
{
    OnLongPress(this);
}

void UEditablePanelCtrl::OnLongPress(UWidget* widget)
{
    if (!RudevUrudev::b_CanbeSupportEdit || widget == nullptr || m_pEditAssistant == nullptr)
        return;
    // A widget already in edit mode is passed over, so a long press during editing does not enter
    // the mode a second time.
    if (widget->IsEditable() && !widget->IsEditing())
        m_pEditAssistant->SetEnterEditMode(true);
}

void UEditablePanelCtrl::OnEnterEditMode()
{
    // The blank areas are made once this mail is served, after every
    // control has entered edit mode too.
    auto* courier = new UObject(this, 0);
    courier->MailToParent(MAIL_GENERATE_BLANKS, 0, 0);
    delete courier;
}

void UEditablePanelCtrl::HandleChildMessage(UChildMessage* mail)
{
    if (m_pEditAssistant == nullptr)
    {
        UPanelCtrl::HandleChildMessage(mail);
        return;
    }
    bool changed = false;
    // changed is separate from the return value: a mail can be handled without altering the
    // layout, and then nothing is marked or saved.
    if (m_pEditAssistant->HandleEditMail(mail->Message, mail->LParam, changed))
    {
        if (changed)
            OnChangeMade();
        return;
    }
    switch (mail->Message)
    {
    case MAIL_GENERATE_BLANKS:
        m_pEditAssistant->GenerateBlankAreaWidget(this);
        return;
    case MAIL_CLEAR_BLANKS:
        m_pEditAssistant->ClearNeedlessBlankWidget(this);
        return;
    default:
        UPanelCtrl::HandleChildMessage(mail);
    }
}

void UEditablePanelCtrl::HandleChildRequest(UChildMessage* request)
{
    // Four requests go on without an assistant: three are answered below without needing one, and
    // REQ_DROP is left to HandleDragRequest, which is given the null pointer. The cases further
    // down that use m_pEditAssistant unchecked, such as REQ_SET_CAN_BE_EDIT, rely on this guard,
    // so a request added to the list must bear a null assistant.
    if (m_pEditAssistant == nullptr && request->Message != REQ_CAN_BE_EDIT &&
        request->Message != REQ_EDITABLE_CONTAINER && request->Message != REQ_IN_EDIT_MODE &&
        request->Message != REQ_DROP)
    {
        UPanelCtrl::HandleChildRequest(request);
        return;
    }
    bool changed = false;
    if (UAbstractPanelEditAssistant::HandleDragRequest(m_pEditAssistant, request, changed))
    {
        if (changed)
            OnChangeMade();
        return;
    }
    switch (request->Message)
    {
    case REQ_LONG_PRESS:
        OnLongPress(FromParam<UWidget>(request->LParam));
        return;
    case REQ_CAN_BE_EDIT:
        request->Result = m_pEditAssistant != nullptr && m_pEditAssistant->GetCanBeEdit() ? 1 : 0;
        return;
    case REQ_IN_EDIT_MODE:
        request->Result = IsEditing() ? 1 : 0;
        return;
    case REQ_SET_CAN_BE_EDIT:
        m_pEditAssistant->SetCanBeEdit(request->LParam != 0);
        return;
    case REQ_EDITABLE_CONTAINER:
        request->Result = ToParam(this);
        return;
    case REQ_BLANK_REGION:
        // The caller passes a pointer to its own region, which is filled in place; Result is not
        // set, and a null pointer is ignored.
        if (auto* region = FromParam<URegion>(request->LParam))
            *region = m_pEditAssistant->GetBlankAreaRegion(this);
        return;
    case REQ_TEMPLATE_NAME:
        request->Result = ToParam(m_pEditAssistant->GetAppGuiAdditionalInfo().GetTemplateFileName());
        return;
    case REQ_CREATE_SUBSTITUTE:
        if (auto* description = FromParam<UNewWidgetInfo>(request->LParam))
            request->Result = ToParam(m_pEditAssistant->CreatSubstituteWidget(*description, this));
        return;
    default:
        UPanelCtrl::HandleChildRequest(request);
    }
}
