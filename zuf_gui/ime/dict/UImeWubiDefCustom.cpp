#include "UImeWubiDefCustom.h"

UImeWubiDefCustom::UImeWubiDefCustom(const std::string& str_letters, const std::string& str_wubi,
                                     const std::string& str_words)
    : m_strLetters(str_letters), m_strWuBi(str_wubi), m_strWords(str_words)
{
}

int UImeWubiDefCustom::GetImeUserType() const
{
    return 3;
}
