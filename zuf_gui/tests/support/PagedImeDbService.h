#pragma once

// A dictionary service for the code inputs' tests: it serves pages from a
// table of query texts and notes every call. A query text is the keys the
// way the pinyin input names its queries: "exact" searches join the keys,
// "split" searches put "%" after each key, prefix searches join them and
// add one "%". Each page appends the table's words from the offset on, at
// most `limit` of them, with their codes, and returns how many.

#include "UImeDbService.h"
#include "UImeDefCustom.h"
#include "UImePinYinDefCustom.h"
#include "UImeWubiDefCustom.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class PagedImeDbService : public UImeDbService
{
public:
    struct Call
    {
        std::string kind; // "words", "fuzzy" or "remainder"
        std::vector<std::string> keys;
        int limit;
        int offset;
        bool split;
    };
    // A learned record: its type, letters, code and words.
    struct Learned
    {
        int type;
        std::string letters;
        std::string code;
        std::string words;
    };
    using Page = std::vector<std::pair<std::string, std::string>>; // word, code

    // Query text -> the words served for it, in order.
    std::map<std::string, Page> m_Table;
    std::vector<Call> m_Calls;
    std::vector<Learned> m_Learned;
    // Continuations served for a chosen word.
    std::map<std::string, std::vector<std::string>> m_Remainders;

    // `deleted` (when given) counts the service's destruction.
    explicit PagedImeDbService(int* deleted = nullptr) : m_pDeleted(deleted) {}
    ~PagedImeDbService() override
    {
        if (m_pDeleted != nullptr)
            ++*m_pDeleted;
    }

    static std::string Text(const std::vector<std::string>& keys, bool split, bool prefix)
    {
        std::string text;
        for (const std::string& key : keys)
            text += split ? key + "%" : key;
        if (prefix && !keys.empty())
            text += "%";
        return text;
    }

    int SearchWords(std::vector<std::string> keys, std::vector<std::string>& words, int limit, int offset, bool fuzzy,
                    std::vector<std::string>& codes) override
    {
        m_Calls.push_back({"words", keys, limit, offset, fuzzy});
        return Serve(Text(keys, fuzzy, false), words, limit, offset, codes);
    }

    int SerachFuzzyWords(std::vector<std::string> keys, std::vector<std::string>& words, int limit, int offset,
                         std::vector<std::string>& codes) override
    {
        m_Calls.push_back({"fuzzy", keys, limit, offset, false});
        return Serve(Text(keys, false, true), words, limit, offset, codes);
    }

    void SearchRemainderWords(const std::string& pinyin, const std::string& word,
                              std::vector<std::string>& continuations, int limit, int offset,
                              std::vector<std::string>& phrases) override
    {
        m_Calls.push_back({"remainder", {pinyin, word}, limit, offset, false});
        for (const std::string& rest : m_Remainders[word])
        {
            continuations.push_back(rest);
            phrases.push_back(word + rest);
        }
    }

    void Update(UImeDefCustom* record) override
    {
        if (record == nullptr)
            return;
        if (record->GetImeUserType() == 2)
        {
            const auto* pinyin = static_cast<const UImePinYinDefCustom*>(record);
            m_Learned.push_back({2, pinyin->GetLetters(), pinyin->GetPinYin(), pinyin->GetWords()});
        }
        else if (record->GetImeUserType() == 3)
        {
            const auto* wubi = static_cast<const UImeWubiDefCustom*>(record);
            m_Learned.push_back({3, wubi->GetLetters(), wubi->GetWuBi(), wubi->GetWords()});
        }
        else
        {
            m_Learned.push_back({record->GetImeUserType(), "", "", ""});
        }
    }

    // The calls of one kind, as "offset" values in order.
    std::vector<int> Offsets(const std::string& kind) const
    {
        std::vector<int> offsets;
        for (const Call& call : m_Calls)
            if (call.kind == kind)
                offsets.push_back(call.offset);
        return offsets;
    }

private:
    int Serve(const std::string& text, std::vector<std::string>& words, int limit, int offset,
              std::vector<std::string>& codes)
    {
        const auto found = m_Table.find(text);
        if (found == m_Table.end())
            return 0;
        int served = 0;
        for (size_t i = static_cast<size_t>(offset); i < found->second.size() && served < limit; ++i, ++served)
        {
            words.push_back(found->second[i].first);
            codes.push_back(found->second[i].second);
        }
        return served;
    }

    int* m_pDeleted;
};
