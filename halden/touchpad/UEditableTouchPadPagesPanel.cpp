/*
 * Builds an editable panel of numbered pages plus loose widgets from a stored description, and
 * writes it back after edits. InitPanel fetches the description and ApplyWidgetInfo creates the
 * pages in number order, keeping the remaining widgets in m_vOtherWidgets; GenerateWidgetInfo
 * later reads that list to describe them too. Mails and drag requests from children go to the edit
 * assistant first, and a reported change ends in OnChangeMade, which saves at once or waits for
 * confirmation. Once a request has allowed editing, the panel also listens for PUB_PAGES_REBUILD,
 * which ends a running edit.
 */
#include "UEditableTouchPadPagesPanel.h"

#include "RudevUrudev.h"
#include "UAbstractEditDataStorageAssistant.h"
#include "HaldenMessagePointer.h"
#include "UChildMessage.h"
#include "UDragDropData.h"
#include "UException.h"
#include "UMessage.h"
#include "UNewWidgetInfo.h"
#include "UPagesPanelEditAssistantBase.h"
#include "UTouchPadFunctionAssistantManager.h"
#include "UWidgetBuildAndEditToolkit.h"
#include "UWidgetBuildTool.h"
#include "UWidgetInfoConstants.h"

#include <cstdint>
#include <string>

using haldenmessage::FromParam;
using haldenmessage::ToParam;

// The add and delete mails reach the edit assistant with the codes it knows.
static_assert(static_cast<int>(UEditableTouchPadPagesPanel::MAIL_REMOVE_ADD_PANEL) ==
              UAbstractPanelEditAssistant::MAIL_REMOVE_ADD_PANEL);
static_assert(static_cast<int>(UEditableTouchPadPagesPanel::MAIL_EXECUTE_ADD) ==
              UAbstractPanelEditAssistant::MAIL_EXECUTE_ADD);
static_assert(static_cast<int>(UEditableTouchPadPagesPanel::MAIL_OPEN_ADD_PANEL) ==
              UAbstractPanelEditAssistant::MAIL_OPEN_ADD_PANEL);
static_assert(static_cast<int>(UEditableTouchPadPagesPanel::MAIL_DELETE) == UAbstractPanelEditAssistant::MAIL_DELETE);
// So do the drag requests.
static_assert(static_cast<int>(UEditableTouchPadPagesPanel::REQ_DRAG_MOVE) ==
              UAbstractPanelEditAssistant::REQ_DRAG_MOVE);
static_assert(static_cast<int>(UEditableTouchPadPagesPanel::REQ_DRAG_DROPPED) ==
              UAbstractPanelEditAssistant::REQ_DRAG_DROPPED);
static_assert(static_cast<int>(UEditableTouchPadPagesPanel::REQ_DROP) == UAbstractPanelEditAssistant::REQ_DROP);
static_assert(static_cast<int>(UEditableTouchPadPagesPanel::REQ_CREATE_SHADOW) ==
              UAbstractPanelEditAssistant::REQ_CREATE_SHADOW);

UEditableTouchPadPagesPanel::UEditableTouchPadPagesPanel(UObject* parent, int id, short x, short y, short width,
                                                         short height)
    : UTouchPadPagesPanel(parent, id, x, y, width, height), m_pEditAssistant(new UPagesPanelEditAssistantBase)
{
    SetTransparentToParent(false);
    m_pEditAssistant->SetPanelWidget(this);
}

UEditableTouchPadPagesPanel::~UEditableTouchPadPagesPanel()
{
    // Unsubscribed before the assistant goes, since HandleSyncMessage uses the assistant when a
    // rebuild is published.
    UnSubscribeMessage(PUB_PAGES_REBUILD);
    // The assistant's messenger is a child of this panel: it goes first.
    delete m_pEditAssistant;
    m_pEditAssistant = nullptr;
    delete m_pDataStorageAssistant;
    m_pDataStorageAssistant = nullptr;
}

UString UEditableTouchPadPagesPanel::GetWidgetType()
{
    return UString(UWidgetInfoConstants::T_EDITEABLETOUCHPADPAGESPANEL);
}

void UEditableTouchPadPagesPanel::SetEditAssistant(UPagesPanelEditAssistantBase* assistant)
{
    if (assistant == m_pEditAssistant)
        return;
    delete m_pEditAssistant;
    m_pEditAssistant = assistant;
    if (m_pEditAssistant != nullptr)
        m_pEditAssistant->SetPanelWidget(this);
}

void UEditableTouchPadPagesPanel::SetEditDataStorageAssistant(UAbstractEditDataStorageAssistant* assistant)
{
    if (assistant == m_pDataStorageAssistant)
        return;
    delete m_pDataStorageAssistant;
    m_pDataStorageAssistant = assistant;
}

