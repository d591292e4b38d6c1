#include "UImeEngDefCustom.h"

UImeEngDefCustom::UImeEngDefCustom(const std::string& str_word)
    : m_strLetters(str_word.substr(0, 1)), m_strWord(str_word), m_strContent(str_word)
{
}

int UImeEngDefCustom::GetImeUserType() const
{
    return 1;
}
