/*
 * Feeds touched keys to an input-method engine and keeps the keyboard's extra controls in step
 * with what the engine holds. A touch enters through PressKey, which deals with the view's own
 * keys, queues the code when the text box is off, and otherwise calls the derived InputKey; that
 * one asks the engine through PassToIme. The engine pointer is null until a derived view hands one
 * to ReplaceImeBase, so the methods here check it before use. The controls have to exist before a
 * derived view gives their ids to its engine.
 */
#include "UScreenKeyboardEnCnView.h"

#include "ScreenKeyBoardLayout.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UID.h"
#include "UImeBase.h"
#include "UImeEditText.h"
#include "UImeMethod.h"
#include "UKeyboardEditText.h"
#include "UMessage.h"
#include "UScreenKeyBoardLayout.h"
#include "UScreenKeyboard.h"
#include "UScreenKeyboardKey.h"
#include "UScreenKeyboardTables.h"
#include "UWinKiQueue.h"

#include <map>
#include <string>

namespace
{
// Where the echo and candidate lines go when the layout does not say, and
// the part records that do.
constexpr short kEnCnEchoX = 7, kEnCnEchoY = 18;
constexpr short kEnCnCandidatesX = 7, kEnCnCandidatesY = 170, kEnCnCandidatesWidth = 1637, kEnCnCandidatesHeight = 134;
// Part indexes in the layout; the keyboard factory takes parts 0 and 1 for the view itself and the
// group background.
constexpr int kEnCnEchoPart = 2, kEnCnCandidatesPart = 3;
} // namespace

// The input method is asked of the manager once, here, and is not updated afterwards; a switch of
// method is met by the factory building a new view.
UScreenKeyboardEnCnView::UScreenKeyboardEnCnView(UObject* parent, UScreenKeyBoardLayout* layout)
    : UScreenKeyboardView(parent, layout),
      m_nImeMethod(static_cast<int>(SendSyncMessage(ID_IME_MANAGER, MSG_GET_IME_METHOD, 0, 0)))
{
}

UScreenKeyboardEnCnView::~UScreenKeyboardEnCnView()
{
    // Runs before the base destructor, so the engine's input is ended while the rest of the view
    // still exists.
    ReplaceImeBase(nullptr);
}

void UScreenKeyboardEnCnView::HandleChildRequest(UChildMessage* request)
{
    // The id is compared as well, so that the same request from another child still goes to the
    // base view.
    if (request->Message == REQ_CANDIDATE_TOUCHED && m_pImeEditText != nullptr &&
        request->ChildId == m_pImeEditText->GetId())
    {
        // The low word is the index on the line, so touching index 2 reaches InputKey as 1024 + 2
        // = 1026, above the character codes.
        InputKey(CANDIDATE_KEY_BASE + static_cast<unsigned>(request->LParam & 0xFFFF));
        return;
    }
    if (request->Message == REQ_INPUT_TEXT)
    {
        // The answer is the text pointer itself carried as an integer; the asker has to cast it
        // back.
        request->Result = static_cast<long long>(reinterpret_cast<intptr_t>(GetInputStringText()->GetInputText()));
        return;
    }
    UScreenKeyboardView::HandleChildRequest(request);
}

void UScreenKeyboardEnCnView::ClearInput()
{
    UScreenKeyboardView::ClearInput();
    if (m_pImeEditText != nullptr)
        m_pImeEditText->SetCaption("");
    if (m_pImeBase != nullptr)
        m_pImeBase->OnESC();
}

void UScreenKeyboardEnCnView::SetIntelligent(bool intelligent)
{
    if (m_pImeBase == nullptr)
        return;
    m_pImeBase->SetIntelligent(intelligent);
    // Engines other than the English one keep their candidate line and page keys whatever the
    // setting.
    if (m_pImeBase->GetImeMethod() != UImeMethod::IME_ENGLISH)
        return;
    for (UGraphObject* control : {static_cast<UGraphObject*>(m_pImeEditText), static_cast<UGraphObject*>(m_pPrevPage),
                                  static_cast<UGraphObject*>(m_pNextPage)})
    {
        // Each control is null until CreateImeControls has run, and the setting can arrive before
        // that.
        if (control == nullptr)
            continue;
        control->SetCanBeVisible(intelligent);
        if (intelligent)
            control->Show();
        else
            control->Hide();
    }
}

void UScreenKeyboardEnCnView::SetFillChar(char c)
{
    UScreenKeyboardView::SetFillChar(c);
    if (m_pImeBase != nullptr)
        m_pImeBase->SetIsPassword(c != 0);
}

void UScreenKeyboardEnCnView::InputKey(unsigned) {}

