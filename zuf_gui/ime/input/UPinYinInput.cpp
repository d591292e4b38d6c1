#include "UPinYinInput.h"

#include "UGlobalCharsetCodec.h"
#include "UImeDbService.h"
#include "UImeDictServiceManager.h"
#include "UImePinYinDefCustom.h"
#include "UPinYinDictManager.h"
#include "UShengMuCompare.h"

#include <algorithm>

namespace
{
constexpr int kLanguageEnglish = 1;
constexpr int kLanguageChinese = 13;
// The per-syllable prefix query runs only for at least this many syllables
// when the exact and prefix queries found at most one word each.
constexpr std::size_t kSplitMinUnits = 2;
constexpr int kSplitMaxFound = 1;

UImeDbService* ServiceOf(int n_language)
{
    return UImeDictServiceManager::GetInstance()->GetImeDbService(n_language);
}

bool IsCapital(char c)
{
    return c >= 'A' && c <= 'Z';
}

// Appends the syllables of a segment.
void AppendCut(const std::string& str_segment, std::vector<std::string>& vec_units)
{
    std::vector<std::string> vec_cut;
    UShengMuCompare::CutCode(str_segment.c_str(), vec_cut);
    vec_units.insert(vec_units.end(), vec_cut.begin(), vec_cut.end());
}
} // namespace

const unsigned char* UPinYinInput::s_pDictImage = nullptr;
std::size_t UPinYinInput::s_nDictImageSize = 0;

UPinYinInput::UPinYinInput()
    : m_pDbService(ServiceOf(kLanguageChinese)), m_pDictManager(new UPinYinDictManager)
{
    if (s_pDictImage != nullptr)
        m_pDictManager->Load(s_pDictImage, s_nDictImageSize);
}

UPinYinInput::~UPinYinInput()
{
    delete m_pDictManager;
}

int UPinYinInput::GetInputMethod()
{
    return 1;
}

bool UPinYinInput::IsValidCode(const char* sz_code)
{
    if (sz_code == nullptr)
        return false;
    for (const char* p = sz_code; *p != '\0'; ++p)
    {
        const char c = *p;
        if (!(c >= 'a' && c <= 'z') && !IsCapital(c) && c != '\'')
            return false;
    }
    return true;
}

void UPinYinInput::CutInputCode()
{
    m_mapQueryCounts.clear();
    m_vecPrevCodeUnits = m_vecCodeUnits;
    m_vecCodeUnits.clear();
    const std::string str_code = GetInputCode();
    std::string str_pending;
    for (std::string::size_type n = 0; n < str_code.size(); ++n)
    {
        const char c = str_code[n];
        if (IsCapital(c))
        {
            // An English word runs to the end; what was pending is dropped.
            m_vecCodeUnits.push_back(str_code.substr(n));
            return;
        }
        if (c == '\'')
        {
            AppendCut(str_pending, m_vecCodeUnits);
            str_pending.clear();
            continue;
        }
        str_pending += c;
    }
    AppendCut(str_pending, m_vecCodeUnits);
}

std::string UPinYinInput::QueryText(const std::vector<std::string>& vec_units, int n_form)
{
    std::string str_text;
    for (const std::string& str_unit : vec_units)
        str_text += n_form == 2 ? str_unit + "%" : str_unit;
    if (n_form == 1 && !vec_units.empty())
        str_text += "%";
    return str_text;
}

int UPinYinInput::QueryCount(const std::vector<std::string>& vec_units, int n_form) const
{
    if (vec_units.empty())
        return 0;
    const auto found = m_mapQueryCounts.find(QueryText(vec_units, n_form));
    return found != m_mapQueryCounts.end() ? found->second : 0;
}

void UPinYinInput::AddQueryCount(const std::vector<std::string>& vec_units, int n_form, int n_found)
{
    if (!vec_units.empty())
        m_mapQueryCounts[QueryText(vec_units, n_form)] += n_found;
}

