#pragma once

#include <string>

// One entry of an application dictionary: the search text (alternatives
// joined by "@", each tested in turn), the word offered to the user, and a
// kind (1 for entries made from a word list; searches do not read it).
struct DictItem
{
    std::string m_strSearch;
    std::string m_strWord;
    int m_nKind = 0;
};
