/*
 * Cuts a run of pinyin into initials and whole syllables, and compares two lists of such codes
 * pair by pair through a strategy it owns. The syllables come from one sorted table shared by all
 * comparers, which is read from a file when a syllable is first tested; until then, or without the
 * file, only initials count as codes. The forms of CompareStrs and IsEqual that take plain texts
 * cut both with CutCode and pass the lists on.
 */
#include "UShengMuCompare.h"

#include "CStringFunctions.h"
#include "UEnvironmentConfigParser.h"
#include "UException.h"
#include "UFile.h"
#include "UPYCompareStrategy.h"
#include "UZufBaseConfigManager.h"

#include <algorithm>
#include <cstring>

// An empty first entry means that the table is not loaded. The entries must ascend in the order
// Stricmp gives, or the binary search misses syllables.
char UShengMuCompare::m_sPYTable[SMTABLE_LEN][SMTABLE_ENTRY_LEN] = {};

namespace
{
// A missing location is reported once, not at every syllable test of every
// cut, until the table is reset.
bool g_bMissingLocationReported = false;

bool IsLowerLetter(char c)
{
    return c >= 'a' && c <= 'z';
}

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Entry i of the table as a text; a record without a zero byte (bad data)
// ends at its seventh byte.
std::string TableEntry(const char (&entry)[UShengMuCompare::SMTABLE_ENTRY_LEN])
{
    return std::string(entry, ::strnlen(entry, UShengMuCompare::SMTABLE_ENTRY_LEN));
}
} // namespace

// Takes over the strategy, which must come from new and belong to no other comparer, since the
// destructor deletes it.
UShengMuCompare::UShengMuCompare(UPYCompareStrategy* p_strategy) : m_pStrategy(p_strategy)
{
    ZUF_ASSERT(p_strategy);
}

UShengMuCompare::~UShengMuCompare()
{
    delete m_pStrategy;
}

bool UShengMuCompare::SetPYTable()
{
    // The result is true even when nothing was loaded, so a caller has to look at the first entry
    // instead. A file that did not open leaves that entry empty, and the next call tries again.
    if (m_sPYTable[0][0] != '\0')
        return true;
    const char* fileName = UZufBaseConfigManager::GetEnvironmentConfig()->GetLocation("PYTABLE_PATH", true);
    if (fileName == nullptr)
    {
        if (!g_bMissingLocationReported)
            ZUF_ASSERT(fileName);
        g_bMissingLocationReported = true;
        return true;
    }
    UFile file;
    if (file.Open(fileName, 0))
    {
        // The file is read straight into the table, so it has to hold records of SMTABLE_ENTRY_LEN
        // bytes with nothing between them.
        file.Read(reinterpret_cast<unsigned char*>(m_sPYTable), sizeof(m_sPYTable));
        file.Close();
    }
    return true;
}

bool UShengMuCompare::IsShengMu(const char* text)
{
    if (text == nullptr || text[0] == '\0')
        return false;
    const char first = Lower(text[0]);
    // Any single letter counts, vowels included, in either case.
    if (text[1] == '\0')
        return IsLowerLetter(first);
    return text[2] == '\0' && Lower(text[1]) == 'h' && (first == 'c' || first == 's' || first == 'z');
}

// Measures the initial at the start of a longer text, in lower case only: "zhang" gives 2, "zang"
// 1 and "Zhang" 0.
short UShengMuCompare::GetShengMuLength(const char* text)
{
    if (text == nullptr || !IsLowerLetter(text[0]))
        return 0;
    if ((text[0] == 'c' || text[0] == 's' || text[0] == 'z') && text[1] == 'h')
        return 2;
    return 1;
}

