#include "UProgressWithTimeAndCancelButtonDlg.h"

#include "UButton.h"
#include "UChildMessage.h"
#include "UMessageBoxLayout.h"

namespace
{
constexpr int kMailButtonClicked = 0x1002004;
} // namespace

UProgressWithTimeAndCancelButtonDlg::UProgressWithTimeAndCancelButtonDlg(UObject* parent, int id, short x, short y,
                                                                         const char* text, const char* title)
    : UProgressWithTimeDlg(parent, id, x, y, text, title), m_bCancelled(false)
{
    InitCancelButton();
}

UProgressWithTimeAndCancelButtonDlg::UProgressWithTimeAndCancelButtonDlg(UObject* parent, int id, short x, short y,
                                                                         const char* title)
    : UProgressWithTimeDlg(parent, id, x, y, title), m_bCancelled(false)
{
    InitCancelButton();
}

UProgressWithTimeAndCancelButtonDlg::~UProgressWithTimeAndCancelButtonDlg() = default;

void UProgressWithTimeAndCancelButtonDlg::InitCancelButton()
{
    m_pCancel = UMessageBoxLayout::CreateButton(this, static_cast<int>(RTN_ID_CANCEL), 200, 180, 80, 44, "Cancel");
}

void UProgressWithTimeAndCancelButtonDlg::HandleChildMessage(UChildMessage* mail)
{
    if (mail == nullptr || mail->Message != kMailButtonClicked)
    {
        UProgressWithTimeDlg::HandleChildMessage(mail);
        return;
    }
    if (m_pCancel != nullptr && mail->ChildId == static_cast<int>(RTN_ID_CANCEL))
    {
        m_bCancelled = true;
        OnCancel();
    }
}
