/*
 * Converts GBK text to UTF-16, looks up each character's readings in a database and joins them
 * into alternative strings. Every lookup goes through the one-character Hanzi2Pinyin, which keeps
 * the rows it has read in a cache under a lock of its own. Combine joins the readings either in a
 * strict form, which fails at an unknown character, or in a form that lets such a character
 * through. CmpHzToPy uses the strict form to match a stored name against a pin cell, which has to
 * be filled through GetPinYinCut and SetPinYin before the query runs.
 */
#include "UPinYinTool.h"

#include "UDBSession.h"
#include "UDBUserDefineFunc.h"
#include "UEnvironmentConfigParser.h"
#include "UException.h"
#include "UFsObj.h"
#include "UGlobalCharsetCodec.h"
#include "UObjectReader.h"
#include "UPYNameCompare.h"
#include "UShengMuCompare.h"
#include "UString.h"
#include "UStringArray.h"
#include "UZufBaseConfigManager.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

UPinYinTool* UPinYinTool::m_pInstance = nullptr;

namespace
{
// Covers making and deleting the tool, not the use of the pointer that Instance() gives out.
std::mutex g_InstanceLock;
// The serial of the last tool made; guarded by g_InstanceLock.
std::uint64_t g_LastSerial = 0;

constexpr char16_t kFirstHanzi = 0x4E00;
constexpr char16_t kLastHanzi = 0x9FA5;

// GBK text in UTF-16, by way of the process code page; empty for a text that
// does not convert.
std::u16string GbkToUtf16(const char* text)
{
    if (text == nullptr || *text == '\0')
        return std::u16string();
    std::string current;
    if (!UGlobalCharsetCodec::Instance()->ConvertToCurrent("GBK", current, text) || current.empty())
        return std::u16string();
    // The array from Unicode() is owned here and freed on return. The result is built from the
    // bare pointer, so it ends at the first zero unit.
    const std::unique_ptr<char16_t[]> wide(UString(current.c_str()).Unicode());
    return wide ? std::u16string(wide.get()) : std::u16string();
}

// The pieces of a space-separated column value; a value without a space is
// one piece.
std::vector<std::string> Pieces(const std::string& value)
{
    UStringArray parts;
    UString(value.c_str()).Split(" ", parts);
    std::vector<std::string> pieces;
    for (int i = 0; i < parts.size(); ++i)
        pieces.emplace_back(parts[i]);
    if (pieces.empty())
        pieces.push_back(value);
    return pieces;
}
} // namespace

UPinYinTool* UPinYinTool::Instance()
{
    std::lock_guard<std::mutex> guard(g_InstanceLock);
    if (m_pInstance == nullptr)
        m_pInstance = new UPinYinTool;
    return m_pInstance;
}

void UPinYinTool::ResetForTesting()
{
    // Pointers and cell references handed out earlier are invalid after this, so no caller may
    // still be using the tool.
    std::lock_guard<std::mutex> guard(g_InstanceLock);
    delete m_pInstance;
    m_pInstance = nullptr;
}

// Made only by Instance(), under the instance lock.
UPinYinTool::UPinYinTool() : m_nCreateCount(0), m_nSerial(++g_LastSerial), m_pCompare(nullptr), m_pSession(nullptr)
{
    // The initialisers have set both pointers to null by now: CreatePinYinMap deletes the comparer
    // before it makes one, and leaves m_pSession alone when there is no database file.
    CreatePinYinMap();
}

UPinYinTool::~UPinYinTool()
{
    delete m_pCompare;
    delete m_pSession;
}

