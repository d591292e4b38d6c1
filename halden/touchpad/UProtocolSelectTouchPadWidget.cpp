/*
 * Builds a list row from two texts and a button, and turns the button's click mail into a
 * set-value UI event for the row's function. Colour changes go to both texts and then to the row,
 * so these stay alike, while the button is left out.
 */
#include "UProtocolSelectTouchPadWidget.h"

#include "UButton.h"
#include "UChildMessage.h"
#include "UColorChangableMultiText.h"
#include "UFontAttribute.h"
#include "UString.h"
#include "UUIFontGroup.h"
#include "UUiCenterBase.h"
#include "UUiQueue.h"

#include <cstdint>

namespace
{
constexpr const char* kFontGroup = "TouchPadButton";
constexpr int kMailQueueSize = 32;
constexpr int kRowFontGrowth = 4;
constexpr int kTitleFontGrowth = 8;

// The font group's two fonts, both enlarged by growth.
void SetGrownGroupFont(UWidget* widget, int growth)
{
    UUIFontGroup* groups = UUIFontGroup::Instance();
    // Both fonts are local copies, so growing them here leaves the sizes kept by the group as they
    // are.
    UFontAttribute asc = groups->GetGroupAscFont(kFontGroup);
    UFontAttribute ext = groups->GetGroupExtFont(kFontGroup);
    asc.size += growth;
    ext.size += growth;
    widget->SetTextFont(asc, ext);
}
} // namespace

// The title spans x 40 to 90, the name 95 to 815 and the button 820 to 955, so they sit side by
// side within the row's width of 1004.
UProtocolSelectTouchPadWidget::UProtocolSelectTouchPadWidget(UObject* parent, int x, int y, int funcId)
    : UColorChangableWidget(parent, -1, static_cast<short>(x), static_cast<short>(y), kWidth, kHeight),
      m_nFuncId(funcId),
      m_pSelectButton(new UButton(this, kSelectButtonId, 820, 5, 135, 60)),
      m_pTitle(new UColorChangableMultiText(this, kTitleId, 40, 16, 50, 60)),
      m_pName(new UColorChangableMultiText(this, kNameId, 95, 18, 720, 60))
{
    CreateChildMailQueue(kMailQueueSize);
    SetGrownGroupFont(this, kRowFontGrowth);
    m_pSelectButton->SetTextFont(kFontGroup);
    // The texts start in their own colours, 0x828282 on 0xB4B4B4.
    SetGrownGroupFont(m_pTitle, kTitleFontGrowth);
}

UProtocolSelectTouchPadWidget::~UProtocolSelectTouchPadWidget()
{
    // The children go in reverse order of creation, while the row that is their parent still
    // exists.
    delete m_pName;
    m_pName = nullptr;
    delete m_pTitle;
    m_pTitle = nullptr;
    delete m_pSelectButton;
    m_pSelectButton = nullptr;
}

UString UProtocolSelectTouchPadWidget::GetWidgetType()
{
    return UString("UWidget");
}

void UProtocolSelectTouchPadWidget::HandleChildMessage(UChildMessage* mail)
{
    // All other mail, a null one included, goes on to UWidget's handler.
    if (mail != nullptr && mail->ChildId == kSelectButtonId && mail->Message == MAIL_BUTTON_CLICKED)
    {
        UUiQueue::PutUi1(m_nFuncId, UA_SET_VALUE,
                         static_cast<long long>(reinterpret_cast<intptr_t>(m_pName->GetCaption())));
        return;
    }
    UWidget::HandleChildMessage(mail);
}

void UProtocolSelectTouchPadWidget::SetTitle(const char* title)
{
    m_pTitle->SetCaption(title);
}

void UProtocolSelectTouchPadWidget::SetBgColor(unsigned colour)
{
    m_pTitle->SetBgColor(colour);
    m_pName->SetBgColor(colour);
    UColorChangableWidget::SetBgColor(colour);
}

void UProtocolSelectTouchPadWidget::SetFgColor(unsigned colour)
{
    m_pTitle->SetFgColor(colour);
    m_pName->SetFgColor(colour);
    UColorChangableWidget::SetFgColor(colour);
}
