#include "UEnglishIme.h"

#include "TKeyBoardCfg.h"
#include "TLanguageCfg.h"
#include "UImeDbService.h"
#include "UImeDictServiceManager.h"
#include "UImeEngDefCustom.h"
#include "UImeKeyboardRegistry.h"
#include "UImeMethod.h"
#include "UMessage.h"
#include "UStringArray.h"

#include <algorithm>

namespace
{
constexpr int kEnglish = 1;
constexpr int kEnglishLayout = 15;

bool IsLetter(uint32_t key)
{
    return (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z');
}

long long AddressOf(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}
} // namespace

UEnglishIme::UEnglishIme()
    : m_pKeyBoardCfg(UImeKeyboardRegistry::Instance().GetKeyBoardCfg(kEnglish, kEnglishLayout)),
      m_pLanguageCfg(UImeKeyboardRegistry::Instance().GetLanguageCfg(kEnglish, kEnglishLayout)),
      m_pDbService(UImeDictServiceManager::GetInstance()->GetImeDbService(kEnglish))
{
    SetImeMethod(UImeMethod::IME_ENGLISH);
    SubscribeMessage(MSG_CAPS_LOCK);
    InitUnRefreshKeys();
}

UEnglishIme::~UEnglishIme() = default;

void UEnglishIme::InitUnRefreshKeys()
{
    m_vecUnRefreshKeys = {44, 46, 59, 39, 91, 93, 123, 125, 92, 45, 43, 41, 40, 42, 38, 94, 37, 36, 35, 64, 33, 33,
                          126, 96};
}

void UEnglishIme::Init()
{
    m_strInputCode.clear();
    m_nInputLen = 0;
    m_strSelWord.clear();
    m_strResult.clear();
    m_vecWords.clear();
    m_nCurFrame = 0;
    m_mapFrames.clear();
}

char* UEnglishIme::GetResult()
{
    return m_strResult.data();
}

void UEnglishIme::GetFrameInfo(std::map<int, int>& frames, short& currentFrame, int& loaded)
{
    frames = m_mapFrames;
    currentFrame = static_cast<short>(m_nCurFrame);
    loaded = static_cast<int>(m_vecWords.size());
}

int UEnglishIme::CaretPosition()
{
    return static_cast<int>(SendToBar(MSG_CARET_POSITION, 0));
}

int UEnglishIme::MsgKeyChar(UMessage* msg)
{
    if (msg == nullptr)
        return PASS_ON;
    uint32_t key = static_cast<uint32_t>(static_cast<uint64_t>(msg->LParam) & 0xFFFFFFFFu);
    unsigned long modifiers = static_cast<unsigned long>(static_cast<uint64_t>(msg->LParam) >> 32);
    SetCapsLock(QueryCapsLock());
    if (GetAltPressed(modifiers))
        return CONSUMED;
    if (GetAltGrPressed(modifiers))
    {
        // The composition is dropped: the result replaces nothing.
        Init();
        ClearValidInputCnt();
        int verdict = PASS_ON;
        ProcessAltGrKey(verdict, key, modifiers);
        return verdict;
    }
    switch (key)
    {
    case 8: OnCharBs(); return PASS_ON;
    case 13:
    case 152: OnESC(); return PASS_ON;
    case 32:
        SetUserSelWord(0, std::string());
        ReleaseImeBar();
        m_nInputLen = 0;
        m_vecWords.clear();
        m_strResult.clear();
        m_strSelWord.clear();
        m_mapFrames.clear();
        ClearValidInputCnt();
        return PASS_ON;
    case 127: OnCharDel(); return PASS_ON;
    case 144:
    case 148: OnCharUp(); return m_nInputLen > 0 ? CONSUMED : PASS_ON;
    case 145:
    case 149: OnCharDown(); return m_nInputLen > 0 ? CONSUMED : PASS_ON;
    case 147: SendToBar(MSG_MOVE_CARET, -1); return PASS_ON;
    case 153: SendToBar(MSG_MOVE_CARET, 1); return PASS_ON;
    default: return OnCharDefault(key);
    }
}

int UEnglishIme::OnCharDefault(uint32_t key)
{
    const long long pick = static_cast<long long>(key) - CANDIDATE_KEY_BASE;
    if (pick >= 0 && pick < static_cast<long long>(m_vecWords.size()))
        return SetUserSelWord(static_cast<int>(pick), std::string()) ? FinishInput() : PASS_ON;
    if (m_nInputLen == 0)
        Init();
    if (!GetIntelligent())
        return PASS_ON;
    if (IsLetter(key))
    {
        if (m_nInputLen == 0)
        {
            if (!CreateImeBar())
                return PASS_ON;
            ClearValidInputCnt();
        }
    }
    else if (key >= '1' && key <= '9')
    {
        if (SetUserSelWord(static_cast<int>(key - '1'), std::string()) && IsDigitalSelected())
            return FinishInput();
        if (m_nInputLen == 0)
            return PASS_ON;
    }
    else
    {
        if (IsSpecialKey(key))
        {
            if (m_nInputLen > 0 && SetUserSelWord(0, std::string(1, static_cast<char>(key))))
                return FinishInput();
            return PASS_ON;
        }
        Init();
        ReleaseImeBar();
        return PASS_ON;
    }
    HandleInputCode(key);
    if (!OnInputCode())
    {
        ReleaseImeBar();
        m_strSelWord.clear();
        m_vecWords.clear();
    }
    return PASS_ON;
}

void UEnglishIme::HandleInputCode(uint32_t key)
{
    const int position = CaretPosition();
    const char c = static_cast<char>(key);
    if (position >= 0 && position < static_cast<int>(m_strInputCode.size()))
        m_strInputCode.insert(m_strInputCode.begin() + position, c);
    else
        m_strInputCode.push_back(c);
    m_nInputLen = static_cast<short>(m_strInputCode.size());
}

bool UEnglishIme::OnInputCode()
{
    MatchInDict(m_strInputCode);
    SendToBar(MSG_SHOW_CODE, AddressOf(m_strInputCode.c_str()));
    DisplayFrame();
    SendToBar(MSG_MOVE_CARET, 1);
    return true;
}

void UEnglishIme::FetchWords()
{
    if (m_pDbService == nullptr)
        return;
    std::vector<std::string> unused;
    m_pDbService->SearchWords({m_strInputCode}, m_vecWords, WordsPerFetch, static_cast<int>(m_vecWords.size()),
                              true, unused);
}

void UEnglishIme::MatchInDict(const std::string& /*code*/)
{
    m_nCurFrame = 0;
    m_mapFrames.clear();
    m_vecWords.clear();
    FetchWords();
}

int UEnglishIme::CountBefore(int frame)
{
    int count = 0;
    for (int f = 0; f < frame; ++f)
        count += m_mapFrames[f];
    return count;
}

void UEnglishIme::DisplayFrame()
{
    const int first = CountBefore(m_nCurFrame);
    if (m_vecWords.empty() && !m_strInputCode.empty())
        m_vecWords.push_back(m_strInputCode);
    // The bar control reads the candidates as a string array.
    const UStringArray words = ToStringArray(m_vecWords);
    const int shown = static_cast<int>(SendToBar(MSG_SET_CANDIDATES, AddressOf(&words), static_cast<short>(first)));
    if (shown <= 0)
        OnESC();
    m_mapFrames[m_nCurFrame] = shown;
}

void UEnglishIme::OnCharUp()
{
    if (m_vecWords.empty())
        return;
    if (m_nCurFrame > 0)
        --m_nCurFrame;
    DisplayFrame();
}

void UEnglishIme::OnCharDown()
{
    if (m_vecWords.empty())
        return;
    const int shown = m_nCurFrame < 0 ? 0 : CountBefore(m_nCurFrame + 1);
    if (static_cast<int>(m_vecWords.size()) < shown + MaxVocablesEachFrame)
        FetchWords();
    if (shown < static_cast<int>(m_vecWords.size()))
        ++m_nCurFrame;
    DisplayFrame();
}

void UEnglishIme::OnCharBs()
{
    const int position = CaretPosition();
    if (position > 0)
    {
        SendToBar(MSG_MOVE_CARET, -1);
        RemoveCharFromInputCode(position - 1);
    }
}

void UEnglishIme::OnCharDel()
{
    RemoveCharFromInputCode(CaretPosition());
}

bool UEnglishIme::RemoveCharFromInputCode(int position)
{
    std::string code = m_strInputCode;
    if (GetValidInputCnt() < static_cast<int>(code.size()))
        code.resize(static_cast<size_t>(std::max(0, GetValidInputCnt())));
    Init();
    if (code.size() > 1)
    {
        if (position >= 0 && position < static_cast<int>(code.size()))
            code.erase(code.begin() + position);
        else
            code.pop_back();
        m_strInputCode = code;
        if (GetIntelligent())
        {
            MatchInDict(m_strInputCode);
            DisplayFrame();
        }
        SendToBar(MSG_SHOW_CODE, AddressOf(m_strInputCode.c_str()));
    }
    else if (code.size() == 1)
    {
        m_strInputCode.clear();
        ReleaseImeBar();
    }
    m_nInputLen = static_cast<short>(m_strInputCode.size());
    return true;
}

bool UEnglishIme::SetUserSelWord(int position, const std::string& suffix)
{
    if (position < 0 || position >= m_mapFrames[m_nCurFrame])
    {
        m_strResult += suffix;
        return false;
    }
    const int index = position + CountBefore(m_nCurFrame);
    if (index < 0 || index >= static_cast<int>(m_vecWords.size()))
        return false;
    m_strSelWord = m_vecWords[static_cast<size_t>(index)];
    m_strResult = m_strSelWord + suffix + " ";
    if (m_pDbService != nullptr)
    {
        UImeEngDefCustom record(m_strSelWord);
        m_pDbService->Update(&record);
    }
    return true;
}

int UEnglishIme::FinishInput()
{
    ReleaseImeBar();
    m_nInputLen = 0;
    m_vecWords.clear();
    m_mapFrames.clear();
    return RESULT_READY;
}

bool UEnglishIme::OnESC()
{
    ClearValidInputCnt();
    const bool released = ReleaseImeBar();
    Init();
    return released;
}

bool UEnglishIme::CreateImeBar()
{
    if (!GetIntelligent())
        return false;
    SubScribeExitMsg(true);
    PublishMessage(MSG_IME_BAR_WANTED, 0, 0);
    return SendToBar(MSG_NEW_EN_BAR, 0) != 0;
}

void UEnglishIme::RefreshIme(bool /*on*/)
{
    if (m_strInputCode.empty())
        return;
    MatchInDict(m_strInputCode);
    DisplayFrame();
}

void UEnglishIme::HandleSyncMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == MSG_CAPS_LOCK)
    {
        RefreshIme(true);
        return;
    }
    UImeBase::HandleSyncMessage(msg);
}