void UEditableTouchPadPagesPanel::SetCanBeEdit(bool can)
{
    // This switches the assistant alone; the subscription to PUB_PAGES_REBUILD follows
    // REQ_SET_CAN_BE_EDIT.
    if (m_pEditAssistant != nullptr)
        m_pEditAssistant->SetCanBeEdit(can);
}

void UEditableTouchPadPagesPanel::AddEditablePanelWidgetItem(UWidget* widget)
{
    if (m_pEditAssistant != nullptr)
        m_pEditAssistant->AddEditablePanelWidgetItem(widget);
}

void UEditableTouchPadPagesPanel::AddBlankPage(UGraphObject* page, bool changed)
{
    AddPage(page);
    // The flag is overwritten, not added to: false also clears the mark of an earlier unsaved
    // change. Nothing is saved here.
    m_bEditChanged = changed;
}

void UEditableTouchPadPagesPanel::RebuildPanel()
{
}

void UEditableTouchPadPagesPanel::InitPanel()
{
    if (m_pDataStorageAssistant == nullptr)
    {
        UException::Assert("NULL != m_pDataStorageAssistant", "", __FILE__, __LINE__);
        return;
    }
    const UNewWidgetInfo stored = m_pDataStorageAssistant->GetOriginalData();
    // The scene is chosen before the children are built below; with an empty name the manager
    // keeps the scene it has.
    if (!GetFunctionScene().empty())
        UTouchPadFunctionAssistantManager::Instance()->SetCurrentScene(GetFunctionScene());
    ApplyWidgetInfo(stored, m_pDataStorageAssistant->GetWidgetInfoPreprocesor());
}

bool UEditableTouchPadPagesPanel::ApplyWidgetInfo(const UNewWidgetInfo& widget_info,
                                                  UWidgetInfoPreprocessToolBase* tool)
{
    if (!IsValidWidgetType(widget_info.GetWidgetType()))
        UException::Assert("IsValidWidgetType(widget_info.GetWidgetType())", "", __FILE__, __LINE__);
    // Naming UWidget makes the call go past any override in UTouchPadPagesPanel; pages and other
    // children are made in the loop below.
    UWidget::ApplyWidgetInfo(widget_info, tool);
    // Forgets the pointers without deleting the widgets; DeleteOtherWidgets is the method that
    // deletes them.
    m_vOtherWidgets.clear();
    UWidgetBuildTool* builder = UWidgetBuildAndEditToolkit::GetWidgetBuildTool();
    if (builder == nullptr)
        return false;
    const UString pageType(UWidgetInfoConstants::T_EDITEABLETOUCHPADPERPAGE);
    const UString numberKey(UWidgetInfoConstants::P_PAGE_NUMBER);
    // number counts the page entries met so far, and each such entry builds the page with that
    // number, not necessarily itself. Stored as 2, 0, 1, the three rounds look for 0, 1 and 2 and
    // add them in that order. The numbers must start at 0 and have no gap: with 0 and 2 the second
    // round looks for 1 and adds nothing.
    int number = 0;
    for (const UNewWidgetInfo& child : widget_info.m_children)
    {
        if (!(child.GetWidgetType() == pageType))
        {
            if (UGraphObject* other = builder->CreatWidget(child, this, tool))
                m_vOtherWidgets.push_back(other);
            continue;
        }
        // The pages go in by their numbers, whatever their order here.
        const std::string wanted = std::to_string(number);
        for (const UNewWidgetInfo& candidate : widget_info.m_children)
        {
            if (candidate.GetPropertyValue(numberKey) == wanted.c_str())
            {
                if (UGraphObject* page = builder->CreatWidget(candidate, this, tool))
                    AddPage(page);
                break;
            }
        }
        ++number;
    }
    // The children are already built here. False is also the answer on which
    // UEditablePanelCtrl::InitPanel builds none, and InitPanel in this class ignores it.
    return false;
}

bool UEditableTouchPadPagesPanel::IsOwnChild(UGraphObject* object) const
{
    // Compares addresses and never reads through object, so it can be asked about a widget that
    // may have been deleted elsewhere.
    for (UObjectData* child = FirstChild(); child != nullptr; child = child->Next())
        if (child == object)
            return true;
    return false;
}

void UEditableTouchPadPagesPanel::DeleteOtherWidgets()
{
    std::vector<UGraphObject*> others;
    // The member list is emptied before the first delete, so code that runs during a delete finds
    // no pointer to a widget already gone. Each entry is checked right before its own delete,
    // because an earlier one may have taken it along.
    others.swap(m_vOtherWidgets);
    for (UGraphObject* other : others)
        if (IsOwnChild(other))
            delete other;
}

