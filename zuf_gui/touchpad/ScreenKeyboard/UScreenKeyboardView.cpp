/*
 * Turns clicks on the keys of an on-screen keyboard into messages for the widget with the input
 * focus, and keeps an echo line and the modifier keys in step. A click arrives as a child message,
 * is sorted into modifier, command or plain key, and a plain key gets its value from the character
 * table under the current modifier state. The value goes to the echo line first and then,
 * synchronously, to the focus manager. The selected flags of the Lock, Shift and AltGr keys are
 * the only record of the modifiers, so after a change to one of them the table's state and then
 * the captions must be brought up to date. A depth counter marks the time spent inside a send,
 * when the view must not be deleted.
 */
#include "UScreenKeyboardView.h"

#include "NLSTranslate.h"
#include "ScreenKeyboardText.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UKeyboardEditText.h"
#include "UMessage.h"
#include "UScreenKeyBoardLayout.h"
#include "UScreenKeyboard.h"
#include "UScreenKeyboardCtrl.h"
#include "UScreenKeyboardKey.h"
#include "UZufGuiDataExchangeCenter.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
constexpr int kMailQueueSize = 32;
// The echo line's place when the layout does not give one.
constexpr short kEchoX = 7, kEchoY = 58, kEchoWidth = 1478, kEchoHeight = 134;
// The right margin is the wider one, so the text ends well before the line's right edge.
constexpr short kEchoLeftMargin = 20, kEchoRightMargin = 80;
constexpr short kExitDialogIconX = 36;
constexpr int kCapsAsk = 9;
constexpr int kCapsSet = 4;
constexpr int kBroadcastId = -10;
// The part record of the echo line.
constexpr int kEchoPart = 2;
// The function keys in the order the view knows them.
constexpr unsigned long kFunctionKeys[] = {152, 2, 7, 10, 12, 8, 9, 1, 13, 4, 5, 3, 6, 32, 127, 147, 153, 144, 145, 11};
// Function keys that go to the focused widget at once, leaving Shift and
// AltGr latched.
constexpr unsigned kPassedKeys[] = {8, 9, 13, 32, 127, 144, 145, 147, 153};


// A coordinate of -1 centres the icon on that axis.
void AddCentredIcon(UScreenKeyboardKey* key, const std::string& name, UWidget::UWidgetState state)
{
    key->AddTpBtnIcon(name.c_str(), UPoint(-1, -1), 0, state);
}

// STATE_MAX carries the normal image; the other states replace it while they apply.
void SetKeyBackgrounds(UScreenKeyboardKey* key)
{
    key->SetPasteImgName("TouchPanel_Button_Normal", UWidget::STATE_MAX);
    key->SetPasteImgName("TouchPanel_Button_Invalid", UWidget::STATE_DISABLE);
    key->SetPasteImgName("TouchPanel_Button_Normal_Press", UWidget::STATE_SINK);
    key->SetPasteImgName("TouchPanel_Button_Activated", UWidget::STATE_SELECTED);
    key->SetPasteImgName("TouchPanel_Button_Activated_Press", UWidget::STATE_SINK_SELECTED);
}
} // namespace

// Counts instead of setting a flag because sends can nest: if a message handled during one send
// starts another, the depth goes 1, 2, 1, 0 and IsSending stays true until the outermost send is
// over. The destructor lowers the depth on each way out of the scope.
class UScreenKeyboardView::SendScope
{
public:
    explicit SendScope(UScreenKeyboardView& view) : m_View(view) { ++m_View.m_nSendDepth; }
    ~SendScope() { --m_View.m_nSendDepth; }
    SendScope(const SendScope&) = delete;
    SendScope& operator=(const SendScope&) = delete;

private:
    UScreenKeyboardView& m_View;
};

