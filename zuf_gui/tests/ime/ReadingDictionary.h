#pragma once

// The word finders' tests: a Chinese dictionary service that answers the
// word finder's question (the words of one reading) from a table, noting
// every reading asked in order.

#include "UImeDbService.h"

#include <map>
#include <string>
#include <vector>

namespace ime_input_test
{
class ReadingDictionary : public UImeDbService
{
public:
    int SearchWords(std::vector<std::string>, std::vector<std::string>&, int, int, bool,
                    std::vector<std::string>&) override
    {
        return 0;
    }
    void Update(UImeDefCustom*) override {}
    void LookUpVocabularies(const std::string& reading, std::vector<std::string>& words, int) override
    {
        asked.push_back(reading);
        const auto found = byReading.find(reading);
        if (found != byReading.end())
            words = found->second;
    }

    std::map<std::string, std::vector<std::string>> byReading;
    std::vector<std::string> asked;
};
} // namespace ime_input_test
