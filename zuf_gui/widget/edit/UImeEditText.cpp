#include "UImeEditText.h"

#include "UCharsetCodec.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UGlobalCharsetCodec.h"
#include "UMessage.h"
#include "UStringArray.h"

#include <cstdint>
#include <cstring>

namespace
{
// The low 16 bits of a message's lParam.
uint16_t LowWord(const UMessage* msg)
{
    return static_cast<uint16_t>(msg->LParam & 0xFFFF);
}

const char* TextOf(UEditText* edit)
{
    const char* text = edit != nullptr ? edit->GetInputText() : nullptr;
    return text != nullptr ? text : "";
}
} // namespace

UImeEditText::UImeEditText(UObject* parent, int id, short x, short y, short width, short height)
    : UKeyboardEditText(parent, id, x, y, width, height),
      m_pEditText(nullptr),
      m_nCaretOffset(0),
      m_nFirstIndex(0),
      m_nShownCount(0),
      m_bPressed(false),
      m_nHitIndex(-1),
      mOverlayX(0)
{
    SetEditingEnable(false);
}

UImeEditText::~UImeEditText() = default;

void UImeEditText::SetEditText(UKeyboardEditText* partner)
{
    if (partner == nullptr)
        UException::Assert("edit_text", "", __FILE__, __LINE__);
    m_pEditText = partner;
}

void UImeEditText::SetOverlayString(const UString& overlay)
{
    mOverlayString = overlay;
    Repaint();
}

void UImeEditText::SetOverlayX(int16_t x)
{
    mOverlayX = x;
    Repaint();
}

void UImeEditText::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    switch (msg->Message)
    {
    case MSG_NEW_CN_BAR:
    case MSG_NEW_EN_BAR:
        ClearLines();
        msg->Result = 1;
        break;
    case MSG_DESTROY_BAR: ClearLines(); break;
    case MSG_MOVE_CARET: MoveCaret(static_cast<int16_t>(LowWord(msg))); break;
    case MSG_CARET_OFFSET: msg->Result = m_nCaretOffset; break;
    case MSG_SET_CANDIDATES:
    {
        const auto* list = reinterpret_cast<const UStringArray*>(static_cast<intptr_t>(msg->LParam));
        if (list == nullptr)
        {
            SetCaption("");
            msg->Result = 0;
            break;
        }
        msg->Result = ShowCandidates(*list, msg->WParam);
        break;
    }
    case MSG_SHOW_CODE:
        if (m_pEditText != nullptr)
        {
            const char* text = reinterpret_cast<const char*>(static_cast<intptr_t>(msg->LParam));
            m_pEditText->SetCaption(text != nullptr ? text : "");
            m_pEditText->SetCaretPosi(m_nCaretOffset + msg->WParam);
        }
        break;
    case MSG_UNDONE: OnUndone(LowWord(msg)); break;
    case MSG_PICKED:
        m_nCaretOffset = static_cast<int16_t>(LowWord(msg));
        if (m_pEditText != nullptr)
            m_pEditText->MoveEnd();
        break;
    default: UKeyboardEditText::HandleSyncMessage(msg); break;
    }
}

void UImeEditText::ClearLines()
{
    if (m_pEditText != nullptr)
        m_pEditText->SetCaption("");
    SetCaption("");
    m_nCaretOffset = 0;
}

void UImeEditText::MoveCaret(int step)
{
    if (m_pEditText == nullptr)
        return;
    const int length = static_cast<int>(std::strlen(TextOf(m_pEditText)));
    if (step == 1)
    {
        m_pEditText->MoveRight();
        m_nCaretOffset = static_cast<int16_t>(m_nCaretOffset < length ? m_nCaretOffset + 1 : length);
    }
    else if (step == -1)
    {
        m_pEditText->MoveLeft();
        m_nCaretOffset = static_cast<int16_t>(m_nCaretOffset >= 1 ? m_nCaretOffset - 1 : 0);
    }
    else
    {
        UException::Assert("false", "", __FILE__, __LINE__);
    }
}

void UImeEditText::OnUndone(unsigned codeLength)
{
    if (m_pEditText == nullptr)
        return;
    const char* text = TextOf(m_pEditText);
    UFontDescriptor* font = m_pEditText->GetTextFont();
    const UCharsetCodec* codec = font != nullptr && font->CharsetCodec() != nullptr
                                     ? font->CharsetCodec()
                                     : UGlobalCharsetCodec::Instance()->CharsetCodec();
    const char* rest = text;
    while (*rest != '\0' && rest[1] != '\0' && codec->CharSize(rest) == 2)
        rest += 2;
    const int remaining = static_cast<int>(std::strlen(rest));
    // More code than text left would put the caret before the line.
    const int offset = remaining > static_cast<int>(codeLength) ? remaining - static_cast<int>(codeLength) : 0;
    m_nCaretOffset = static_cast<int16_t>(offset);
    m_pEditText->SetCaretPosi(offset);
}

int UImeEditText::TextWidth(const std::string& text)
{
    UFontDescriptor* font = GetTextFont();
    return font != nullptr ? font->GetStringDim(text.c_str()).width : 0;
}

int UImeEditText::ShowCandidates(const UStringArray& candidates, int first)
{
    int shown = 0;
    SetEnable(true);
    m_Candidates.clear();
    for (int i = 0; i < candidates.size(); ++i)
        m_Candidates.emplace_back(candidates[i] != nullptr ? candidates[i] : "");
    m_nFirstIndex = first;
    const int room = GetWidth() - TextWidth(kGap);
    std::string line;
    for (int i = first; i >= 0 && i < static_cast<int>(m_Candidates.size()); ++i)
    {
        const std::string tentative = line + kGap + m_Candidates[static_cast<size_t>(i)];
        if (room < TextWidth(tentative))
            break;
        line = tentative;
        shown = i - first + 1;
    }
    m_nShownCount = shown;
    SetCaption(line.c_str());
    return shown;
}

void UImeEditText::ClearHit()
{
    m_nHitIndex = -1;
    mOverlayString = UString();
    mOverlayX = 0;
}

void UImeEditText::FindHit(int x)
{
    const char* caption = GetCaption();
    if (caption == nullptr || *caption == '\0')
        return;
    const int start = GetTextPosi(UString(caption)).GetX();
    if (start >= x)
        return;
    std::string line;
    for (int n = 0; n < m_nShownCount; ++n)
    {
        const size_t i = static_cast<size_t>(m_nFirstIndex + n);
        if (i >= m_Candidates.size())
            break;
        const std::string before = line + kGap;
        line = before + m_Candidates[i];
        if (TextWidth(line) >= x - start)
        {
            m_nHitIndex = n;
            mOverlayString = UString(m_Candidates[i].c_str());
            mOverlayX = static_cast<int16_t>(start - GetPosi()->GetX() + TextWidth(before));
            return;
        }
    }
}

void UImeEditText::MouseLBDown(UMessage* msg)
{
    if (IsDisabled() || msg == nullptr)
        return;
    m_bPressed = true;
    ClearHit();
    FindHit(static_cast<int16_t>(msg->LParam & 0xFFFF));
    SendSyncMessage(ID_TOUCHPAD_SOUNDER, MSG_PLAY_TOUCH_SOUND, 0, 0);
    Repaint();
}

void UImeEditText::MouseLBUp(UMessage*)
{
    if (!m_bPressed || IsDisabled())
        return;
    m_bPressed = false;
    if (m_nHitIndex >= 0)
        RequestToParent(REQ_CANDIDATE_TOUCHED, 0, m_nHitIndex);
    ClearHit();
    Repaint();
}