bool UShengMuCompare::IsIntegrityPinyin(const std::string& text)
{
    SetPYTable();
    if (m_sPYTable[0][0] == '\0')
        return false;
    const char* t = text.c_str();
    // A text outside the first and last entries is turned down before the search starts.
    if (Stricmp(t, TableEntry(m_sPYTable[0]).c_str()) < 0 ||
        Stricmp(t, TableEntry(m_sPYTable[SMTABLE_LEN - 1]).c_str()) > 0)
        return false;
    int low = 0;
    int high = SMTABLE_LEN - 1;
    while (low <= high)
    {
        const int middle = low + (high - low) / 2;
        const int c = Stricmp(t, TableEntry(m_sPYTable[middle]).c_str());
        if (c == 0)
            return true;
        if (c < 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return false;
}

bool UShengMuCompare::IsOneCuttedCode(const std::string& text)
{
    // The initial test comes first and needs no table, so single letters are recognised without
    // the syllable file.
    return IsShengMu(text.c_str()) || IsIntegrityPinyin(text);
}

void UShengMuCompare::CutCode(const char* text, std::vector<std::string>& codes)
{
    codes.clear();
    if (text == nullptr)
        return;
    const std::string all(text);
    const size_t length = all.size();
    size_t p = 0;
    while (p < length)
    {
        // Longest candidate first: at most MAX_INDEX_CODE_LEN bytes from p.
        const size_t last = std::min(p + MAX_INDEX_CODE_LEN - 1, length - 1);
        bool found = false;
        // With "ni" in the table, "nih" is cut into "ni" and "h"; without the table it becomes
        // "n", "i" and "h".
        for (size_t end = last + 1; end > p && !found; --end)
        {
            std::string candidate = all.substr(p, end - p);
            if (IsOneCuttedCode(candidate))
            {
                codes.push_back(std::move(candidate));
                p = end;
                found = true;
            }
        }
        // A single letter is always a code, so the walk gets past this point only at a byte that
        // is not an ASCII letter. Where it gives up below, the codes cut so far are kept and the
        // rest of the text is dropped.
        if (found)
            continue;

        // A byte that starts no code: the last code may give up its last
        // byte to a code that begins there.
        if (codes.empty() || codes.back().size() == 1)
            return;
        const std::string shortened = codes.back().substr(0, codes.back().size() - 1);
        if (!IsOneCuttedCode(shortened))
            return;
        // The candidates start at the byte given up and include at least byte p, so they are two
        // to five bytes long. The last code is shortened only once one of them fits.
        const size_t from = p - 1;
        const size_t upto = std::min(p + 3, length - 1);
        for (size_t end = upto + 1; end > p && !found; --end)
        {
            std::string candidate = all.substr(from, end - from);
            if (IsOneCuttedCode(candidate))
            {
                codes.back() = shortened;
                codes.push_back(std::move(candidate));
                p = end;
                found = true;
            }
        }
        if (!found)
            return;
    }
}

int UShengMuCompare::Match(const char* code, const char* other)
{
    // Without a strategy nothing matches.
    return m_pStrategy != nullptr ? m_pStrategy->Compare(code, other) : -1;
}

int UShengMuCompare::GetFirstShengMuPosi(const std::vector<std::string>& codes)
{
    for (size_t i = 0; i < codes.size(); ++i)
        if (IsShengMu(codes[i].c_str()))
            return static_cast<int>(i);
    return -1;
}

// Walks both lists to the first pair that does not match, at index i, and then orders them by
// where the first initial of `a` lies relative to i. The result is 0 only when all pairs match and
// the lengths are equal.
int UShengMuCompare::CompareStrs(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    // With nothing to compare pairwise only the lengths can tell the lists
    // apart (the rules below would look at an element that is not there).
    if (a.empty() || b.empty())
        return static_cast<int>(a.size()) - static_cast<int>(b.size());

    const int first_initial = GetFirstShengMuPosi(a);
    size_t i = 0;
    int c = -1;
    while (i < a.size() && i < b.size())
    {
        c = Match(a[i].c_str(), b[i].c_str());
        if (c != 0)
            break;
        ++i;
    }
    const bool same_length = a.size() == b.size();
    // Called only when element i exists in both lists (c != 0 stopped the
    // walk there).
    auto prefix_order = [&]() { return std::strncmp(a[i].c_str(), b[i].c_str(), a[i].size()) < 0 ? -1 : 1; };

    if (first_initial == -1)
    {
        // The shorter list matched to its end, so the lengths decide: 2 codes against 3 give -1.
        if (c == 0)
            return same_length ? 0 : static_cast<int>(a.size()) - static_cast<int>(b.size());
        return prefix_order();
    }
    if (same_length && c == 0)
        return 0;
    // Either the first initial lies in the part that matched, or the walk ended without a negative
    // answer, as when all pairs match but the lengths differ.
    if (first_initial < static_cast<int>(i) || c >= 0)
        return 1;
    if (first_initial == static_cast<int>(i))
        return -1;
    // Here the mismatch lies before the first initial, so two whole syllables are compared, over
    // the length of the one from `a`; this never gives 0.
    return prefix_order();
}

int UShengMuCompare::CompareStrs(const char* a, const char* b)
{
    std::vector<std::string> codes_a;
    std::vector<std::string> codes_b;
    CutCode(a, codes_a);
    CutCode(b, codes_b);
    return CompareStrs(codes_a, codes_b);
}

bool UShengMuCompare::IsEqual(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Match(a[i].c_str(), b[i].c_str()) != 0)
            return false;
    return true;
}

bool UShengMuCompare::IsEqual(const char* a, const char* b)
{
    std::vector<std::string> codes_a;
    std::vector<std::string> codes_b;
    CutCode(a, codes_a);
    CutCode(b, codes_b);
    // Null, empty and uncuttable texts all give an empty list, so any two of them count as equal.
    return IsEqual(codes_a, codes_b);
}

bool UShengMuCompare::IsEqual(CodeIterator first1, const CodeIterator& last1, CodeIterator first2,
                              const CodeIterator& last2)
{
    while (first1 != last1 && first2 != last2 && Match(first1->c_str(), first2->c_str()) == 0)
    {
        ++first1;
        ++first2;
    }
    // A mismatch stops the walk with both ranges unfinished, so true means that both ran out
    // together; two empty ranges are equal.
    return first1 == last1 && first2 == last2;
}

void UShengMuCompare::ResetForTesting()
{
    // Empties the first entry, so the next syllable test reads the file again from the location
    // then in force.
    std::memset(m_sPYTable, 0, sizeof(m_sPYTable));
    g_bMissingLocationReported = false;
}