bool UPinYinTool::CreatePinYinMap()
{
    // Only the call that finds the count at 0 goes on, and that is the constructor's. A second run
    // would replace m_pSession without deleting the old session.
    if (m_nCreateCount++ > 0)
        return false;
    const char* fileName = UZufBaseConfigManager::GetEnvironmentConfig()->GetLocation("HZ2PYTABLE_PATH", true);
    ZUF_ASSERT(fileName);
    // Opening a database creates a missing file; an installation without
    // the pinyin database keeps no session, and its lookups find nothing.
    if (fileName != nullptr && UFsObj().IsFileExist(fileName))
        m_pSession = new UDBSession(fileName);
    delete m_pCompare;
    // The comparer deletes its strategy, so the UPYNameCompare made here is freed along with
    // m_pCompare.
    m_pCompare = new UShengMuCompare(new UPYNameCompare);
    return true;
}

bool UPinYinTool::IsCellIndex(int n_index)
{
    ZUF_ASSERT(n_index >= 0 && n_index < nMaxPinCellNum);
    // Tested again after the assertion, so that callers still get an answer to act on if execution
    // goes on.
    return n_index >= 0 && n_index < nMaxPinCellNum;
}

std::vector<std::string>& UPinYinTool::GetPinYinCut(int n_index)
{
    if (IsCellIndex(n_index))
        return m_aPinCells[n_index].cuts;
    // Emptied at each call, so that codes written after an earlier bad index do not turn up again.
    m_vScratchCut.clear();
    return m_vScratchCut;
}

void UPinYinTool::SetPinYin(const std::string& text, int n_index)
{
    if (IsCellIndex(n_index))
        m_aPinCells[n_index].text = text;
}

bool UPinYinTool::Hanzi2Pinyin(char16_t ch, std::vector<std::string>& readings, std::vector<char>& letters)
{
    // These tests need no lock: m_pSession is set during construction and not changed afterwards.
    // Characters outside the range take up no cache entry.
    if (ch < kFirstHanzi || ch > kLastHanzi || m_pSession == nullptr)
        return false;
    // Dictionaries convert their keys on their loading threads while the
    // main task converts what the user types: the row cache and the session
    // are shared by both.
    std::lock_guard<std::mutex> guard(m_RowLock);
    // Rows that were looked up and found empty are kept too, with `found` false, so an unknown
    // character is queried only once.
    const auto known = m_HanziRows.find(ch);
    if (known != m_HanziRows.end())
    {
        readings.insert(readings.end(), known->second.readings.begin(), known->second.readings.end());
        letters.insert(letters.end(), known->second.letters.begin(), known->second.letters.end());
        return known->second.found;
    }
    HanziRow row;
    bool answered = false;
    row.found = ReadHanziRow(ch, row.readings, row.letters, answered);
    readings.insert(readings.end(), row.readings.begin(), row.readings.end());
    letters.insert(letters.end(), row.letters.begin(), row.letters.end());
    // Copied out before the row is moved into the map; nothing of `row` is read after that.
    const bool found = row.found;
    // A query that failed is asked again next time.
    if (answered)
        m_HanziRows.emplace(ch, std::move(row));
    return found;
}

bool UPinYinTool::ReadHanziRow(char16_t ch, std::vector<std::string>& readings, std::vector<char>& letters,
                               bool& answered)
{
    // The reader receives the addresses of these two strings as integers, so they have to outlive
    // the Get call.
    std::string pinyin;
    std::string initials;
    UObjectReader reader(2);
    reader.AddFieldDef(nullptr, "PINYIN", reinterpret_cast<std::int64_t>(&pinyin), DB_STRING, -1, true, "main");
    reader.AddFieldDef(nullptr, "LETTERS", reinterpret_cast<std::int64_t>(&initials), DB_STRING, -1, true, "main");
    // The character goes in as a decimal number: U+4E00 is asked for as CODEHEX=19968.
    const std::string sql =
        "SELECT PINYIN,LETTERS FROM Uni2Pinyin WHERE CODEHEX=" + std::to_string(static_cast<int>(ch)) + ";";
    answered = m_pSession->Get(reader, sql.c_str());
    if (!answered)
        return false;
    // Pieces gives at least one piece even for an empty value, so without this test an empty
    // column would add an empty reading.
    if (!pinyin.empty())
        for (std::string& reading : Pieces(pinyin))
            readings.push_back(std::move(reading));
    // Only the first byte of each piece counts. An empty piece still adds a zero byte, which keeps
    // the later letters at the same positions as their readings.
    if (!initials.empty())
        for (const std::string& piece : Pieces(initials))
            letters.push_back(piece.empty() ? '\0' : piece[0]);
    return !pinyin.empty() || !initials.empty();
}

