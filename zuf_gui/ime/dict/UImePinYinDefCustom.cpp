#include "UImePinYinDefCustom.h"

UImePinYinDefCustom::UImePinYinDefCustom(const std::string& str_letters, const std::string& str_pinyin,
                                         const std::string& str_words, int n_count)
    : m_strLetters(str_letters), m_strPinYin(str_pinyin), m_strWords(str_words), m_nCount(n_count)
{
}

int UImePinYinDefCustom::GetImeUserType() const
{
    return 2;
}
