#pragma once

#include "UImeDefCustom.h"

#include <string>

// A Chinese phrase composed by pinyin: the first letter of each syllable,
// the syllables joined, the phrase, and a count (1 from the pinyin input;
// the services raise the stored use count by one and do not read it).
class ZUF_GUI_EXPORT UImePinYinDefCustom : public UImeDefCustom
{
public:
    UImePinYinDefCustom(const std::string& str_letters, const std::string& str_pinyin, const std::string& str_words,
                        int n_count);

    int GetImeUserType() const override;

    const std::string& GetLetters() const { return m_strLetters; }
    const std::string& GetPinYin() const { return m_strPinYin; }
    const std::string& GetWords() const { return m_strWords; }
    int GetCount() const { return m_nCount; }

private:
    std::string m_strLetters;
    std::string m_strPinYin;
    std::string m_strWords;
    int m_nCount;
};