// Builds what all languages share and stops short of the character keys: CreateKeys is pure
// virtual and cannot be reached from here, so the language view finishes the work with
// InitKeyboard. The layout may be null; the echo line then keeps its default place.
UScreenKeyboardView::UScreenKeyboardView(UObject* parent, UScreenKeyBoardLayout* layout)
    : UWidget(parent, 0, 0, 0, UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo()->GetSecondScreenWidth(),
              UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo()->GetSecondScreenHeight()),
      m_pKeyboard(nullptr),
      m_pKeyboardCtrl(nullptr),
      m_pInputStringText(nullptr),
      m_pLock(nullptr),
      m_pAltGr(nullptr),
      m_pLeftShift(nullptr),
      m_pRightShift(nullptr),
      m_pClearAll(nullptr),
      m_pExit(nullptr),
      m_pIME(nullptr),
      m_pExitDialog(nullptr),
      m_pLayout(layout),
      m_nSendDepth(0)
{
    m_pKeyboard = new UScreenKeyboard(this);
    ZUF_ASSERT(m_pKeyboard);
    SetBorderStyle(0, 1);
    CreateChildMailQueue(kMailQueueSize);

    m_pInputStringText = new UKeyboardEditText(this, -1, kEchoX, kEchoY, kEchoWidth, kEchoHeight);
    m_pInputStringText->SetTextHMargin(kEchoLeftMargin, kEchoRightMargin);
    // The part is used only if the layout has at least three, as index 2 is the third.
    const ScreenKeyBoardLayout* echo =
        layout != nullptr && layout->GetPartCount() > kEchoPart ? layout->GetPart(kEchoPart) : nullptr;
    if (echo != nullptr)
    {
        UScreenKeyBoardLayout::Place(m_pInputStringText, *echo);
        m_pInputStringText->SetTextDisplay(echo->key == 0);
    }

    // Must come after the echo line exists, because its last step reads the echo text to enable or
    // disable clear all.
    CreateFunctionKeys();
    InitFocus();
    SetPasteImgName("TouchPanel_Background_Qwerty", STATE_MAX);

    // The Lock key takes over the state the holder already has, so a view opened with Caps Lock on
    // starts in capitals. The captions need no refresh yet, as no character key is placed.
    if (SendSyncMessage(ID_CAPS_HOLDER, MSG_CAPS_LOCK, kCapsAsk, 0) != 0)
        m_pLock->SetSelected(true);
    // Subscribed last, when the keys and the echo line that the handlers use are in place.
    SubscribeMessage(PUB_CAPS_LOCK_CHANGED);
    SubscribeMessage(PUB_INPUT_ENDED);
}

UScreenKeyboardView::~UScreenKeyboardView()
{
    // Unsubscribed first, so that no published message is asked for while the members are being
    // taken down. The layout is not deleted: the view only uses it.
    UnSubscribeMessage(PUB_CAPS_LOCK_CHANGED);
    UnSubscribeMessage(PUB_INPUT_ENDED);
    delete m_pInputStringText;
    m_pInputStringText = nullptr;
    delete m_pKeyboardCtrl;
    m_pKeyboardCtrl = nullptr;
    delete m_pKeyboard;
    m_pKeyboard = nullptr;
}

