#include "UAutoEFSliceTypeCtrl.h"

#include "UChildMessage.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UMouseMessages.h"
#include "UString.h"
#include "UWidget.h"

namespace
{
// The button's own picture, whatever its state.
constexpr int kPastePlacement = 18;
} // namespace

UAutoEFSliceTypeCtrl::UAutoEFSliceTypeCtrl(UObject* p_parent, int n_id, int x, int y, int n_width, int n_height,
                                           bool b_enabled)
    : UGraphGroup(p_parent, n_id, x, y, n_width, n_height), m_bEnabled(b_enabled)
{
    // The inner button's mails wait here until the group handles them.
    CreateChildMailQueue(s_nMailQueueSize);
}

UAutoEFSliceTypeCtrl* UAutoEFSliceTypeCtrl::s_pInstance = nullptr;

UAutoEFSliceTypeCtrl::~UAutoEFSliceTypeCtrl()
{
    m_pSliceButton = nullptr;
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

void UAutoEFSliceTypeCtrl::ShowSliceType(int n_slice_type, bool b_enabled)
{
    const char* sz_icon = nullptr;
    if (n_slice_type == 0)
        sz_icon = b_enabled ? "Measure_A2C" : "Measure_A2C_White";
    else if (n_slice_type == 1)
        sz_icon = b_enabled ? "Measure_A4C" : "Measure_A4C_White";
    if (sz_icon == nullptr || m_pSliceButton == nullptr)
        return;
    m_pSliceButton->SetTipEnable(b_enabled);
    // A skin without the picture keeps the sizes the layer gave.
    if (const UImage* p_icon = UIconLib::Instance()->LoadIcon(UString(sz_icon), true))
    {
        const auto n_width = static_cast<short>(p_icon->Width());
        const auto n_height = static_cast<short>(p_icon->Height());
        SetWidth(n_width);
        SetHeight(n_height);
        m_pSliceButton->SetWidth(n_width);
        m_pSliceButton->SetHeight(n_height);
    }
    m_pSliceButton->SetPasteImgName(sz_icon, static_cast<UWidget::UWidgetState>(kPastePlacement));
    m_pSliceButton->InvalidateRect(m_pSliceButton->GetBoundRect());
    m_pSliceButton->Update();
}

void UAutoEFSliceTypeCtrl::HandleChildMessage(UChildMessage* p_mail)
{
    if (p_mail != nullptr && p_mail->Message == MAIL_MOUSE_BUTTON_TAKEN && p_mail->LParam == MSG_MOUSE_LB_DOWN)
    {
        // A press on a disabled button is taken and does nothing.
        if (m_bEnabled)
            PostMessage(s_nLayerId, s_nMsgSliceType, s_nExchange, 0);
        return;
    }
    UGraphGroup::HandleChildMessage(p_mail);
}
