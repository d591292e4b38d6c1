#include "UChineseInput.h"

#include "UGlobalCharsetCodec.h"

#include <algorithm>
#include <cstring>

UChineseInput::UChineseInput() = default;

UChineseInput::~UChineseInput()
{
    delete[] m_pInputCode;
}

void UChineseInput::SearchRemainderVocables() {}

void UChineseInput::ClearCandidates()
{
    m_vecCandidates.clear();
}

void UChineseInput::UndoSelection()
{
    if (m_dequeUsedUnits.empty())
        return;
    RestoreCode(m_dequeUsedUnits.back());
    if (!m_vecChosenWords.empty())
        m_vecChosenWords.pop_back();
    m_dequeUsedUnits.pop_back();
}

bool UChineseInput::IsAutoCommit()
{
    return false;
}

std::int16_t UChineseInput::GetAutoCommitLength()
{
    return -1;
}

void UChineseInput::ClearChosenWords()
{
    m_vecChosenWords.clear();
}

void UChineseInput::Reset()
{
    // The buffer stays for the next code.
    if (m_pInputCode != nullptr)
        std::memset(m_pInputCode, 0, std::strlen(m_pInputCode));
    m_vecCodeUnits.clear();
    m_vecCandidates.clear();
    m_vecChosenWords.clear();
    m_dequeUsedUnits.clear();
}

bool UChineseInput::SetCode(const char* sz_code)
{
    if (sz_code == nullptr || !IsValidCode(sz_code))
        return false;
    const std::size_t n_len = std::strlen(sz_code);
    char* p_copy = new char[n_len + 1];
    std::memcpy(p_copy, sz_code, n_len + 1);
    delete[] m_pInputCode;
    m_pInputCode = p_copy;
    return true;
}

void UChineseInput::RestoreCode(const std::vector<std::string>& vec_units)
{
    const std::string str_code = Joined(vec_units) + GetInputCode();
    SetCode(str_code.c_str());
}

int UChineseInput::GetCodeLength() const
{
    return static_cast<int>(std::strlen(GetInputCode()));
}

int UChineseInput::GetUsedCodeLength() const
{
    int n_length = 0;
    for (const std::vector<std::string>& vec_units : m_dequeUsedUnits)
    {
        for (const std::string& str_unit : vec_units)
            n_length += static_cast<int>(str_unit.size());
    }
    return n_length;
}

int UChineseInput::GetChosenCharCount() const
{
    int n_count = 0;
    for (const std::string& str_word : m_vecChosenWords)
        n_count += UGlobalCharsetCodec::Instance()->CharsCount(str_word.c_str());
    return n_count;
}

std::size_t UChineseInput::PickIndex(int n_index) const
{
    return std::min(static_cast<std::size_t>(std::max(n_index, 0)), m_vecCandidates.size() - 1);
}

std::vector<std::string> UChineseInput::TakeUsedUnits()
{
    std::vector<std::string> vec_units;
    while (!m_dequeUsedUnits.empty())
    {
        const std::vector<std::string>& vec_newest = m_dequeUsedUnits.back();
        vec_units.insert(vec_units.begin(), vec_newest.begin(), vec_newest.end());
        m_dequeUsedUnits.pop_back();
    }
    return vec_units;
}

std::string UChineseInput::Joined(const std::vector<std::string>& vec_texts)
{
    std::string str_joined;
    for (const std::string& str_text : vec_texts)
        str_joined += str_text;
    return str_joined;
}

std::string UChineseInput::FirstLetters(const std::vector<std::string>& vec_texts)
{
    std::string str_letters;
    for (const std::string& str_text : vec_texts)
    {
        if (!str_text.empty())
            str_letters += str_text[0];
    }
    return str_letters;
}