// Works from left to right: after each character `strings` holds the combinations kept so far, and
// the next character extends each of them with each of its readings. The outputs are touched only
// at the end or on a strict failure. LastHzToPy repeats the order and the cap used here, so the
// two have to change together.
bool UPinYinTool::Combine(const char16_t* text, int count, std::vector<std::string>& pinyins,
                          std::vector<std::string>& letterStrings, const std::string& separator,
                          bool b_pass_through)
{
    if (text == nullptr)
        return false;
    if (count < 0)
        count = static_cast<int>(std::char_traits<char16_t>::length(text));

    std::vector<std::string> strings;
    std::vector<std::string> letter_strings;
    for (int i = 0; i < count; ++i)
    {
        const char16_t ch = text[i];
        std::vector<std::string> readings;
        std::vector<char> letters;
        std::string joint = separator;
        // When characters may pass through, a zero unit ends the text early and what was combined
        // so far is kept.
        if (ch == 0 && b_pass_through)
            break;
        if (ch == 0 || !Hanzi2Pinyin(ch, readings, letters))
        {
            // The strict form fails here, also at the end of a text shorter
            // than `count`.
            if (!b_pass_through)
            {
                // This also removes what the caller had in the lists before the call, whereas
                // success only appends.
                pinyins.clear();
                letterStrings.clear();
                return false;
            }
            // The character stands for itself, joined without separator.
            const char self = static_cast<char>(ch & 0xFF);
            readings.assign(1, std::string(1, self));
            letters.assign(1, self);
            // Only the joint before this character is dropped; the one after it stays. With the
            // separator "'", the readings "ni" and "hao" around an unknown "A" give "niA'hao".
            joint.clear();
        }

        // The first character starts the strings, without a separator and under the same cap.
        if (i == 0)
        {
            for (size_t r = 0; r < readings.size() && r < nMaxPinyinStrings; ++r)
            {
                strings.push_back(readings[r]);
                if (r < letters.size())
                    letter_strings.emplace_back(1, letters[r]);
            }
            continue;
        }
        // Every combination in order, the earlier characters' readings
        // varying slowest, until the cap: the count would otherwise double
        // with every polyphonic character.
        std::vector<std::string> next_strings;
        std::vector<std::string> next_letters;
        // Readings of 2, 3 and 2 for three characters give 2, then 6, then 8 strings instead of
        // 12. The last one kept is the fourth string so far (s = 3) with the second reading (r =
        // 1).
        for (size_t s = 0; s < strings.size() && next_strings.size() < nMaxPinyinStrings; ++s)
            for (size_t r = 0; r < readings.size() && next_strings.size() < nMaxPinyinStrings; ++r)
            {
                next_strings.push_back(strings[s] + joint + readings[r]);
                // A row with fewer letters than readings gives fewer letter strings, so the two
                // outputs need not be equally long.
                if (s < letter_strings.size() && r < letters.size())
                    next_letters.push_back(letter_strings[s] + letters[r]);
            }
        strings.swap(next_strings);
        letter_strings.swap(next_letters);
    }
    pinyins.insert(pinyins.end(), strings.begin(), strings.end());
    letterStrings.insert(letterStrings.end(), letter_strings.begin(), letter_strings.end());
    return true;
}

bool UPinYinTool::Hanzi2Pinyin(const char16_t* text, int count, std::vector<std::string>& pinyins,
                               std::vector<std::string>& letterStrings, std::string separator)
{
    return Combine(text, count, pinyins, letterStrings, separator, false);
}

