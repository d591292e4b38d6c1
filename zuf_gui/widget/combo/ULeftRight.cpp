/*
 * Builds two arrow buttons through a factory and turns their clicks into a scroll mail for the
 * parent, with the direction as its parameter. The parent thus needs to know neither button.
 */
#include "ULeftRight.h"

#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UClickNodeT.h"
#include "UCtrlAbstractFactory.h"
#include "UException.h"

#include <string>

namespace
{
// The button pictures of both arrows and the icons of one ("PreviousItem"
// or "NextItem").
void DressArrow(UClickNodeT* arrow, const char* item)
{
    if (arrow == nullptr)
        return;
    arrow->SetButtonPasteImages();
    static const struct
    {
        const char* key;
        UWidget::UWidgetState state;
    } kIcons[] = {
        {"_Normal_Key", UWidget::STATE_NORMAL}, {"_Invalid_Key", UWidget::STATE_DISABLE},
        {"_Sink_Key", UWidget::STATE_SINK},     {"_Float_Key", UWidget::STATE_FLOAT},
        {"_Focus_Key", UWidget::STATE_SELECTED},
    };
    // The key is put together from three parts: "PreviousItem" and "_Sink_Key" give
    // "Dialog_Tab_PreviousItem_Sink_Key".
    for (const auto& k : kIcons)
        arrow->AddIconOfKey((std::string("Dialog_Tab_") + item + k.key).c_str(), k.state);
    arrow->SetTransparentToParent(true);
    arrow->SetForcePaintBackGround(true);
}
} // namespace

ULeftRight::ULeftRight(UObject* parent, int id, short x, short y, short width, short height,
                       UCtrlAbstractFactory* factory, short interval)
    : UWidget(parent, id, x, y, width, height), m_pLeft(nullptr), m_pRight(nullptr), mFactory(factory),
      mInterval(interval)
{
    ZUF_ASSERT(factory);
    if (mFactory == nullptr)
        mFactory = RudevUrudev::GetCtrlFactory(CtrlFactory_Dialog);
    CreateChildMailQueue(4);
    SetTransparentToParent(true);
    // With no factory at all the widget stays without arrows, and GetLeft and GetRight return
    // null.
    if (mFactory == nullptr)
        return;
    // Width 65 and interval 5 give arrows of 30, the left at 0 and the right at 35. An odd
    // remainder is dropped: width 66 gives 30 as well and leaves one column free at the right.
    const short arrow = static_cast<short>((width - interval) / 2);
    m_pLeft = mFactory->CreateClickNodeT(this, ID_LEFT_ARROW, 0, 0, arrow, height);
    m_pRight = mFactory->CreateClickNodeT(this, ID_RIGHT_ARROW, static_cast<short>(interval + arrow), 0, arrow, height);
    DressArrow(m_pLeft, "PreviousItem");
    DressArrow(m_pRight, "NextItem");
}

ULeftRight::~ULeftRight() = default;

void ULeftRight::HandleChildMessage(UChildMessage* mail)
{
    if (mail->Message != MAIL_BUTTON_CLICKED)
    {
        UWidget::HandleChildMessage(mail);
        return;
    }
    if (mail->ChildId == ID_LEFT_ARROW)
        MailToParent(MAIL_SCROLL, 1);
    else if (mail->ChildId == ID_RIGHT_ARROW)
        MailToParent(MAIL_SCROLL, 0);
    else
        ZUF_ASSERT(false);
}