// Fetches the keys that do not depend on the language and keeps pointers to those the click
// handler compares against. PlaceKeys later gives positions to the ones the layout names.
void UScreenKeyboardView::CreateFunctionKeys()
{
    m_pClearAll = m_pKeyboard->GetKey(CLEAR_ALL_KEY);
    AddCentredIcon(m_pClearAll, "TouchPanel_Qwerty_ButtonIcon_DeleteAll_Normal", STATE_MAX);
    AddCentredIcon(m_pClearAll, "TouchPanel_Qwerty_ButtonIcon_DeleteAll_Invalid", STATE_DISABLE);
    AddCentredIcon(m_pClearAll, "TouchPanel_Qwerty_ButtonIcon_DeleteAll_Normal_Press", STATE_SINK);
    m_pClearAll->SetTransparentToParent(true);

    m_pExit = CreateIconKey(UScreenKeyboard::EXIT_KEY, "TouchPanel_Qwerty_ButtonIcon_ExitKeyboard");
    // These replace two of the backgrounds CreateIconKey has just set, so they have to follow it.
    m_pExit->SetPasteImgName("TouchPanel_Button1_Normal", STATE_MAX);
    m_pExit->SetPasteImgName("TouchPanel_Button1_Normal_Press", STATE_SINK);

    CreateIconKey(8, "TouchPanel_Qwerty_ButtonIcon_Backspace");
    CreateIconKey(9, "TouchPanel_Qwerty_ButtonIcon_Tab");
    m_pLock = CreateIconKey(UScreenKeyboard::LOCK_KEY, "TouchPanel_Qwerty_ButtonIcon_CapsLock");
    CreateIconKey(13, "TouchPanel_Qwerty_ButtonIcon_Enter");
    m_pLeftShift = CreateIconKey(UScreenKeyboard::LEFT_SHIFT_KEY, "TouchPanel_Qwerty_ButtonIcon_Shift");
    m_pRightShift = CreateIconKey(UScreenKeyboard::RIGHT_SHIFT_KEY, "TouchPanel_Qwerty_ButtonIcon_Shift");

    m_pIME = m_pKeyboard->GetKey(UScreenKeyboard::IME_KEY);
    m_pAltGr = m_pKeyboard->GetKey(UScreenKeyboard::AltGr_KEY);
    m_pAltGr->SetCaption("Alt Gr");
    m_pKeyboard->GetKey(32);
    m_pKeyboard->GetKey(127)->SetCaption("Del");

    CreateIconKey(147, "TouchPanel_Qwerty_ButtonIcon_CursorLeft");
    CreateIconKey(153, "TouchPanel_Qwerty_ButtonIcon_CursorRight");
    CreateIconKey(144, "TouchPanel_Qwerty_ButtonIcon_Cursorup");
    CreateIconKey(145, "TouchPanel_Qwerty_ButtonIcon_Cursordown");

    m_pExitDialog = m_pKeyboard->GetKey(UScreenKeyboard::EXIT_DIALOG);
    m_pExitDialog->SetCaption(NLSTranslate(const_cast<char*>("Exit")));
    m_pExitDialog->SetTextFont("TouchPadSoftKeyWithIcon");
    m_pExitDialog->SetPasteImgName("TouchPanel_Button1_Normal", STATE_MAX);
    m_pExitDialog->SetPasteImgName("TouchPanel_Button1_Normal_Press", STATE_SINK);
    m_pExitDialog->SetTextAlign(Align_HCenter, Align_VCenter);
    // 36 pixels from the left, centred vertically: the caption is centred
    // in the space right of the icon.
    const UPoint iconAt(kExitDialogIconX, -1);
    m_pExitDialog->AddTpBtnIcon("TouchPanel_Qwerty_ButtonIcon_ESC_Normal", iconAt, 0, STATE_MAX);
    m_pExitDialog->AddTpBtnIcon("TouchPanel_Qwerty_ButtonIcon_ESC_Invalid", iconAt, 0, STATE_DISABLE);
    m_pExitDialog->AddTpBtnIcon("TouchPanel_Qwerty_ButtonIcon_ESC_Normal_Press", iconAt, 0, STATE_SINK);

    // PlaceKeys and GetKeyValue tell function keys from character keys by this list, so it must be
    // filled before a language view places its keys.
    m_FunctionKeys.assign(std::begin(kFunctionKeys), std::end(kFunctionKeys));
    UpdateClearAllKey();
}

// Derives five icon names from one base: "TouchPanel_Qwerty_ButtonIcon_Tab" gives that name with
// _Normal, _Normal_Press, _Activated, _Activated_Press and _Invalid added. With a null name the
// key comes back without backgrounds or icons.
UScreenKeyboardKey* UScreenKeyboardView::CreateIconKey(unsigned long code, const char* iconName)
{
    UScreenKeyboardKey* key = m_pKeyboard->GetKey(code);
    if (iconName == nullptr)
    {
        UException::Assert("icon_name", "", __FILE__, __LINE__);
        return key;
    }
    SetKeyBackgrounds(key);
    const std::string base = iconName;
    AddCentredIcon(key, base + "_Normal", STATE_MAX);
    AddCentredIcon(key, base + "_Normal_Press", STATE_SINK);
    AddCentredIcon(key, base + "_Activated", STATE_SELECTED);
    AddCentredIcon(key, base + "_Activated_Press", STATE_SINK_SELECTED);
    AddCentredIcon(key, base + "_Invalid", STATE_DISABLE);
    return key;
}

