#pragma once

#include "UImeDefCustom.h"

#include <string>

// A Chinese phrase composed by WuBi codes: the first letter of each typed
// code, the codes joined, and the phrase.
class ZUF_GUI_EXPORT UImeWubiDefCustom : public UImeDefCustom
{
public:
    UImeWubiDefCustom(const std::string& str_letters, const std::string& str_wubi, const std::string& str_words);

    int GetImeUserType() const override;

    const std::string& GetLetters() const { return m_strLetters; }
    const std::string& GetWuBi() const { return m_strWuBi; }
    const std::string& GetWords() const { return m_strWords; }

private:
    std::string m_strLetters;
    std::string m_strWuBi;
    std::string m_strWords;
};