bool UPinYinTool::Hanzi2Pinyin2(const char16_t* text, int count, std::vector<std::string>& pinyins,
                                std::vector<std::string>& letterStrings, std::string separator)
{
    return Combine(text, count, pinyins, letterStrings, separator, true);
}

bool UPinYinTool::ConvertHzToPy(const char* text, std::vector<std::string>& pinyins, std::string separator)
{
    const std::u16string wide = GbkToUtf16(text);
    if (wide.empty())
        return false;
    std::vector<std::string> letters;
    return Hanzi2Pinyin2(wide.c_str(), static_cast<int>(wide.size()), pinyins, letters, separator);
}

// Works in three passes: it collects the readings of all characters, counts the combinations that
// Combine would keep, and walks back from the last of these to the reading it takes from each
// character.
std::string UPinYinTool::LastHzToPy(const char* text)
{
    const std::u16string wide = GbkToUtf16(text);
    // Each character's readings, as Combine takes them (a character without
    // an entry stands for itself), one after another.
    std::vector<std::string> readings;
    // One element more than there are characters, so that first[i + 1] - first[i] is the reading
    // count of the last one too.
    std::vector<size_t> first(wide.size() + 1, 0);
    std::vector<char> letters;
    for (size_t i = 0; i < wide.size(); ++i)
    {
        first[i] = readings.size();
        if (!Hanzi2Pinyin(wide[i], readings, letters))
        {
            readings.resize(first[i]);
            readings.emplace_back(1, static_cast<char>(wide[i] & 0xFF));
        }
    }
    first[wide.size()] = readings.size();
    // Combine keeps, after each character, the first `kept` combinations in
    // order (the earlier characters' readings varying slowest), so its
    // combination k is combination k / n of the characters before followed
    // by reading k % n of this one, n being this character's reading count.
    std::vector<size_t> chosen(wide.size(), 0);
    size_t kept = 0;
    for (size_t i = 0; i < wide.size(); ++i)
    {
        const size_t n = first[i + 1] - first[i];
        kept = i == 0 ? std::min(n, nMaxPinyinStrings) : std::min(kept * n, nMaxPinyinStrings);
    }
    // Happens for an empty text, and when a row has letters but no readings; Combine makes no
    // string then either. Past this point no reading count is 0, so k does not wrap and the
    // divisions below are defined.
    if (kept == 0)
        return std::string();
    // For reading counts 2, 3 and 2, kept is 8 and k starts at 7. The third character takes 7 % 2
    // = 1 and leaves 3, the second takes 3 % 3 = 0 and leaves 1, and the first takes reading 1.
    size_t k = kept - 1;
    // Stops after character 1: what is left of k is by then the reading index of character 0.
    for (size_t i = wide.size(); i-- > 1;)
    {
        const size_t n = first[i + 1] - first[i];
        chosen[i] = k % n;
        k /= n;
    }
    chosen[0] = k;
    std::string last;
    for (size_t i = 0; i < wide.size(); ++i)
        last += readings[first[i] + chosen[i]];
    return last;
}

bool UPinYinTool::ConvertHzToPy(const char* text, std::vector<std::string>& pinyins, int count)
{
    if (text == nullptr)
        return false;
    const std::u16string wide = GbkToUtf16(text);
    std::vector<std::string> letters;
    // A count beyond the text reads no further than its terminating zero, where the strict form
    // fails. A text that converts to nothing gives true with nothing added when count is below 1.
    return Hanzi2Pinyin(wide.c_str(), count < 1 ? static_cast<int>(wide.size()) : count, pinyins, letters, "");
}