// Sets no activated icons, since a click on this key posts a request and does not toggle it.
void UScreenKeyboardView::SetImeKeyIcon(const char* iconName)
{
    ZUF_ASSERT(m_pIME);
    if (m_pIME == nullptr || iconName == nullptr)
        return;
    const std::string base = iconName;
    AddCentredIcon(m_pIME, base + "_Normal", STATE_MAX);
    AddCentredIcon(m_pIME, base + "_Invalid", STATE_DISABLE);
    AddCentredIcon(m_pIME, base + "_Normal_Press", STATE_SINK);
}

void UScreenKeyboardView::SetKeyboardCtrl(UScreenKeyboardCtrl* ctrl)
{
    // Setting the same table again must do nothing, or the delete below would destroy the table
    // about to be kept.
    if (ctrl == m_pKeyboardCtrl)
        return;
    // The view owns its table, so a pointer obtained earlier from GetKeyboardCtrl is invalid after
    // a change.
    delete m_pKeyboardCtrl;
    m_pKeyboardCtrl = ctrl;
}

void UScreenKeyboardView::InitKeyboard(UScreenKeyboardCtrl* ctrl)
{
    SetKeyboardCtrl(ctrl);
    // The state goes first because Caps Lock may already be on. CreateKeys then fills the list of
    // character keys that the caption refresh walks; refreshed earlier, the list would be empty
    // and the keys would stay blank.
    UpdateKeyboardState();
    CreateKeys();
    RefreshKeyCaptions();
    SetImeIcon();
}

void UScreenKeyboardView::Dispose(UScreenKeyboardView* view)
{
    if (view == nullptr)
        return;
    // Inside a send, functions of this object are still on the call stack and the send scope will
    // write to its depth counter on return, so deletion has to wait.
    if (view->IsSending())
        view->DeleteLater();
    else
        delete view;
}

// Function codes and character values share one number space without clashing. Codes such as 144
// or 153 lie above ASCII, but a character beyond ASCII has at least two UTF-8 bytes, which packed
// together give 32962 (0x80C2) or more.
bool UScreenKeyboardView::IsFunctionKey(unsigned long code) const
{
    return std::find(m_FunctionKeys.begin(), m_FunctionKeys.end(), code) != m_FunctionKeys.end();
}

// --- messages --------------------------------------------------------------------------------

void UScreenKeyboardView::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    switch (msg->Message)
    {
    case PUB_CAPS_LOCK_CHANGED: OnCapsLockChanged(msg->WParam == 1); break;
    case PUB_INPUT_ENDED: ClearInput(); break;
    default: UWidget::HandleSyncMessage(msg); break;
    }
}

void UScreenKeyboardView::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == MAIL_BUTTON_CLICKED)
    {
        OnChildClicked(mail->ChildId);
        return;
    }
    UWidget::HandleChildMessage(mail);
}

