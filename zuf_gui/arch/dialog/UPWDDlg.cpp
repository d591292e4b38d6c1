#include "UPWDDlg.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UEditText.h"
#include "UException.h"
#include "UMessage.h"
#include "UMessageBoxLayout.h"
#include "UPWDCredential.h"
#include "UZufGuiDataExchangeCenter.h"

#include <string.h>

#include <cstring>

UPWDDlg::ViewCreator UPWDDlg::m_pViewCreator = nullptr;

namespace
{
constexpr char kFill = '*';
constexpr short kCapsLockQuery = 9;
} // namespace

UPWDDlg::UPWDDlg(UObject* parent, int id, short x, short y) : UBaseDialog(parent, id, x, y, 0, 0, nullptr, true)
{
    Initialize();
}

UPWDDlg::UPWDDlg() : UPWDDlg(static_cast<UObject*>(RudevUrudev::GetScreen()), 0, 0, 0) {}

UPWDDlg::~UPWDDlg()
{
    UnSubscribeMessage(MSG_CAPS_LOCK);
    WipeEntry();
}

void UPWDDlg::Initialize()
{
    if (m_pViewCreator == nullptr)
    {
        UException::Assert("m_pViewCreator", "the program installs the password dialog's view hook", __FILE__,
                           __LINE__);
        return;
    }
    m_pViewCreator(this);
    const ZufLayoutInfo* layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    SetPosi(static_cast<short>((layout->GetScreenWidth() - GetWidth()) / 2),
            static_cast<short>((layout->GetScreenHeight() - GetHeight()) / 2));
    if (m_pEdit == nullptr || m_pOK == nullptr || m_pCancel == nullptr)
    {
        UException::Assert("m_pEdit && m_pOK && m_pCancel", "", __FILE__, __LINE__);
        return;
    }
    m_pEdit->SetFillChar(kFill);
    ResetFocus(m_pEdit, false, false);
    m_pOK->ResetId(static_cast<int>(RTN_ID_OK));
    m_pCancel->ResetId(static_cast<int>(RTN_ID_CANCEL));
    OnCapsLock(SendSyncMessage(kKeyboardId, MSG_KEYBOARD_STATE, kCapsLockQuery, 0) != 0);
    SubscribeMessage(MSG_CAPS_LOCK);
    m_bBuilt = true;
}

unsigned long UPWDDlg::DoModal()
{
    if (!m_bBuilt)
        return RTN_ID_CANCEL;
    return UBaseDialog::DoModal();
}

void UPWDDlg::OnCapsLock(bool on)
{
    if (m_pCapsLabel == nullptr)
        return;
    m_bCapsLock = on;
    m_pCapsLabel->SetCaption(UMessageBoxLayout::Text(on ? "Caps Lock On" : "Caps Lock Off"));
}

void UPWDDlg::HandleSyncMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == MSG_CAPS_LOCK)
    {
        const bool on = msg->WParam == 1;
        if (on != m_bCapsLock)
            OnCapsLock(on);
        return;
    }
    UBaseDialog::HandleSyncMessage(msg);
}

const char* UPWDDlg::GetString()
{
    if (!m_bBuilt || GetResult() != RTN_ID_OK || m_pEdit == nullptr)
        return nullptr;
    const char* text = m_pEdit->GetCaption();
    return text != nullptr ? text : "";
}

bool UPWDDlg::CheckCommonPWD(const char* credential)
{
    const char* entry = GetString();
    if (entry == nullptr || credential == nullptr)
        return false;
    const bool match = UPWDCredential::Matches(entry, credential);
    WipeEntry();
    return match;
}

void UPWDDlg::WipeEntry()
{
    if (m_pEdit == nullptr)
        return;
    // The field's own buffer is cleared before the text is dropped, so the
    // entry does not stay behind in freed memory.
    const char* text = m_pEdit->GetCaption();
    if (text != nullptr && text[0] != 0)
        explicit_bzero(const_cast<char*>(text), std::strlen(text));
    m_pEdit->SetCaption("");
}
