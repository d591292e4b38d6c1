#pragma once

#include "UImeDefCustom.h"

#include <string>

// An English word for the English dictionary: its first byte as the
// letters, the word, and the word again as the content offered later. The
// type is filled by the English service with the user type when it stores
// the record.
class ZUF_GUI_EXPORT UImeEngDefCustom : public UImeDefCustom
{
public:
    UImeEngDefCustom() = default;
    explicit UImeEngDefCustom(const std::string& str_word);

    int GetImeUserType() const override;

    const std::string& GetLetters() const { return m_strLetters; }
    const std::string& GetWord() const { return m_strWord; }
    const std::string& GetContent() const { return m_strContent; }
    int GetType() const { return m_nType; }
    void SetLetters(const std::string& str_letters) { m_strLetters = str_letters; }
    void SetWord(const std::string& str_word) { m_strWord = str_word; }
    void SetContent(const std::string& str_content) { m_strContent = str_content; }
    void SetType(int n_type) { m_nType = n_type; }

private:
    std::string m_strLetters;
    std::string m_strWord;
    std::string m_strContent;
    int m_nType = 0;
};
