/*
 * Carries out the layout editor's changes on a panel: swapping widgets, filling a blank button,
 * deleting a control and switching edit mode. Mails and requests enter through HandleEditMail and
 * HandleDragRequest, which unpack the pointer parameter and call the virtual operations. A drag
 * starts in CreatDragShadow, which hides the source, and ends in DoSwitch or in the request that
 * shows the source again. Adding runs from OpenAddPanel to ExecuteAddItem, with the add-panel
 * assistant holding the receiver in between. Replacements are built before old widgets are
 * deleted, so a failed build leaves the old widget in place.
 */
#include "UAbstractPanelEditAssistant.h"

#include "UAbstractAddPanelAssistant.h"
#include "HaldenMessagePointer.h"
#include "UChildMessage.h"
#include "UDragDropData.h"
#include "UDragShadow.h"
#include "UException.h"
#include "UGraphObjectCapture.h"
#include "UImage.h"
#include "UNewWidgetInfo.h"
#include "URect.h"
#include "UWidget.h"
#include "UWidgetBuildAndEditToolkit.h"
#include "UWidgetBuildTool.h"
#include "UWidgetEditSwitchTool.h"
#include "UWidgetInfoConstants.h"
#include "UWidgetInfoTool.h"

#include <algorithm>

UAbstractPanelEditAssistant::~UAbstractPanelEditAssistant()
{
    delete m_pAddPanelAssistant;
    m_pAddPanelAssistant = nullptr;
    delete m_pMessenger;
    m_pMessenger = nullptr;
}

void UAbstractPanelEditAssistant::SetAddPanelAssistant(UAbstractAddPanelAssistant* assistant)
{
    if (assistant == m_pAddPanelAssistant)
        return;
    delete m_pAddPanelAssistant;
    m_pAddPanelAssistant = assistant;
}

// Compares pointers only and never dereferences a list entry. DoSwitch uses it to turn down a
// widget dragged out of a container that does not belong to this panel.
bool UAbstractPanelEditAssistant::IsEditablePanelWidgetItem(UWidget* widget)
{
    return widget != nullptr &&
           std::find(m_vEditablePanelItems.begin(), m_vEditablePanelItems.end(), widget) != m_vEditablePanelItems.end();
}

void UAbstractPanelEditAssistant::NotifyEditModeChange(bool)
{
}

void UAbstractPanelEditAssistant::DragMove(UDragDropData*, UPoint&)
{
}

void UAbstractPanelEditAssistant::SetPanelWidget(UWidget* panel)
{
    if (panel == m_pPanelWidget)
        return;
    m_pPanelWidget = panel;
    // The panel takes part in edit mode itself, next to the containers added with
    // AddEditablePanelWidgetItem.
    m_vEditablePanelItems.push_back(panel);
    UObject* old = m_pMessenger;
    // The messenger is a child of the panel, so a new panel needs a new one; a null panel leaves
    // none, and SetEnterEditMode then publishes nothing.
    m_pMessenger = panel != nullptr ? new UObject(panel, 0) : nullptr;
    delete old;
}

void UAbstractPanelEditAssistant::SetEnterEditMode(bool enter)
{
    if (enter == m_bCanBeEdit)
        return;
    // The loop runs over a copy because handling a request may add containers to the member list,
    // which would invalidate its iterators.
    const std::vector<UWidget*> items = m_vEditablePanelItems;
    for (UWidget* container : items)
    {
        // RequestToParent addresses the sender's parent, so the request is sent from a child in
        // order to reach the container itself. A container without children is reported and
        // skipped, and the others are still asked.
        UObjectData* first = container != nullptr ? container->FirstChild() : nullptr;
        if (first == nullptr)
        {
            UException::Assert("NULL != first_child", "", __FILE__, __LINE__);
            continue;
        }
        static_cast<UObject*>(first)->RequestToParent(REQ_SET_CAN_BE_EDIT, 0, enter ? 1 : 0);
    }
    if (m_pMessenger != nullptr)
        m_pMessenger->PublishMessage(PUB_EDIT_MODE, static_cast<short>(enter ? 1 : 0), 0);
    // The flag is set before the hook runs, so an override of NotifyEditModeChange that asks
    // IsEditting gets the new mode.
    m_bEditting = enter;
    NotifyEditModeChange(enter);
}

