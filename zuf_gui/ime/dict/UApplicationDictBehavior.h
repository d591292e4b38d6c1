#pragma once

#include "ZufGuiExport.h"

#include <string>
#include <vector>

// The rule by which an application dictionary decides whether one
// alternative of an entry's key fits the typed keys. Behaviours are small
// values: a dictionary owns the ones it holds and clones them with itself.
// The split flag is set before every search to the search's fuzzy flag;
// only the pinyin rule reads it.
class ZUF_GUI_EXPORT UApplicationDictBehavior
{
public:
    UApplicationDictBehavior() = default;
    UApplicationDictBehavior(const UApplicationDictBehavior&) = default;
    UApplicationDictBehavior& operator=(const UApplicationDictBehavior&) = default;
    virtual ~UApplicationDictBehavior();

    // A new behaviour of the same class, owned by the caller.
    virtual UApplicationDictBehavior* Clone() const = 0;
    virtual bool IsValidWord(const std::string& str_word, const std::vector<std::string>& vec_keys) = 0;

    void SetSplite(bool b_splite) { m_bSplite = b_splite; }
    bool GetSplite() const { return m_bSplite; }

protected:
    // The typed keys written one after the other.
    static std::string JoinKeys(const std::vector<std::string>& vec_keys);
    // The text without its leading and trailing blanks.
    static std::string TrimBlanks(const std::string& str_text);

    bool m_bSplite = false;
};