void UPinYinTool::ConvertHzToPy(const char* text, char* out, int size)
{
    if (text == nullptr)
        return;
    std::string result;
    const size_t length = std::strlen(text);
    size_t p = 0;
    while (p < length)
    {
        if (p + 1 < length)
        {
            const char pair[3] = {text[p], text[p + 1], '\0'};
            const std::u16string wide = GbkToUtf16(pair);
            std::vector<std::string> readings;
            std::vector<char> letters;
            // Two ASCII bytes such as "ab" convert to two characters and fail the size test. Then
            // one byte is copied and the walk moves on by one, so a two-byte character that
            // follows a single ASCII byte can still be met at its start.
            if (wide.size() == 1 && Hanzi2Pinyin(wide[0], readings, letters) && !readings.empty())
            {
                result += readings.front();
                p += 2;
                continue;
            }
        }
        result += text[p];
        ++p;
    }
    if (result.empty() || out == nullptr || size < 1)
        return;
    // Leaves room for the terminating zero; with a size of 1 `out` becomes the empty text.
    const size_t n = std::min(result.size(), static_cast<size_t>(size) - 1);
    std::memcpy(out, result.data(), n);
    out[n] = '\0';
}

bool UPinYinTool::IsInputAllHz(const char* text)
{
    const std::u16string wide = GbkToUtf16(text);
    // An empty text would pass the loop below and count as all known.
    if (wide.empty())
        return false;
    for (const char16_t ch : wide)
    {
        std::vector<std::string> readings;
        std::vector<char> letters;
        if (!Hanzi2Pinyin(ch, readings, letters))
            return false;
    }
    return true;
}

void UPinYinTool::CmpHzToPy(void* context, int argc, void** values)
{
    // Each way out of this function sets one result, so the SQL expression gets 0 or 1 also for a
    // bad call.
    if (argc != 2 || values == nullptr)
    {
        UDBUserDefineFunc::ReturnDBIntValue(context, 0);
        return;
    }
    const std::string argument = UDBUserDefineFunc::GetDBTextValue(values[0]);
    std::string gbk = argument;
    // The lookup needs GBK, while the LIKE search at the end uses the argument as it came. A text
    // that does not convert is looked up as empty; if the cell has codes, the strict lookup then
    // fails and the LIKE search decides.
    if (std::strcmp(UGlobalCharsetCodec::Instance()->CurrentCode(), "UTF-8") == 0 &&
        !UGlobalCharsetCodec::Convert("UTF-8", "GBK", gbk, argument))
        gbk.clear();
    const int n_index = UDBUserDefineFunc::GetDBIntValue(values[1]);
    if (!IsCellIndex(n_index))
    {
        UDBUserDefineFunc::ReturnDBIntValue(context, 0);
        return;
    }
    const PinCell& cell = m_aPinCells[n_index];

    const std::u16string wide = GbkToUtf16(gbk.c_str());
    // One character is taken for each typed code: two codes look at the first two characters of a
    // three-character name. A name with fewer characters than codes fails the strict form and goes
    // to the LIKE search.
    const int count = cell.cuts.empty() ? static_cast<int>(wide.size()) : static_cast<int>(cell.cuts.size());
    std::vector<std::string> pinyins;
    std::vector<std::string> letters;
    if (Hanzi2Pinyin(wide.c_str(), count, pinyins, letters, ""))
    {
        std::vector<std::string> codes;
        for (const std::string& pinyin : pinyins)
        {
            UShengMuCompare::CutCode(pinyin.c_str(), codes);
            // The cell's codes go first because the strategy takes its first argument as the
            // prefix: "z" matches "zhang", but not the other way round. One matching alternative
            // is enough.
            if (m_pCompare->IsEqual(cell.cuts, codes))
            {
                UDBUserDefineFunc::ReturnDBIntValue(context, 1);
                return;
            }
        }
        UDBUserDefineFunc::ReturnDBIntValue(context, 0);
        return;
    }
    // Characters without an entry: a plain search for the typed text.
    const std::string pattern = "%" + cell.text + "%";
    const bool match = UDBUserDefineFunc::DBIsLike(reinterpret_cast<const unsigned char*>(pattern.c_str()),
                                                   reinterpret_cast<const unsigned char*>(argument.c_str()), false);
    UDBUserDefineFunc::ReturnDBIntValue(context, match ? 1 : 0);
}