long long UScreenKeyboardEnCnView::OnClearAll()
{
    // Handled as a touch of the clear-all key first; the manager's own input is then ended too,
    // and its answer is what the caller gets.
    OnKeyPressed(m_pClearAll);
    return SendSyncMessage(ID_IME_MANAGER, MSG_END_INPUT, 0, 0);
}

void UScreenKeyboardEnCnView::CommitImeResult()
{
    ZUF_ASSERT(m_pImeBase);
    if (m_pImeBase == nullptr)
        return;
    const char* result = m_pImeBase->GetResult();
    // Sent before OnESC, because the text is still the engine's own buffer at this point.
    SendText(result != nullptr ? result : "");
    m_pImeBase->OnESC();
}

void UScreenKeyboardEnCnView::CreateImeControls()
{
    UKeyboardEditText* echo = GetInputStringText();
    UScreenKeyBoardLayout* layout = GetLayout();
    const ScreenKeyBoardLayout* echoPart = layout != nullptr ? layout->GetPart(kEnCnEchoPart) : nullptr;
    if (echoPart != nullptr)
        UScreenKeyBoardLayout::Place(echo, *echoPart);
    else
        echo->SetPosi(kEnCnEchoX, kEnCnEchoY);
    // The candidate line is made once; a further call keeps the existing one with its id.
    if (m_pImeEditText == nullptr)
    {
        const int id = UID::GetInstance()->GetNewGlobalID();
        m_pImeEditText =
            new UImeEditText(this, id, kEnCnCandidatesX, kEnCnCandidatesY, kEnCnCandidatesWidth, kEnCnCandidatesHeight);
        // Registered under the new id because the engine is told only this id, not the pointer, to
        // reach the line.
        UID::GetInstance()->RegisterID(id, m_pImeEditText);
        const ScreenKeyBoardLayout* part = layout != nullptr ? layout->GetPart(kEnCnCandidatesPart) : nullptr;
        if (part != nullptr)
            UScreenKeyBoardLayout::Place(m_pImeEditText, *part);
        m_pImeEditText->SetEditText(echo);
    }
    m_pPrevPage = CreateIconKey(UScreenKeyboard::PREV_PAGE_KEY, "TouchPanel_Qwerty_ButtonIcon_PreviousPage");
    m_pNextPage = CreateIconKey(UScreenKeyboard::NEXT_PAGE_KEY, "TouchPanel_Qwerty_ButtonIcon_NextPage");
    m_pTextBoxKey = GetKeyboard()->GetKey(UScreenKeyboard::EDIT_TEXT_KEY);
    m_pTextBoxKey->SetCanBeVisible(false);
    m_pTextBoxKey->Hide();
}

void UScreenKeyboardEnCnView::CreateImeKeys()
{
    PlaceKeys(UScreenKeyboardTables::GetTable(UScreenKeyboardTables::US, 0), UScreenKeyboardTables::KEY_COUNT);
    CreateImeControls();
}

// Wraps the code in a key message whose other fields are zero. Without an engine the answer is
// PASS_ON, so a caller treats the key as not taken.
int UScreenKeyboardEnCnView::PassToIme(unsigned code)
{
    ZUF_ASSERT(m_pImeBase);
    if (m_pImeBase == nullptr)
        return UImeBase::PASS_ON;
    UMessage msg{};
    msg.Message = UImeBase::MSG_KEY;
    msg.LParam = static_cast<long long>(code);
    return m_pImeBase->MsgKeyChar(&msg);
}

void UScreenKeyboardEnCnView::EnableClearAll(bool enable)
{
    ZUF_ASSERT(m_pClearAll);
    if (m_pClearAll != nullptr)
        m_pClearAll->SetEnable(enable);
}

void UScreenKeyboardEnCnView::UpdatePageKeys(bool inputPending)
{
    if (m_pPrevPage == nullptr || m_pNextPage == nullptr)
        return;
    if (!inputPending)
    {
        m_pPrevPage->SetEnable(false);
        m_pNextPage->SetEnable(false);
        return;
    }
    ZUF_ASSERT(m_pImeBase);
    if (m_pImeBase == nullptr)
        return;
    std::map<int, int> frames;
    short current = 0;
    int total = 0;
    m_pImeBase->GetFrameInfo(frames, current, total);
    int shown = 0;
    // Sums the candidates on all pages up to the current one. With pages of 5, 4 and 6 and a total
    // of 15, page 1 gives 9, so there is a next page; page 2 gives 15 and the next-page key goes
    // off.
    for (const auto& [frame, count] : frames)
    {
        if (frame >= 0 && frame <= current)
            shown += count;
    }
    m_pPrevPage->SetEnable(current > 0);
    m_pNextPage->SetEnable(shown < total);
}