// Only the modifier branches run on to the end, where state and captions are renewed; the other
// branches return because they leave the modifiers alone or, for a plain key, release them through
// nested clicks that come back here.
void UScreenKeyboardView::OnChildClicked(int childId)
{
    UObject* child = ChildWithId(childId);
    UGraphObject* obj = dynamic_cast<UGraphObject*>(child);
    ZUF_ASSERT(child&&obj);
    ZUF_ASSERT(m_pExit && m_pIME && m_pLock && m_pAltGr && m_pLeftShift);
    if (obj == nullptr || m_pExit == nullptr || m_pIME == nullptr || m_pLock == nullptr || m_pAltGr == nullptr ||
        m_pLeftShift == nullptr)
        return;
    if (obj == m_pExit)
    {
        // Posted, not sent, so this click handler does not wait for the factory.
        PostMessage(ID_KEYBOARD_FACTORY, MSG_EXIT_KEYBOARD, 0, 0);
        return;
    }
    if (obj == m_pIME)
    {
        PostMessage(ID_KEYBOARD_FACTORY, MSG_SWITCH_IME, 0, 0);
        return;
    }
    if (obj == m_pLock)
    {
        const bool on = !m_pLock->IsSelected();
        // Toggled before the send: should the holder publish the change while the send is running,
        // OnCapsLockChanged finds the key already right and returns.
        m_pLock->SetSelected(on);
        SendScope sending(*this);
        SendSyncMessage(ID_CAPS_HOLDER, MSG_CAPS_LOCK, kCapsSet, on ? 1 : 0);
    }
    else if (obj == m_pAltGr)
    {
        m_pAltGr->SetSelected(!m_pAltGr->IsSelected());
    }
    else if (obj == m_pLeftShift || (m_pRightShift != nullptr && obj == m_pRightShift))
    {
        // The left key alone decides and the right one copies it, so both always show the same
        // state, whichever was pressed. UpdateKeyboardState asserts this.
        const bool on = !m_pLeftShift->IsSelected();
        m_pLeftShift->SetSelected(on);
        if (m_pRightShift != nullptr)
            m_pRightShift->SetSelected(on);
    }
    else if (obj == m_pExitDialog)
    {
        PublishMessage(PUB_TOUCHPAD_OK, 1, 0);
        PostMessage(kBroadcastId, PUB_TOUCHPAD_OK, 0, 0);
        return;
    }
    else if (obj == m_pClearAll)
    {
        OnClearAll();
        return;
    }
    else
    {
        OnKeyPressed(obj);
        return;
    }
    UpdateKeyboardState();
    RefreshKeyCaptions();
}

// Follows a change made elsewhere and does not report it back to the holder, which would send the
// same news round again.
void UScreenKeyboardView::OnCapsLockChanged(bool on)
{
    if (m_pLock == nullptr || on == m_pLock->IsSelected())
        return;
    m_pLock->SetSelected(on);
    UpdateKeyboardState();
    RefreshKeyCaptions();
}

// --- the view's operations --------------------------------------------------------------------

void UScreenKeyboardView::ClearInput()
{
    SetInputText(nullptr, 0);
}

void UScreenKeyboardView::SetInputText(const char* text, int caret)
{
    if (m_pInputStringText != nullptr)
    {
        m_pInputStringText->SetCaption(text != nullptr ? text : "");
        m_pInputStringText->SetCaretPosi(caret);
    }
    // Judged by the text passed in, not by reading the echo line back as UpdateClearAllKey does.
    if (m_pClearAll != nullptr)
        m_pClearAll->SetEnable(text != nullptr && *text != '\0');
}

void UScreenKeyboardView::SetIntelligent(bool)
{
}

void UScreenKeyboardView::SetFillChar(char c)
{
    if (m_pInputStringText != nullptr)
        m_pInputStringText->SetFillChar(c);
}

// The key keeps one code, the character of its normal state, and the table translates it for the
// current state. Function keys bypass the table, so they mean the same under every modifier. A
// result of 0 means there is nothing to type, also when no table is set yet.
unsigned UScreenKeyboardView::GetKeyValue(UScreenKeyboardKey* key)
{
    if (key == nullptr)
        return 0;
    const unsigned long code = key->GetKeyCode();
    if (IsFunctionKey(code))
        return static_cast<unsigned>(code);
    return m_pKeyboardCtrl != nullptr ? m_pKeyboardCtrl->GetValue(static_cast<uint32_t>(code)) : 0;
}

