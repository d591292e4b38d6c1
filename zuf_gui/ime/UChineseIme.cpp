/*
 * Turns key presses into Chinese text. Letters gather in a code held by the input object, which
 * searches candidates for it; the bar shows them a page at a time, and each pick joins the chosen
 * words until no code is left. MsgKeyChar sorts the keys and answers PASS_ON, CONSUMED or
 * RESULT_READY, the last once the text for GetResult has been set. The page state is m_nCurFrame
 * with m_mapFrames, the number of candidates each page showed, and it must be cleared whenever the
 * candidates are replaced.
 */
#include "UChineseIme.h"

#include "UChineseInput.h"
#include "UException.h"
#include "UImeMethod.h"
#include "UMessage.h"
#include "UStringArray.h"
#include "UPinYinInput.h"
#include "UWuBiInput.h"

#include <algorithm>
#include <cstring>

namespace
{
bool IsLetter(uint32_t key)
{
    return (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z');
}

long long AddressOf(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}

} // namespace

UChineseIme::UChineseIme()
{
    SetCapsLock(QueryCapsLock());
    SubscribeMessage(MSG_CAPS_LOCK);
    // During an input these keys take the first candidate and are then added to the text
    // themselves; see the last branch of OnCharDefault.
    m_vecUnRefreshKeys = {44, 46, 59, 39, 123, 125, 92, 45, 43, 41, 40, 42, 38, 94, 37, 36, 35, 64, 33, 33, 126};
}

UChineseIme::~UChineseIme()
{
    delete m_pInput;
}

void UChineseIme::SetInputMethod(int method)
{
    UChineseInput* p_ChineseInput = nullptr;
    if (method == UImeMethod::IME_PINYIN)
        p_ChineseInput = new UPinYinInput;
    else if (method == UImeMethod::IME_WUBI)
        p_ChineseInput = new UWuBiInput;
    else
        ZUF_ASSERT(false);
    SetInputMethod(p_ChineseInput);
}

// Takes ownership: the former input is deleted along with its code and candidates. A null never
// replaces the present input.
void UChineseIme::SetInputMethod(UChineseInput* p_ChineseInput)
{
    ZUF_ASSERT(p_ChineseInput);
    if (p_ChineseInput == nullptr)
        return;
    delete m_pInput;
    m_pInput = p_ChineseInput;
}

int UChineseIme::GetImeMethod() const
{
    return m_pInput != nullptr ? m_pInput->GetInputMethod() : UImeMethod::IME_NONE;
}

char* UChineseIme::GetResult()
{
    // Points into m_strResult, so it holds only until that string next changes, for example when a
    // new input starts and Init clears it.
    return m_strResult.data();
}

void UChineseIme::GetFrameInfo(std::map<int, int>& frames, short& currentFrame, int& loaded)
{
    frames = m_mapFrames;
    currentFrame = static_cast<short>(m_nCurFrame);
    loaded = m_pInput != nullptr ? static_cast<int>(m_pInput->GetCandidates().size()) : 0;
}

bool UChineseIme::IsSelecteVocableEnd() const
{
    return m_pInput != nullptr && m_pInput->GetCodeLength() == 0;
}

int UChineseIme::GetAllInputCodeLength() const
{
    return m_pInput != nullptr ? m_pInput->GetUsedCodeLength() + m_pInput->GetCodeLength() : 0;
}

bool UChineseIme::IsSpecialKey(short key) const
{
    return std::find(m_vecUnRefreshKeys.begin(), m_vecUnRefreshKeys.end(), key) != m_vecUnRefreshKeys.end();
}

void UChineseIme::ClearProcessInfo()
{
    if (m_pInput != nullptr)
        m_pInput->Reset();
}

void UChineseIme::Init()
{
    m_szDisplayCodes[0] = '\0';
    m_strResult.clear();
}

int UChineseIme::CaretPosition()
{
    return static_cast<int>(SendToBar(MSG_CARET_POSITION, 0));
}

int UChineseIme::MsgKeyChar(UMessage* msg)
{
    if (msg == nullptr)
        return CONSUMED;
    // The low half of LParam is the key and the high half the modifiers: 0x0000000200000061 is key
    // 0x61, 'a', with modifiers 2.
    const auto key = static_cast<uint32_t>(static_cast<uint64_t>(msg->LParam) & 0xFFFFFFFFu);
    const auto modifiers = static_cast<unsigned long>(static_cast<uint64_t>(msg->LParam) >> 32);
    if (GetAltGrPressed(modifiers) || GetAltPressed(modifiers) || m_pInput == nullptr)
        return CONSUMED;
    SetCapsLock(QueryCapsLock());
    // With no input under way, only a letter typed without Caps Lock starts one. An open bar
    // without code, as when follow-ups are shown, skips this test, so digits can pick from it.
    if (GetAllInputCodeLength() == 0 && !m_bBarCreated)
    {
        if (IsCapsLock() || !IsLetter(key))
            return PASS_ON;
        Init();
        ClearValidInputCnt();
        if (!CreateImeBar())
            return PASS_ON;
    }
    switch (key)
    {
    case 8: OnCharBS(); return CONSUMED;
    case 13: return OnCharEnter();
    // Space counts as the key of position 0 and so takes the first candidate of the current page.
    case 32: return OnCharDefault(CANDIDATE_KEY_BASE);
    case 91:
    case 144:
        // On the first page the index stays at 0 and the same page is drawn again.
        if (m_nCurFrame > 0)
            --m_nCurFrame;
        DisplayFrame();
        return CONSUMED;
    case 93:
    case 145: OnCharDown(); return CONSUMED;
    case 127: OnCharDel(); return CONSUMED;
    case 147: OnCharLeft(); return CONSUMED;
    case 153: OnCharRight(); return CONSUMED;
    case 152: OnESC(); return CONSUMED;
    default: return OnCharDefault(key);
    }
}

// Sorts a key into a pick, a letter of the code or a closing character. Positions count from 0 on
// the current page, so '3' and CANDIDATE_KEY_BASE + 2 both mean position 2. Without an input, or
// in a password field, the key is passed on.
int UChineseIme::OnCharDefault(uint32_t key)
{
    if (m_pInput == nullptr || IsPassword())
        return PASS_ON;
    int position = -1;
    if (key >= CANDIDATE_KEY_BASE)
    {
        position = static_cast<int>(key - CANDIDATE_KEY_BASE);
        if (position >= MaxFrameNum * MaxVocablesEachFrame)
            return CONSUMED;
    }
    else if (IsLetter(key) || key == 39)
    {
        OnInputImeCode(static_cast<char>(key));
        // An input that commits at a full code takes a sole candidate.
        const int16_t commitLength = m_pInput->GetAutoCommitLength();
        // The pick stands last because it changes the input: it may run only once the other
        // conditions hold. A commit length of -1 turns this off.
        if (m_pInput->IsAutoCommit() && commitLength != -1 && commitLength == m_pInput->GetCodeLength() &&
            m_pInput->GetCandidates().size() == 1 && OnSelectVocable(0))
            return FinishInput();
        return CONSUMED;
    }
    else if (key >= '1' && key <= '9')
    {
        position = static_cast<int>(key - '1');
    }
    else
    {
        if (!IsSpecialKey(static_cast<short>(key)))
            return CONSUMED;
        OnSelectVocable(0);
        // Builds the text from the chosen words plus the key, and must come before
        // ClearProcessInfo resets the input those words are read from.
        SetFinalSelectedVocable(std::string(1, static_cast<char>(key)));
        ReleaseImeBar();
        ClearProcessInfo();
        ClearValidInputCnt();
        return RESULT_READY;
    }
    if (!OnSelectVocable(position) && m_pInput->GetCodeLength() > 0)
        return CONSUMED;
    // A pick may use up only part of the code. With none left the text is finished; otherwise the
    // rest is searched again and the bar is told its length.
    if (m_pInput->GetCodeLength() == 0)
        return FinishInput();
    OneProcess();
    SendToBar(MSG_PICKED, m_pInput->GetCodeLength());
    return CONSUMED;
}

bool UChineseIme::OnInputImeCode(char letter)
{
    const int used = m_pInput->GetUsedCodeLength();
    std::string code = m_pInput->GetInputCode();
    // Used and waiting code together may grow to MAX_INPUT_CODES_LEN - 1 letters; a letter beyond
    // that is dropped.
    if (used + static_cast<int>(code.size()) >= MAX_INPUT_CODES_LEN - 1)
        return false;
    // The bar's caret is kept inside the code the letter joins.
    const int caret = std::clamp(CaretPosition(), 0, static_cast<int>(code.size()));
    // The letter goes in at the caret, not at the end: 'h' typed into "ni" at caret 1 gives "nhi".
    code.insert(code.begin() + caret, letter);
    m_pInput->SetCode(code.c_str());
    m_nCurFrame = 0;
    m_mapFrames.clear();
    m_pInput->CutInputCode();
    m_pInput->ClearCandidates();
    DisplayImeBar(m_pInput->SearchVocables());
    SendToBar(MSG_MOVE_CARET, 1);
    return true;
}

// Searches the present code afresh and returns to the first page, after a pick, an undo or a
// deletion. The page counts are dropped because they describe the old candidates.
void UChineseIme::OneProcess()
{
    if (m_pInput == nullptr)
        return;
    m_nCurFrame = 0;
    m_mapFrames.clear();
    m_pInput->CutInputCode();
    m_pInput->ClearCandidates();
    DisplayImeBar(m_pInput->SearchVocables());
}

void UChineseIme::DisplayImeBar(bool showFrame)
{
    if (GetAllInputCodeLength() == 0)
        return;
    SetDisplayCodes();
    SendToBar(MSG_SHOW_CODE, AddressOf(m_szDisplayCodes), static_cast<short>(m_pInput->GetChosenCharCount()));
    if (showFrame)
        DisplayFrame();
}

void UChineseIme::SetDisplayCodes()
{
    std::string text;
    // One byte is kept for the closing zero. A chosen word goes in whole or not at all, so the cut
    // below takes only from the end of the code.
    const size_t limit = MAX_DISPLAY_CODES_LEN - 1;
    for (const std::string& word : m_pInput->GetChosenWords())
    {
        if (text.size() + word.size() > limit)
            break;
        text += word;
    }
    text += m_pInput->GetInputCode();
    if (text.size() > limit)
        text.resize(limit);
    std::memcpy(m_szDisplayCodes, text.c_str(), text.size() + 1);
}

// Gives the index of a page's first candidate by adding up what the earlier pages showed: after
// pages of 9 and 7, page 2 starts at 16. A page not yet shown counts as 0.
int UChineseIme::CountBefore(int frame)
{
    int count = 0;
    for (int f = 0; f < frame; ++f)
        count += m_mapFrames[f];
    return count;
}

void UChineseIme::DisplayFrame()
{
    if (m_pInput == nullptr)
        return;
    const int first = CountBefore(m_nCurFrame);
    // The bar control reads the candidates as a string array.
    const UStringArray words = ToStringArray(m_pInput->GetCandidates());
    // The bar answers how many candidates it showed, and paging and picking rely on that number.
    // It is handed the address of a local array, which is valid only during this call.
    m_mapFrames[m_nCurFrame] =
        static_cast<int>(SendToBar(MSG_SET_CANDIDATES, AddressOf(&words), static_cast<short>(first)));
}

void UChineseIme::OnCharDown()
{
    if (m_pInput == nullptr || m_pInput->GetCandidates().empty())
        return;
    // Counts the candidates up to the end of the current page. If less than a full page is loaded
    // beyond them, the search is run again without clearing the list. The page turns only if a
    // candidate is left to show; otherwise the same one is redrawn.
    const int shown = m_nCurFrame < 0 ? 0 : CountBefore(m_nCurFrame + 1);
    if (static_cast<int>(m_pInput->GetCandidates().size()) < shown + MaxVocablesEachFrame)
        m_pInput->SearchVocables();
    if (shown < static_cast<int>(m_pInput->GetCandidates().size()))
        ++m_nCurFrame;
    DisplayFrame();
}

bool UChineseIme::OnSelectVocable(int position)
{
    if (m_pInput == nullptr || m_pInput->GetCandidates().empty())
        return false;
    // Only what the page showed can be picked. With 9 candidates on page 0, position 2 on page 1
    // is index 11.
    if (position < 0 || position >= m_mapFrames[m_nCurFrame])
        return false;
    const int index = position + CountBefore(m_nCurFrame);
    if (index < 0)
        return false;
    return m_pInput->SelectVocable(index);
}

int UChineseIme::FinishInput()
{
    if (m_pInput == nullptr)
        return PASS_ON;
    // The text is put together first, because ShowRemainder clears the chosen words it is made
    // from.
    SetFinalSelectedVocable(std::string());
    ClearValidInputCnt();
    // The follow-ups are looked for before the phrase is learnt: learning
    // hands the used code over, and with it what the search starts from.
    const bool followUps = SearchRemainder();
    SaveNewUserDictData();
    if (followUps)
    {
        // The bar stays open with the follow-ups although the result is already handed over.
        ShowRemainder();
        return RESULT_READY;
    }
    ReleaseImeBar();
    ClearProcessInfo();
    return RESULT_READY;
}

bool UChineseIme::OneProcessRemainder()
{
    if (!SearchRemainder())
        return false;
    ShowRemainder();
    return true;
}

// Only searches and tells whether anything was found, without drawing, so that FinishInput can
// save the phrase between the search and the display. Needs an input to be set.
bool UChineseIme::SearchRemainder()
{
    m_nCurFrame = 0;
    m_mapFrames.clear();
    m_pInput->ClearCandidates();
    m_pInput->SearchRemainderVocables();
    return !m_pInput->GetCandidates().empty();
}

void UChineseIme::ShowRemainder()
{
    // The picked words are handed out; a follow-up is picked afresh.
    m_szDisplayCodes[0] = '\0';
    m_pInput->ClearChosenWords();
    SendToBar(MSG_SHOW_CODE, AddressOf(m_szDisplayCodes), 0);
    DisplayFrame();
}

void UChineseIme::SetFinalSelectedVocable(const std::string& suffix)
{
    if (m_pInput == nullptr)
        return;
    m_strResult.clear();
    for (const std::string& word : m_pInput->GetChosenWords())
        m_strResult += word;
    m_strResult += suffix;
}

void UChineseIme::SaveNewUserDictData()
{
    if (m_pInput != nullptr)
        m_pInput->SaveNewUserDictData();
}

int UChineseIme::OnCharEnter()
{
    // Enter gives the text as displayed, chosen words followed by the unconverted code: "nihao"
    // with nothing picked comes out as "nihao".
    m_strResult = m_szDisplayCodes;
    ClearProcessInfo();
    ReleaseImeBar();
    ClearValidInputCnt();
    return RESULT_READY;
}

void UChineseIme::OnCharBS()
{
    if (m_pInput == nullptr)
        return;
    const int p = CaretPosition();
    // At the start of the code, backspace undoes the last pick, since no letter stands before the
    // caret.
    if (!m_pInput->GetChosenWords().empty() && p == 0)
    {
        BackVocable();
    }
    else if (p > 0)
    {
        SendToBar(MSG_MOVE_CARET, -1);
        // Uses the caret read before the move: from caret 3 the caret goes to 2 and the letter at
        // index 2 is removed.
        RemoveCharFromInputCode(p - 1);
    }
}

void UChineseIme::OnCharLeft()
{
    if (m_pInput == nullptr)
        return;
    const int p = CaretPosition();
    if (p < 0)
        return;
    // Moving left from the start of the code takes back the last chosen word, as backspace does
    // there.
    if (m_pInput->GetChosenWords().empty() || p != 0)
        SendToBar(MSG_MOVE_CARET, -1);
    else
        BackVocable();
}

void UChineseIme::OnCharRight()
{
    if (m_pInput != nullptr && CaretPosition() < m_pInput->GetCodeLength())
        SendToBar(MSG_MOVE_CARET, 1);
}

void UChineseIme::OnCharDel()
{
    RemoveCharFromInputCode(CaretPosition());
}

void UChineseIme::BackVocable()
{
    // Read before the undo, so that the bar is sent the length the code had until then, once the
    // new search has been displayed.
    const int length = m_pInput->GetCodeLength();
    m_pInput->UndoSelection();
    OneProcess();
    SendToBar(MSG_UNDONE, length);
}

bool UChineseIme::RemoveCharFromInputCode(int position)
{
    if (m_pInput == nullptr)
        return false;
    std::string code = m_pInput->GetInputCode();
    if (position < 0 || position >= static_cast<int>(code.size()))
        return false;
    const bool last = code.size() == 1;
    code.erase(code.begin() + position);
    m_pInput->SetCode(code.c_str());
    // Removing the last letter ends the input only if no word is chosen; otherwise the bar stays,
    // and a further backspace can undo the pick. A position at or past the end, such as Delete
    // with the caret there, changes nothing.
    if (last && m_pInput->GetChosenWords().empty())
    {
        ClearProcessInfo();
        ReleaseImeBar();
    }
    else
    {
        OneProcess();
    }
    return true;
}

// Drops the input without setting a result; the answer tells whether the bar was destroyed.
bool UChineseIme::OnESC()
{
    ClearValidInputCnt();
    const bool released = ReleaseImeBar();
    ClearProcessInfo();
    return released;
}

bool UChineseIme::CreateImeBar()
{
    SubScribeExitMsg(true);
    // Announces that a bar is wanted before asking for one. A zero answer leaves m_bBarCreated
    // false, and MsgKeyChar then passes the letter on.
    PublishMessage(MSG_IME_BAR_WANTED, 0, 0);
    m_bBarCreated = SendToBar(MSG_NEW_CN_BAR, 0) != 0;
    return m_bBarCreated;
}

bool UChineseIme::ReleaseImeBar()
{
    // Cleared whatever the bar answers, so that with the code gone the next letter asks for a new
    // bar. The exit subscription made in CreateImeBar ends here too.
    m_bBarCreated = false;
    const long long destroyed = SendToBar(MSG_DESTROY_BAR, 0);
    SubScribeExitMsg(false);
    return destroyed == 1;
}
