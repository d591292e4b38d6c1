#include "UWuBiInput.h"

#include "UImeDbService.h"
#include "UImeDictServiceManager.h"
#include "UImeWubiDefCustom.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kLanguageChinese = 13;
} // namespace

UWuBiInput::UWuBiInput()
    : m_pDbService(UImeDictServiceManager::GetInstance()->GetImeDbService(kLanguageChinese))
{
}

UWuBiInput::~UWuBiInput() = default;

int UWuBiInput::GetInputMethod()
{
    return 2;
}

bool UWuBiInput::IsValidCode(const char* sz_code)
{
    if (sz_code == nullptr || std::strlen(sz_code) > static_cast<std::size_t>(kMaxCodeLength))
        return false;
    for (const char* p = sz_code; *p != '\0'; ++p)
    {
        if (!(*p >= 'a' && *p <= 'z') && !(*p >= 'A' && *p <= 'Z'))
            return false;
    }
    return true;
}

void UWuBiInput::CutInputCode()
{
    UZiXingInput::CutInputCode();
    m_mapQueryCounts.clear();
}

void UWuBiInput::SearchVocablesByCode(const char*)
{
    if (m_pDbService == nullptr)
        return;
    const std::string str_code = m_vecCodeUnits.empty() ? std::string() : m_vecCodeUnits.front();
    const std::string str_prefix = str_code + "%";
    const int n_exact = m_pDbService->SearchWords(m_vecCodeUnits, m_vecCandidates, kPageSize,
                                                  m_mapQueryCounts[str_code], false, m_vecCandidateCodes);
    m_mapQueryCounts[str_code] += n_exact;
    if (n_exact >= kPageSize)
        return;
    const int n_prefix = m_pDbService->SerachFuzzyWords(m_vecCodeUnits, m_vecCandidates, kPageSize,
                                                        m_mapQueryCounts[str_prefix], m_vecCandidateCodes);
    m_mapQueryCounts[str_prefix] += n_prefix;
}

void UWuBiInput::ClearCandidates()
{
    UZiXingInput::ClearCandidates();
    m_vecCandidateCodes.clear();
}

bool UWuBiInput::SelectVocable(int n_index)
{
    if (m_vecCandidates.empty())
        return true;
    const std::size_t n_pick = PickIndex(n_index);
    m_vecChosenWords.push_back(m_vecCandidates[n_pick]);
    m_vecChosenCodes.push_back(n_pick < m_vecCandidateCodes.size() ? m_vecCandidateCodes[n_pick] : std::string());
    if (!m_vecCodeUnits.empty())
        m_dequeUsedUnits.push_back({m_vecCodeUnits.front()});
    m_vecCodeUnits.clear();
    SetCode("");
    return true;
}

void UWuBiInput::UndoSelection()
{
    const bool b_step = !m_dequeUsedUnits.empty();
    UZiXingInput::UndoSelection();
    if (b_step && !m_vecChosenCodes.empty())
        m_vecChosenCodes.pop_back();
}

void UWuBiInput::SaveNewUserDictData()
{
    if (m_pDbService == nullptr)
        return;
    const std::string str_phrase = Joined(m_vecChosenWords);
    UImeWubiDefCustom record(FirstLetters(TakeUsedUnits()), Joined(m_vecChosenCodes), str_phrase);
    m_pDbService->Update(&record);
}

bool UWuBiInput::IsAutoCommit()
{
    return true;
}

std::int16_t UWuBiInput::GetAutoCommitLength()
{
    return kMaxCodeLength;
}

void UWuBiInput::Reset()
{
    UZiXingInput::Reset();
    m_vecCandidateCodes.clear();
    m_vecChosenCodes.clear();
}