// The value is read before the latches are released, since releasing them changes what the table
// gives. With Shift latched, a press on the key for a reads A, returns the keyboard to normal and
// then sends A.
void UScreenKeyboardView::OnKeyPressed(UGraphObject* key)
{
    if (key == nullptr)
    {
        UException::Assert("button", "", __FILE__, __LINE__);
        return;
    }
    // The cast below is valid only for a keyboard key, and any other child's click can arrive
    // here.
    if (key->GetType() != UScreenKeyboardKey::kType)
        return;
    const unsigned value = GetKeyValue(static_cast<UScreenKeyboardKey*>(key));
    // A key without a character in this state leaves Shift and AltGr latched, so the user can
    // still pick another key.
    if (value == 0)
        return;
    InputKey(value);
    if (std::find(std::begin(kPassedKeys), std::end(kPassedKeys), value) != std::end(kPassedKeys))
    {
        SendKeyCode(value);
        return;
    }
    // A latched modifier goes with the character it changed.
    if (IsAltGrSelected())
        ClickKey(m_pAltGr);
    // One click is enough for both Shift keys, as the click handler sets them together. With AltGr
    // also latched, the state has passed from Shift + AltGr to Shift and now drops to normal, or
    // to Caps Lock if that is on.
    if (IsShiftSelected())
        ClickKey(m_pLeftShift);
    if (value < 128)
        SendKeyCode(value);
    else
        SendKeyString(value);
}

// Goes through the virtual GetKeyValue, so a caption shows exactly what a press would type in the
// current state.
void UScreenKeyboardView::RefreshKeyCaptions()
{
    for (UScreenKeyboardKey* key : m_CharKeys)
        key->SetCaption(screenkeyboard::ValueText(GetKeyValue(key)).c_str());
}

void UScreenKeyboardView::InputKey(unsigned code)
{
    if (m_pInputStringText == nullptr || m_pInputStringText->IsDisabled())
        return;
    m_pInputStringText->InputKey(code);
    UpdateClearAllKey();
}

void UScreenKeyboardView::UpdateClearAllKey()
{
    if (m_pClearAll == nullptr || m_pInputStringText == nullptr)
        return;
    const char* text = m_pInputStringText->GetInputText();
    m_pClearAll->SetEnable(text != nullptr && *text != '\0');
}

// The bytes have to be counted before the echo line is emptied. For the text "aé" the message
// carries 3, one byte for a and two for é. With a disabled echo line the count is 0 and the
// message is still sent.
long long UScreenKeyboardView::OnClearAll()
{
    ZUF_ASSERT(m_pInputStringText);
    int bytes = 0;
    if (m_pInputStringText != nullptr && !m_pInputStringText->IsDisabled())
    {
        const char* text = m_pInputStringText->GetInputText();
        bytes = text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
    }
    InputKey(static_cast<unsigned>(CLEAR_ALL_KEY));
    return SendToFocus(MSG_KEY_CHAR, static_cast<short>(bytes), static_cast<long long>(CLEAR_ALL_KEY));
}

// --- for the language views ----------------------------------------------------------------------

void UScreenKeyboardView::PlaceKeys(const uint32_t* normal, int count)
{
    // Emptied even when there is no layout, so a repeated call neither doubles keys nor keeps old
    // ones.
    m_CharKeys.clear();
    if (m_pLayout == nullptr)
        return;
    const ScreenKeyBoardLayout* records = m_pLayout->GetKeys();
    const int printing_size = normal != nullptr && count > 0 ? count : 0;
    int j = 0;
    for (int i = 0; i < m_pLayout->GetKeyCount(); ++i)
    {
        const ScreenKeyBoardLayout& record = records[i];
        unsigned long code = record.key;
        if (code == 0)
        {
            ZUF_ASSERT(j < printing_size);
            // The table is used up: the record has no key to place.
            if (j >= printing_size)
                continue;
            code = normal[j++];
        }
        UScreenKeyboardKey* key = m_pKeyboard->GetKey(code);
        UScreenKeyBoardLayout::Place(key, record);
        // Only character keys are listed, because the caption refresh would otherwise overwrite
        // captions such as "Del" and "Alt Gr".
        if (!IsFunctionKey(code))
            m_CharKeys.push_back(key);
    }
}

