/*
 * Shows one addable function as a button captioned from its serialised title, and mails a release
 * to the logical parent as a click. It reports the widget type it was given through
 * ApplyWidgetInfo, so a description generated from it can name the widget to be added.
 */
#include "UCommonAddPanelEditButton.h"

#include "TouchPadText.h"
#include "UChildMessage.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UMessage.h"
#include "UNewWidgetInfo.h"
#include "UTouchPadFunctionAssistantManager.h"
#include "UWidgetInfoConstants.h"

UCommonAddPanelEditButton::UCommonAddPanelEditButton(UObject* parent, int id, int x, int y, int width, int height)
    : UTouchPadButton(parent, id, x, y, width, height)
{
    SetTextAlign(Align_HCenter, Align_VCenter);
}

UCommonAddPanelEditButton::~UCommonAddPanelEditButton() = default;

bool UCommonAddPanelEditButton::ApplyWidgetInfo(const UNewWidgetInfo& info, UWidgetInfoPreprocessToolBase* tool)
{
    const bool applied = UWidget::ApplyWidgetInfo(info, tool);
    // The type is stored even when applying reports false.
    m_strWidgetType = info.GetWidgetType();
    return applied;
}

UString UCommonAddPanelEditButton::GetWidgetType()
{
    return m_strWidgetType;
}

void UCommonAddPanelEditButton::SetWidgetProperty(const UString& key, const UString& value)
{
    UTouchPadButton::SetWidgetProperty(key, value);
    if (!touchpad::KeyIs(key, UWidgetInfoConstants::P_FUNC_SERIALIZE_TITLE))
        return;
    // The lookup takes two steps: the title yields a function description, and its id then finds
    // the library item with the caption. A null value is searched as an empty title.
    const UFuncDesc desc =
        UTouchPadFunctionAssistantManager::Instance()->GetPossibleFunctionDesc(value.CStr() != nullptr ? value.CStr() : "");
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(desc.m_nId);
    // With no item, the caption stays as the base class left it.
    if (item.GetFuncId() != -10)
        SetCaption(item.GetName().CStr());
}

void UCommonAddPanelEditButton::NotifyParetnOnMouseLBUp(UMessage* msg)
{
    if (msg == nullptr)
        return;
    MailToLogicalPrent(MAIL_BUTTON_CLICKED, msg->LParam, msg->WParam);
}
