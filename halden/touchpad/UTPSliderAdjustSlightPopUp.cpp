/*
 * Builds a row of minus button, value display and plus button, and translates button presses into
 * step mails of -1 or +1 for the logical parent. It holds no value of its own: the text in the
 * middle is whatever SetCaption was last given. The two buttons carry registered ids, which tell
 * their presses apart and have to be released on destruction.
 */
#include "UTPSliderAdjustSlightPopUp.h"

#include "UButtonWithPtn.h"
#include "UChildMessage.h"
#include "UID.h"
#include "ULongPressTouchPadButton.h"
#include "UString.h"

#include <string>

namespace
{
constexpr int kButtonW = 90, kButtonH = 40;
// The parts sit edge to edge: minus covers 0 to 90, the value 90 to 190 and plus 190 to 280.
constexpr int kPlusX = 190;
constexpr short kValueX = 90, kValueW = 100, kValueH = 50;
constexpr unsigned kValueColour = 0xFF00FFFFu;
constexpr short kValueVMargin = 5;
constexpr int kChildMailQueue = 8;

ULongPressTouchPadButton* MakeButton(UObject* parent, int x, const char* name)
{
    const int id = UID::GetInstance()->GetNewLocalID();
    auto* button = new ULongPressTouchPadButton(parent, id, x, 0, kButtonW, kButtonH);
    // Each id registered here is given back in the pop-up's destructor; a further button made this
    // way needs its own release there.
    UID::GetInstance()->RegisterID(id, button);
    // The name "Reduce" leads to "ImageParameters_Reduce_Normal", "_Invalid" and "_Press".
    const std::string base = std::string("ImageParameters_") + name;
    button->SetPasteImgName((base + "_Normal").c_str(), UWidget::STATE_MAX);
    button->SetPasteImgName((base + "_Invalid").c_str(), UWidget::STATE_DISABLE);
    button->SetPasteImgName((base + "_Press").c_str(), UWidget::STATE_SINK);
    return button;
}
} // namespace

UTPSliderAdjustSlightPopUp::UTPSliderAdjustSlightPopUp(short x, short y, short width, short height)
    : UTPSliderPopUp(x, y, width, height)
{
    SetTransparent(true);
    CreateChildMailQueue(kChildMailQueue);
    m_pMinus = MakeButton(this, 0, "Reduce");
    m_pPlus = MakeButton(this, kPlusX, "Increase");
    // The display has the fixed id -1 and is not registered, so the destructor has nothing to
    // release for it.
    m_pValue = new UButtonWithPtn(this, -1, kValueX, 0, kValueW, kValueH);
    m_pValue->SetPtnName(STATE_MAX, "ImageParameters_DisplayValue");
    m_pValue->EnableUserDefinePtnColor(true);
    m_pValue->SetPtnColor(STATE_MAX, kValueColour);
    m_pValue->SetTextAlign(Align_HCenter, Align_Top);
    m_pValue->SetTextVMargin(kValueVMargin);
}

UTPSliderAdjustSlightPopUp::~UTPSliderAdjustSlightPopUp()
{
    // The ids are read from the buttons, so both must still exist at this point.
    UID::GetInstance()->ReleaseID(m_pMinus->GetId(), m_pMinus);
    UID::GetInstance()->ReleaseID(m_pPlus->GetId(), m_pPlus);
}

void UTPSliderAdjustSlightPopUp::SetCaption(const char* caption)
{
    m_pValue->SetCaption(caption);
}

void UTPSliderAdjustSlightPopUp::SetCaption(const UString& caption)
{
    m_pValue->SetCaption(caption);
}

void UTPSliderAdjustSlightPopUp::HandleChildMessage(UChildMessage* mail)
{
    // Null mail, other messages and button events other than a press go on to the base.
    if (mail != nullptr && mail->Message == MSG_BUTTON && mail->LParam == kButtonPressed)
    {
        if (mail->ChildId == m_pMinus->GetId())
        {
            MailToLogicalPrent(MSG_STEP, 0, -1);
            return;
        }
        if (mail->ChildId == m_pPlus->GetId())
        {
            MailToLogicalPrent(MSG_STEP, 0, 1);
            return;
        }
    }
    UWidget::HandleChildMessage(mail);
}