void UScreenKeyboardView::UpdateKeyboardState()
{
    if (m_pKeyboardCtrl == nullptr)
        return;
    ZUF_ASSERT(m_pLock);
    ZUF_ASSERT(m_pAltGr);
    ZUF_ASSERT(m_pLeftShift);
    const bool caps = m_pLock != nullptr && m_pLock->IsSelected();
    const bool altGr = m_pAltGr != nullptr && m_pAltGr->IsSelected();
    const bool shift = m_pLeftShift != nullptr && m_pLeftShift->IsSelected();
    if (m_pRightShift != nullptr && m_pLeftShift != nullptr)
        ZUF_ASSERT(m_pLeftShift->IsSelected() == m_pRightShift->IsSelected());
    // The pairs are tested before the single modifiers, or Caps Lock with Shift would end as plain
    // Caps Lock. Shift with AltGr comes first of all, so with all three on the result is
    // SHIFT_ALTGR and Caps Lock has no effect.
    UScreenKeyBoardState::State state = UScreenKeyBoardState::NORMAL;
    if (shift && altGr)
        state = UScreenKeyBoardState::SHIFT_ALTGR;
    else if (caps && shift)
        state = UScreenKeyBoardState::CAPS_SHIFT;
    else if (caps && altGr)
        state = UScreenKeyBoardState::CAPS_ALTGR;
    else if (caps)
        state = UScreenKeyBoardState::CAPS;
    else if (shift)
        state = UScreenKeyBoardState::SHIFT;
    else if (altGr)
        state = UScreenKeyBoardState::ALTGR;
    m_pKeyboardCtrl->SetState(state);
}

bool UScreenKeyboardView::IsShiftSelected() const
{
    return m_pLeftShift != nullptr && m_pLeftShift->IsSelected();
}

bool UScreenKeyboardView::IsAltGrSelected() const
{
    return m_pAltGr != nullptr && m_pAltGr->IsSelected();
}

// For callers that send a character through SendKey or SendText, which leave the latches as they
// are.
void UScreenKeyboardView::ReleaseShift()
{
    if (IsShiftSelected())
        ClickKey(m_pLeftShift);
}

void UScreenKeyboardView::ReleaseAltGr()
{
    if (IsAltGrSelected())
        ClickKey(m_pAltGr);
}

void UScreenKeyboardView::ClickKey(UScreenKeyboardKey* key)
{
    if (key == nullptr)
        return;
    UObject* parent = dynamic_cast<UObject*>(key->Parent());
    if (parent == nullptr)
        return;
    // The mail lives on the stack and the parent is called directly, so when this returns the
    // click has been dealt with, and for a modifier the state and captions are already new.
    UChildMessage mail{key->GetId(), MAIL_BUTTON_CLICKED, 0, 0, 0};
    parent->HandleChildMessage(&mail);
}

// All messages to the focused widget pass through here, which is what makes IsSending cover them.
// The answer is fetched before the scope ends and lowers the depth.
long long UScreenKeyboardView::SendToFocus(int message, short wParam, long long lParam)
{
    SendScope sending(*this);
    return SendSyncMessage(ID_FOCUS_MANAGER, message, wParam, lParam);
}

long long UScreenKeyboardView::SendKeyCode(unsigned code)
{
    return SendToFocus(MSG_KEY_CHAR, 0, code);
}

long long UScreenKeyboardView::SendKeyString(unsigned code)
{
    // Four bytes are copied into ten zeroed ones, so the string is always terminated. On a
    // little-endian machine é, held as 0xA9C3, becomes the bytes C3 A9 followed by zeros. The
    // buffer is gone once the send returns, so a receiver may use the address only during the
    // message.
    char text[10] = {};
    std::memcpy(text, &code, sizeof code);
    return SendToFocus(MSG_INPUT_STRING, 0, reinterpret_cast<long long>(text));
}

// Does what OnKeyPressed does with a value but leaves Shift and AltGr latched. Code 127 still goes
// as a key, 128 and above as a string.
long long UScreenKeyboardView::SendKey(unsigned code)
{
    InputKey(code);
    return code > 127 ? SendKeyString(code) : SendKeyCode(code);
}

// The echo line is not touched here; null is sent as an empty string.
long long UScreenKeyboardView::SendText(const char* text)
{
    return SendToFocus(MSG_INPUT_STRING, 0, reinterpret_cast<long long>(text != nullptr ? text : ""));
}