void UAbstractPanelEditAssistant::CreatDragShadow(UWidget* widget)
{
    if (widget == nullptr)
        return;
    auto* data = new UDragDropData(UString(kDragType), widget);
    data->SetData(static_cast<long long>(reinterpret_cast<intptr_t>(m_pPanelWidget)));
    // The picture has to be taken while the widget is still shown; it is hidden only once the
    // shadow is up.
    UImage* picture = UGraphObjectCapture(widget).SaveImg(IMG_RGB_OPAQUE, true, false);
    UPoint at = *widget->GetPosi();
    auto* shadow = new UDragShadow(at, widget->GetWidth(), widget->GetHeight(), picture, true);
    shadow->SetDragData(data);
    shadow->Show();
    widget->Hide();
    // The source stays hidden for the length of the drag. DoSwitch makes it visible again after a
    // swap, and HandleDragRequest does so when the drop was ignored.
    widget->SetCanBeVisible(false);
}

UWidget* UAbstractPanelEditAssistant::BuildEditable(const UNewWidgetInfo& description, UObject* parent)
{
    UWidgetBuildTool* builder = UWidgetBuildAndEditToolkit::GetWidgetBuildTool();
    // A parent that is null or no graph object becomes null here, and the builder is called
    // without a parent.
    auto* graphParent = dynamic_cast<UGraphObject*>(parent);
    UGraphObject* made = builder != nullptr ? builder->CreatWidget(description, graphParent, nullptr) : nullptr;
    auto* widget = dynamic_cast<UWidget*>(made);
    if (widget == nullptr)
    {
        // The builder may return a graph object that is not a widget; nobody else would free it,
        // and deleting null does nothing.
        delete made;
        return nullptr;
    }
    widget->SetEditable(true);
    widget->EnterEditMode();
    widget->SetCanBeVisible(true);
    widget->Show();
    return widget;
}

namespace
{
// Puts a substitute at the place the description names, keeping it.
void PlaceSubstitute(UWidget* widget, UObject* parent, const UNewWidgetInfo& description)
{
    widget->ResetParent(parent);
    URect rect;
    UWidgetInfoTool* tool = UWidgetBuildAndEditToolkit::GetWidgetInfoTool();
    // If the position text gives no rectangle, the widget keeps its old place and size under the
    // new parent. Otherwise the size is the difference of the edges: left 10 and right 110 give a
    // width of 100.
    if (tool != nullptr &&
        tool->GetPositionRect(description.GetPropertyValue(UString(UWidgetInfoConstants::P_POSITION)), rect))
    {
        widget->SetPosi(static_cast<short>(rect.Left()), static_cast<short>(rect.Top()));
        widget->SetWidth(static_cast<short>(rect.Right() - rect.Left()));
        widget->SetHeight(static_cast<short>(rect.Bottom() - rect.Top()));
    }
    widget->SetCanBeVisible(true);
    widget->Show();
    widget->SetSubstituteWidgetInfo(description);
}
} // namespace