bool UEnglishIme::ProcessAltGrKey(int& verdict, uint32_t& key, unsigned long& modifiers)
{
    if (m_pKeyBoardCfg == nullptr)
    {
        verdict = CONSUMED;
        return true;
    }
    bool useLower = true;
    if (IsCapsLock() && m_pKeyBoardCfg->InCapsLockList(key))
        useLower = false;
    const std::vector<KeyBoardMap>& table =
        useLower != GetShiftPressed(modifiers) ? m_pKeyBoardCfg->m_AltGrMap : m_pKeyBoardCfg->m_AltGrShiftMap;
    const uint32_t mapped = TKeyBoardCfg::Find(table, key);
    if (mapped != 0)
    {
        key = mapped;
        PutResult(key);
        verdict = RESULT_READY;
        return true;
    }
    if (IsAltGrPhoneticPressed(key))
        return false;
    verdict = CONSUMED;
    return true;
}

bool UEnglishIme::IsAltGrPhoneticPressed(uint32_t& key)
{
    if (m_pLanguageCfg == nullptr)
        return false;
    return std::find(std::begin(m_pLanguageCfg->m_AltGrDeadKeys), std::end(m_pLanguageCfg->m_AltGrDeadKeys), key) !=
           std::end(m_pLanguageCfg->m_AltGrDeadKeys);
}

void UEnglishIme::PutResult(uint32_t& key)
{
    for (int i = 0; i < 4; ++i)
    {
        const char byte = static_cast<char>((key >> (8 * i)) & 0xFFu);
        if (byte == '\0')
            break;
        m_strResult.push_back(byte);
    }
}

bool UEnglishIme::IfAffectedByCaps(uint32_t key) const
{
    return m_pKeyBoardCfg != nullptr && m_pKeyBoardCfg->InCapsLockList(key);
}

bool UEnglishIme::IsSpecialKey(uint32_t key) const
{
    return std::find(m_vecUnRefreshKeys.begin(), m_vecUnRefreshKeys.end(), key) != m_vecUnRefreshKeys.end();
}

bool UEnglishIme::ProcessSepcialKey(uint32_t& key, const SpecialKeyMap* table, int count)
{
    for (int i = 0; table != nullptr && i < count; ++i)
    {
        if (table[i].key == key)
        {
            key = table[i].character;
            return true;
        }
    }
    return false;
}
