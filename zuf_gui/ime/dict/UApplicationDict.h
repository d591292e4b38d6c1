#pragma once

#include "DictItem.h"
#include "ZufGuiExport.h"

#include <string>
#include <vector>

class UApplicationDictBehavior;

// The words of the running application (measurement names, say) that the
// input methods offer before their dictionaries' own. Each entry's key
// holds alternatives joined by "@"; a search behaviour decides which fit
// the typed keys, and a second, looser one serves prefix searches.
//
// The dictionary registers itself with the dictionary service of the
// user-interface language, which keeps a clone of it; the caller unloads it
// before deleting it.
class ZUF_GUI_EXPORT UApplicationDict
{
public:
    // Takes both behaviours (either may be null). Missing ones follow the
    // user-interface language: the pinyin pair for Chinese, the head rule
    // alone (no prefix rule) otherwise.
    explicit UApplicationDict(UApplicationDictBehavior* p_search = nullptr, UApplicationDictBehavior* p_fuzzy = nullptr);
    // The entries and the id, with clones of both behaviours.
    UApplicationDict(const UApplicationDict& other);
    // The entries and the id; the behaviours become clones of the other's.
    UApplicationDict& operator=(const UApplicationDict& other);
    virtual ~UApplicationDict();

    virtual UApplicationDict* Clone() const;
    // Appends to `vec_words` the words of the entries with an alternative
    // that the search behaviour accepts for the keys (split tells the
    // behaviour whether a key may stand for the beginning of a syllable),
    // and to `vec_matched` at once each accepted alternative. A word already
    // in `vec_words` before the call is not offered again.
    virtual void ImeSearch(std::vector<std::string> vec_codes, std::vector<std::string>& vec_words, bool b_split,
                           std::vector<std::string>& vec_matched);
    // The same with the prefix behaviour; nothing without one.
    virtual void ImeFuzzySearch(std::vector<std::string> vec_codes, std::vector<std::string>& vec_words,
                                std::vector<std::string>& vec_matched);
    // Gives this dictionary to the service of the user-interface language.
    virtual void LoadApplicationDict();
    // Asks that service to drop its copy of this dictionary.
    virtual void UnLoadApplicationDict();

    // One entry per distinct non-empty word, in the order of first
    // appearance, each its own search text (kind 1).
    void SetAppDict(const std::vector<std::string>& vec_words);
    std::vector<DictItem>& GetAppDict() { return m_vecAppDict; }
    const std::vector<DictItem>& GetAppDict() const { return m_vecAppDict; }
    std::string GetImeAppDictId() const { return m_strId; }

    UApplicationDictBehavior* GetSearchBehavior() const { return m_pSearchBehavior; }
    UApplicationDictBehavior* GetFuzzyBehavior() const { return m_pFuzzyBehavior; }

private:
    void Search(UApplicationDictBehavior* p_behavior, const std::vector<std::string>& vec_codes,
                std::vector<std::string>& vec_words, std::vector<std::string>& vec_matched) const;

    std::vector<DictItem> m_vecAppDict;
    std::string m_strId;
    UApplicationDictBehavior* m_pSearchBehavior;
    UApplicationDictBehavior* m_pFuzzyBehavior;
};
