/*
 * Holds the buttons of a folded-out column and turns a child's choose request into a selection on
 * the logical parent. That parent is a plain pointer set from outside and may be null, in which
 * case requests get only the base class's handling.
 */
#include "UGroupButtonContainer.h"

#include "UChildMessage.h"
#include "UNChoose1Button.h"

UGroupButtonContainer::UGroupButtonContainer(UObject* parent, int id, int x, int y, int width, int height)
    : UColorChangableWidget(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
                            static_cast<short>(height))
{
    SetBgColor(kBackground);
    SetUiStyle(static_cast<UUIStyleType>(2));
}

UGroupButtonContainer::~UGroupButtonContainer()
{
    if (m_pLogicalParent != nullptr)
        m_pLogicalParent->ContainerDeleting();
}

UString UGroupButtonContainer::GetWidgetType()
{
    return UString("UWidget");
}

void UGroupButtonContainer::HandleChildRequest(UChildMessage* request)
{
    UColorChangableWidget::HandleChildRequest(request);
    if (request == nullptr || request->Message != REQ_CHOOSE || m_pLogicalParent == nullptr)
        return;
    // An empty function means no confirmation is needed. Child id 0x8002 selects item 2.
    if (!m_UserConfirm || m_UserConfirm())
        m_pLogicalParent->SetSelectItem(request->ChildId - kChildIdBase);
}