void UEditableTouchPadPagesPanel::GenerateWidgetInfo(UNewWidgetInfo& info)
{
    // The base class fills info first and the other widgets are appended, so they follow whatever
    // children it put there.
    UTouchPadPagesPanel::GenerateWidgetInfo(info);
    for (UGraphObject* other : m_vOtherWidgets)
    {
        // Only those still standing on the panel.
        auto* widget = dynamic_cast<UWidget*>(other);
        if (widget == nullptr || !IsOwnChild(other))
            continue;
        UNewWidgetInfo description;
        widget->GenerateWidgetInfo(description);
        if (description.IsValid())
            info.m_children.push_back(description);
    }
}

void UEditableTouchPadPagesPanel::NoticeDataStorage()
{
    if (!m_bEditChanged || m_pDataStorageAssistant == nullptr)
        return;
    UNewWidgetInfo description;
    GenerateWidgetInfo(description);
    if (m_pDataStorageAssistant->SaveEditedData(description, m_pEditAssistant))
        m_bEditChanged = false;
}

void UEditableTouchPadPagesPanel::OnChangeMade()
{
    m_bEditChanged = true;
    if (!m_bNeedToConfirmEditResult)
        NoticeDataStorage();
}

UDropResult UEditableTouchPadPagesPanel::DragDrops(UDragDropData*, const UPoint&)
{
    return DROP_IGNORED;
}

void UEditableTouchPadPagesPanel::DragMove(UDragDropData* data, const UPoint& point)
{
    if (m_pEditAssistant == nullptr)
        return;
    UPoint at = point;
    m_pEditAssistant->DragMove(data, at);
}

bool UEditableTouchPadPagesPanel::IsLongPressForEditing(UWidget* widget) const
{
    // The assistant is tested here so that OnReqMsgMouseLBLongPress can use it unchecked.
    return RudevUrudev::b_CanbeSupportEdit && widget != nullptr && m_pEditAssistant != nullptr &&
           widget->IsEditable() && !widget->IsEditing();
}

void UEditableTouchPadPagesPanel::OnReqMsgMouseLBLongPress(UChildMessage* request)
{
    if (IsLongPressForEditing(FromParam<UWidget>(request->LParam)))
        m_pEditAssistant->SetEnterEditMode(true);
}

void UEditableTouchPadPagesPanel::OnReqSetCanBeEdit(UChildMessage* request)
{
    // Unsubscribing first keeps a single subscription when editing is allowed twice in a row, and
    // leaves none when LParam is 0.
    UnSubscribeMessage(PUB_PAGES_REBUILD);
    if (request->LParam != 0)
        SubscribeMessage(PUB_PAGES_REBUILD);
    if (m_pEditAssistant != nullptr)
        m_pEditAssistant->SetCanBeEdit(request->LParam != 0);
}

void UEditableTouchPadPagesPanel::HandleSyncMessage(UMessage* msg)
{
    // The notice ends here and is not passed to the base class, even when no edit was running.
    if (msg->Message == PUB_PAGES_REBUILD)
    {
        if (m_pEditAssistant != nullptr && m_pEditAssistant->IsEditting())
            m_pEditAssistant->SetEnterEditMode(false);
        return;
    }
    UTouchPadPagesPanel::HandleSyncMessage(msg);
}

void UEditableTouchPadPagesPanel::HandleChildMessage(UChildMessage* mail)
{
    if (m_pEditAssistant == nullptr)
    {
        UTouchPadPagesPanel::HandleChildMessage(mail);
        return;
    }
    bool changed = false;
    if (m_pEditAssistant->HandleEditMail(mail->Message, mail->LParam, changed))
    {
        if (changed)
            OnChangeMade();
        return;
    }
    switch (mail->Message)
    {
    default:
        UTouchPadPagesPanel::HandleChildMessage(mail);
    }
}

void UEditableTouchPadPagesPanel::HandleChildRequest(UChildMessage* request)
{
    // Unlike HandleChildMessage, this has no early exit for a null assistant: HandleDragRequest
    // gets the pointer as it is, page turning works without one, and each case that uses the
    // assistant tests it. A new case must do the same.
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
        OnReqMsgMouseLBLongPress(request);
        return;
    case REQ_CAN_BE_EDIT:
        request->Result = m_pEditAssistant != nullptr && m_pEditAssistant->GetCanBeEdit() ? 1 : 0;
        return;
    case REQ_SET_CAN_BE_EDIT:
        OnReqSetCanBeEdit(request);
        return;
    case REQ_EDITABLE_CONTAINER:
        request->Result = ToParam(this);
        return;
    case REQ_TEMPLATE_NAME:
        request->Result =
            m_pEditAssistant != nullptr ? ToParam(m_pEditAssistant->GetAppGuiAdditionalInfo().GetTemplateFileName()) : 0;
        return;
    case REQ_NEXT_PAGE:
        OnNext();
        return;
    case REQ_PREVIOUS_PAGE:
        OnPrevious();
        return;
    default:
        UTouchPadPagesPanel::HandleChildRequest(request);
    }
}
