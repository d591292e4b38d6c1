#include "UPinYinDictManager.h"

#include "UShengMuCompare.h"

namespace
{
int SignOf(int n_value)
{
    return (n_value > 0) - (n_value < 0);
}

// The syllables of a line key: each part between apostrophes, cut by the
// syllable table.
std::vector<std::string> Syllables(const std::string& str_line_key)
{
    std::vector<std::string> vec_syllables;
    std::string::size_type n_pos = 0;
    while (true)
    {
        const std::string::size_type n_mark = str_line_key.find('\'', n_pos);
        const std::string str_part =
            str_line_key.substr(n_pos, n_mark == std::string::npos ? std::string::npos : n_mark - n_pos);
        std::vector<std::string> vec_cut;
        UShengMuCompare::CutCode(str_part.c_str(), vec_cut);
        vec_syllables.insert(vec_syllables.end(), vec_cut.begin(), vec_cut.end());
        if (n_mark == std::string::npos)
            return vec_syllables;
        n_pos = n_mark + 1;
    }
}

// The key against a syllable: an initial against as many leading bytes,
// anything else against the whole syllable.
int CompareKey(const std::string& str_key, const std::string& str_syllable)
{
    if (UShengMuCompare::IsShengMu(str_key.c_str()))
        return SignOf(str_key.compare(str_syllable.substr(0, str_key.size())));
    return SignOf(str_key.compare(str_syllable));
}
} // namespace

UPinYinDictManager::~UPinYinDictManager() = default;

int UPinYinDictManager::CompareLine(const std::vector<std::string>& vec_keys, const char* sz_line_key)
{
    if (vec_keys.empty() || sz_line_key == nullptr)
        return -1;
    const std::vector<std::string> vec_syllables = Syllables(sz_line_key);
    const std::string str_first = vec_syllables.empty() ? std::string() : vec_syllables.front();
    const std::string& str_key = vec_keys.front();
    if (vec_keys.size() == 1)
    {
        const int n_compare = CompareKey(str_key, str_first);
        if (n_compare != 0)
            return n_compare;
        return vec_syllables.size() == 1 ? 0 : 1;
    }
    // A whole first key that only begins the line's first syllable (xi
    // against xian) skips the line instead of stopping the scan: lines of
    // the key itself may still follow.
    if (!UShengMuCompare::IsShengMu(str_key.c_str()) && str_first.size() > str_key.size() &&
        str_first.compare(0, str_key.size(), str_key) == 0)
        return 1;
    const int n_compare = CompareKey(str_key, str_first);
    if (n_compare != 0)
        return n_compare;
    if (vec_syllables.size() < vec_keys.size())
        return 1;
    for (std::vector<std::string>::size_type n = 1; n < vec_keys.size(); ++n)
    {
        if (CompareKey(vec_keys[n], vec_syllables[n]) != 0)
            return 1;
    }
    return vec_syllables.size() == vec_keys.size() ? 0 : 1;
}