// Tries the cheap way first, exchanging parents and positions of the two live widgets. If the
// rules do not allow that, each side is handled on its own: a substitute is moved and given the
// new description, while any other widget is rebuilt from its description and the old one deleted.
// Pointers to either widget may therefore be invalid after a true result.
bool UAbstractPanelEditAssistant::DoSwitch(UWidget* target, UWidget* dragged)
{
    if (target == nullptr || dragged == nullptr || !target->IsEditing() || !dragged->IsEditing())
        return false;
    auto* container = reinterpret_cast<UWidget*>(
        static_cast<intptr_t>(dragged->RequestToParent(REQ_EDITABLE_CONTAINER, 0, 0)));
    if (!IsEditablePanelWidgetItem(container))
        return false;
    // Both parents are read before anything moves, since reparenting one widget would lose the
    // place the other has to go to.
    UObject* targetParent = static_cast<UObject*>(target->Parent());
    UObject* draggedParent = static_cast<UObject*>(dragged->Parent());
    UWidgetEditSwitchTool rules;
    if (rules.CanBeDirectSwitch(target, dragged))
    {
        UPoint targetAt;
        UPoint draggedAt;
        // Both positions are read first for the same reason. With the target at (0, 0) and the
        // dragged widget at (120, 0), the dragged one ends at (0, 0) and the target at (120, 0).
        target->GetRelativePosi(targetAt);
        dragged->GetRelativePosi(draggedAt);
        dragged->ResetParent(targetParent);
        dragged->SetPosi(targetAt.GetX(), targetAt.GetY());
        target->ResetParent(draggedParent);
        target->SetPosi(draggedAt.GetX(), draggedAt.GetY());
        for (UWidget* widget : {dragged, target})
        {
            widget->SetCanBeVisible(true);
            widget->Show();
        }
        return true;
    }
    // Each description is named after the place it is for, so the dragged widget uses
    // intoTargetPlace and the target uses intoDraggedPlace.
    UNewWidgetInfo intoDraggedPlace;
    UNewWidgetInfo intoTargetPlace;
    if (!rules.GenerateSwitchWidgetInfo(target, dragged, intoDraggedPlace, intoTargetPlace))
        return false;
    UWidget* draggedReplacement = nullptr;
    if (rules.IsSubstituteWidget(dragged))
        PlaceSubstitute(dragged, targetParent, intoTargetPlace);
    else
        draggedReplacement = BuildEditable(intoTargetPlace, targetParent);
    UWidget* targetReplacement = nullptr;
    if (rules.IsSubstituteWidget(target))
        PlaceSubstitute(target, draggedParent, intoDraggedPlace);
    else
        targetReplacement = BuildEditable(intoDraggedPlace, draggedParent);
    if (draggedReplacement != nullptr)
        delete dragged;
    else if (!rules.IsSubstituteWidget(dragged))
    {
        // Nothing was built for it: the dragged widget stays and shows again.
        dragged->SetCanBeVisible(true);
        dragged->Show();
    }
    // A target without a replacement needs no showing, because the drag hid only the dragged
    // widget.
    if (targetReplacement != nullptr)
        delete target;
    return true;
}

void UAbstractPanelEditAssistant::OpenAddPanel(UWidget* receiver)
{
    if (m_pAddPanelAssistant == nullptr || m_pPanelWidget == nullptr)
        return;
    UNewWidgetInfo description;
    m_pPanelWidget->GenerateWidgetInfo(description);
    // The receiver has to be set before the panel opens, because the list of addable functions is
    // filtered against it.
    m_pAddPanelAssistant->SetReceiveWidget(receiver);
    m_pAddPanelAssistant->OpenAddPanel(m_pPanelWidget, description);
}

void UAbstractPanelEditAssistant::RemoveAddPanel()
{
    if (m_pAddPanelAssistant == nullptr)
        return;
    // The receiver may already have been deleted by DoAdd, so the assistant must not keep pointing
    // to it.
    m_pAddPanelAssistant->SetReceiveWidget(nullptr);
    m_pAddPanelAssistant->RemoveAddPanel();
}

bool UAbstractPanelEditAssistant::ExecuteAddItem()
{
    if (m_pAddPanelAssistant == nullptr)
        return false;
    // The choice and the receiver are both fetched before RemoveAddPanel, which clears the
    // receiver. The panel is closed whether or not anything was added.
    UNewWidgetInfo chosen = m_pAddPanelAssistant->GetAddItemWidgetInfo();
    UWidget* receiver = m_pAddPanelAssistant->GetReceiveWidget();
    bool added = false;
    if (receiver != nullptr && chosen.IsValid())
        added = DoAdd(receiver, chosen);
    RemoveAddPanel();
    return added;
}