// The old engine is deleted before the new pointer is stored, so the engine passed in must not be
// the current one.
void UScreenKeyboardEnCnView::ReplaceImeBase(UImeBase* ime)
{
    if (m_pImeBase != nullptr)
    {
        m_pImeBase->OnESC();
        delete m_pImeBase;
    }
    m_pImeBase = ime;
}

void UScreenKeyboardEnCnView::PressKey(UGraphObject* object, bool& textBoxOn, bool endInputFirst)
{
    // The static_cast below relies on this type check; other objects, and null, are left to the
    // base view.
    if (object == nullptr || object->GetType() != UScreenKeyboardKey::kType)
    {
        UScreenKeyboardView::OnKeyPressed(object);
        return;
    }
    unsigned value = GetKeyValue(static_cast<UScreenKeyboardKey*>(object));
    switch (value)
    {
    case 0:
        return;
    // These two codes, like the page keys below, go to InputKey even while the text box is off.
    case 144:
    case 145:
        InputKey(value);
        return;
    case UScreenKeyboard::EDIT_TEXT_KEY:
        // The flag is the caller's own variable, so the change outlasts this view when the caller
        // passes a static one.
        textBoxOn = !textBoxOn;
        RefreshInputBox(textBoxOn);
        return;
    case UScreenKeyboard::PREV_PAGE_KEY:
        // The engine pages with the cursor keys.
        InputKey(144);
        return;
    case UScreenKeyboard::NEXT_PAGE_KEY:
        InputKey(145);
        return;
    default:
        break;
    }
    if (!textBoxOn)
    {
        UWinKiQueue::PutKi(static_cast<SKIOHead>(0), value, 0, 0);
        return;
    }
    // The manager's input has to end before the key reaches this view's engine, or both would hold
    // pending input.
    if (endInputFirst)
        SendSyncMessage(ID_IME_MANAGER, MSG_END_INPUT, 0, 0);
    InputKey(value);
}

void UScreenKeyboardEnCnView::RefreshInputBox(bool textBoxOn)
{
    if (m_pImeEditText != nullptr)
    {
        m_pImeEditText->SetCaption("");
        m_pImeEditText->SetEnable(textBoxOn);
        // The engine's input is ended below, so there is nothing left to page through.
        if (m_pPrevPage != nullptr)
            m_pPrevPage->SetEnable(false);
        if (m_pNextPage != nullptr)
            m_pNextPage->SetEnable(false);
    }
    GetInputStringText()->SetEnable(textBoxOn);
    if (m_pImeBase != nullptr)
        m_pImeBase->OnESC();
    if (m_pTextBoxKey != nullptr)
    {
        // The icon shows what the next touch will do: while the box is on, it offers to hide it.
        const std::string base =
            textBoxOn ? "TouchPanel_Qwerty_ButtonIcon_TextBoxHide" : "TouchPanel_Qwerty_ButtonIcon_TextBoxDisplay";
        const struct
        {
            const char* suffix;
            int state;
        } looks[] = {
            {"_Normal", 18}, {"_Invalid", 1}, {"_Normal_Press", 3}, {"_Activated", 7}, {"_Activated_Press", 9}};
        for (const auto& look : looks)
            m_pTextBoxKey->SetPasteImgName((base + look.suffix).c_str(),
                                           static_cast<UWidget::UWidgetState>(look.state));
    }
    // Called on the base by name: a derived UpdateClearAllKey may itself call RefreshInputBox, as
    // the English view's does, and a virtual call would then recurse without end.
    UScreenKeyboardView::UpdateClearAllKey();
}

void UScreenKeyboardEnCnView::UpdateKeysAfterInput()
{
    // The echo line's text decides whether input is pending; null counts as empty.
    const char* text = GetInputStringText()->GetInputText();
    const bool pending = text != nullptr && text[0] != '\0';
    EnableClearAll(pending);
    UpdatePageKeys(pending);
}

bool UScreenKeyboardEnCnView::IsControlKey(unsigned code)
{
    switch (code)
    {
    case 8:
    case 9:
    case 13:
    case 32:
    case 127:
    case 144:
    case 145:
    case 147:
    case UScreenKeyboardView::CLEAR_ALL_KEY:
    case 153:
        return true;
    default:
        return false;
    }
}

bool UScreenKeyboardEnCnView::IsLetterOrDigit(unsigned code)
{
    // Compares plain ASCII ranges, so the result does not depend on the locale and accented
    // letters are not accepted.
    return (code >= '0' && code <= '9') || (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
}