bool UPinYinInput::SearchVocables()
{
    if (m_vecCodeUnits == m_vecPrevCodeUnits)
        return false;
    if (!m_vecCodeUnits.empty() && !m_vecCodeUnits[0].empty() && IsCapital(m_vecCodeUnits[0][0]))
    {
        m_pDbService = ServiceOf(kLanguageEnglish);
        if (m_pDbService != nullptr)
        {
            const int n_found = m_pDbService->SearchWords(m_vecCodeUnits, m_vecCandidates, kPageSize,
                                                          QueryCount(m_vecCodeUnits, 1), true, m_vecCandidateCodes);
            AddQueryCount(m_vecCodeUnits, 1, n_found);
        }
        return true;
    }
    m_pDbService = ServiceOf(kLanguageChinese);
    if (m_pDbService == nullptr)
        return true;
    for (std::size_t n_units = m_vecCodeUnits.size() + 1; n_units-- > 0;)
    {
        const std::vector<std::string> vec_list(m_vecCodeUnits.begin(),
                                                m_vecCodeUnits.begin() + static_cast<std::ptrdiff_t>(n_units));
        int n_found = m_pDbService->SearchWords(vec_list, m_vecCandidates, kPageSize, QueryCount(vec_list, 0), false,
                                                m_vecCandidateCodes);
        AddQueryCount(vec_list, 0, n_found);
        if (n_found >= kPageSize)
            break;
        n_found = m_pDbService->SerachFuzzyWords(vec_list, m_vecCandidates, kPageSize, QueryCount(vec_list, 1),
                                                 m_vecCandidateCodes);
        AddQueryCount(vec_list, 1, n_found);
        if (n_found >= kPageSize)
            break;
        if (n_units < kSplitMinUnits || QueryCount(vec_list, 0) > kSplitMaxFound ||
            QueryCount(vec_list, 1) > kSplitMaxFound)
            continue;
        n_found = m_pDbService->SearchWords(vec_list, m_vecCandidates, kPageSize, QueryCount(vec_list, 2), true,
                                            m_vecCandidateCodes);
        AddQueryCount(vec_list, 2, n_found);
        if (n_found >= kPageSize)
            break;
        if (m_vecCandidates.size() >= static_cast<std::size_t>(kPageSize) && QueryCount(vec_list, 2) == 0)
            break;
    }
    return true;
}

void UPinYinInput::SearchRemainderVocables()
{
    m_vecCandidates.clear();
    m_vecCandidateCodes.clear();
    if (m_dequeUsedUnits.empty() || m_pDbService == nullptr)
        return;
    const std::vector<std::string>& vec_last = m_dequeUsedUnits.back();
    std::vector<std::string> vec_phrases;
    m_pDbService->SearchRemainderWords(Joined(vec_last),
                                       m_vecChosenWords.empty() ? std::string() : m_vecChosenWords.back(),
                                       m_vecCandidates, kPageSize, 0, vec_phrases);
}

void UPinYinInput::ClearCandidates()
{
    UChineseInput::ClearCandidates();
    m_vecCandidateCodes.clear();
}

bool UPinYinInput::SelectVocable(int n_index)
{
    if (m_vecCandidates.empty())
        return true;
    const std::size_t n_pick = PickIndex(n_index);
    const std::string& str_word = m_vecCandidates[n_pick];
    m_vecChosenWords.push_back(str_word);
    m_vecChosenCodes.push_back(n_pick < m_vecCandidateCodes.size() ? m_vecCandidateCodes[n_pick] : std::string());
    const std::size_t n_chars = static_cast<std::size_t>(
        std::max(UGlobalCharsetCodec::Instance()->CharsCount(str_word.c_str()), 0));
    const std::size_t n_used = std::min(n_chars, m_vecCodeUnits.size());
    const auto it_rest = m_vecCodeUnits.begin() + static_cast<std::ptrdiff_t>(n_used);
    m_dequeUsedUnits.emplace_back(m_vecCodeUnits.begin(), it_rest);
    SetCode(Joined(std::vector<std::string>(it_rest, m_vecCodeUnits.end())).c_str());
    return true;
}

void UPinYinInput::ClearChosenWords()
{
    UChineseInput::ClearChosenWords();
    m_vecChosenCodes.clear();
}

void UPinYinInput::UndoSelection()
{
    const bool b_step = !m_dequeUsedUnits.empty();
    UChineseInput::UndoSelection();
    if (b_step && !m_vecChosenCodes.empty())
        m_vecChosenCodes.pop_back();
}

void UPinYinInput::SaveNewUserDictData()
{
    if (m_pDbService == nullptr)
        return;
    const std::string str_phrase = Joined(m_vecChosenWords);
    UImePinYinDefCustom record(FirstLetters(TakeUsedUnits()), Joined(m_vecChosenCodes), str_phrase, 1);
    m_pDbService->Update(&record);
}

void UPinYinInput::Reset()
{
    UChineseInput::Reset();
    m_vecCandidateCodes.clear();
    m_vecChosenCodes.clear();
}