bool UAbstractPanelEditAssistant::DoAdd(UWidget* widget, UNewWidgetInfo& description)
{
    if (widget == nullptr || !widget->IsEditing())
        return false;
    UNewWidgetInfo made;
    UWidgetEditSwitchTool rules;
    if (!rules.GenerateAddWidgetInfo(widget, description, made))
    {
        UException::Assert("false", "", __FILE__, __LINE__);
        return false;
    }
    UWidget* added = BuildEditable(made, static_cast<UObject*>(widget->Parent()));
    if (added == nullptr)
        return false;
    // The old widget goes only after its replacement exists. The mail is then sent from the new
    // widget, as the old one can no longer send it.
    delete widget;
    added->MailToParent(MAIL_CLEAR_BLANKS, 0, 0);
    return true;
}

bool UAbstractPanelEditAssistant::DoDelete(UWidget* widget)
{
    if (widget == nullptr || !widget->IsEditing())
        return false;
    // The mail goes through the widget to its parent, so it has to be sent before the widget is
    // deleted.
    widget->MailToParent(MAIL_GENERATE_BLANKS, 0, 0);
    delete widget;
    return true;
}

bool UAbstractPanelEditAssistant::SwitchDropped(UDragDropData* data)
{
    if (data == nullptr)
        return false;
    // The cast gives null for an end that is missing or is not a widget, and the drop is then
    // refused.
    auto* target = dynamic_cast<UWidget*>(data->GetDesObj());
    auto* dragged = dynamic_cast<UWidget*>(data->GetSrcObj());
    if (target == nullptr || dragged == nullptr || !target->IsEditing() || !dragged->IsEditing())
        return false;
    return DoSwitch(target, dragged);
}

// The return value says only that the mail was recognised, even if editing is off and nothing was
// done; changed alone tells whether the content is different.
bool UAbstractPanelEditAssistant::HandleEditMail(int message, long long lParam, bool& changed)
{
    changed = false;
    switch (message)
    {
    case MAIL_REMOVE_ADD_PANEL:
        RemoveAddPanel();
        return true;
    case MAIL_EXECUTE_ADD:
        changed = ExecuteAddItem();
        return true;
    case MAIL_OPEN_ADD_PANEL:
        // A zero parameter opens the panel without a receiver, and the filter then leaves nothing
        // to add.
        if (GetAddPanelAssistant() != nullptr && GetCanBeEdit())
            OpenAddPanel(haldenmessage::FromParam<UWidget>(lParam));
        return true;
    case MAIL_DELETE:
        changed = GetCanBeEdit() && DoDelete(haldenmessage::FromParam<UWidget>(lParam));
        return true;
    default:
        return false;
    }
}

bool UAbstractPanelEditAssistant::HandleDragRequest(UAbstractPanelEditAssistant* assistant, UChildMessage* request,
                                                    bool& changed)
{
    changed = false;
    switch (request->Message)
    {
    case REQ_DRAG_MOVE:
        if (const auto* both = haldenmessage::FromParam<UDragDropDataAndPosi>(request->LParam);
            both != nullptr && assistant != nullptr)
        {
            // DragMove takes a reference it may write to, so it gets a copy and the sender's point
            // stays unchanged.
            UPoint at = both->point;
            assistant->DragMove(both->data, at);
        }
        return true;
    case REQ_DRAG_DROPPED:
        if (request->WParam == DROP_IGNORED)
            if (auto* data = haldenmessage::FromParam<UDragDropData>(request->LParam))
                if (UGraphObject* source = data->GetSrcObj())
                {
                    source->SetCanBeVisible(true);
                    source->Show();
                }
        return true;
    case REQ_DROP: {
        const auto* both = haldenmessage::FromParam<UDragDropDataAndPosi>(request->LParam);
        UDragDropData* data = both != nullptr ? both->data : nullptr;
        changed = data != nullptr && assistant != nullptr && assistant->SwitchDropped(data);
        // Result is written for this request alone; the other cases leave the caller's value as it
        // is.
        request->Result = changed ? DROP_COPY : DROP_IGNORED;
        return true;
    }
    case REQ_CREATE_SHADOW:
        if (request->LParam != 0 && assistant != nullptr)
            assistant->CreatDragShadow(haldenmessage::FromParam<UWidget>(request->LParam));
        return true;
    default:
        return false;
    }
}
