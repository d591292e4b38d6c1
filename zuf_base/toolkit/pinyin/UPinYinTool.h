#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class UDBSession;
class UShengMuCompare;

// Turns Chinese characters into pinyin by looking each one up in the pinyin
// database, combining the readings of polyphonic characters into at most
// eight alternative pinyin strings, and deriving the strings of initial
// letters. It also gives the body of an SQL function that decides whether a
// stored name matches a pinyin search input kept in one of five pin cells.
//
// Input texts are GBK bytes. The pinyin database is installation data at the
// location "HZ2PYTABLE_PATH" of the base library's configuration: table
// Uni2Pinyin with the columns CODEHEX (the character's UTF-16 value),
// PINYIN and LETTERS (readings and their initial letters, separated by
// single spaces, in the same order). Without it every lookup finds nothing.
//
// One process-wide tool, made on first use (safe when several threads ask
// at once) and then used from the main task: its session and pin cells are
// not synchronised.
class ZUF_BASE_EXPORT UPinYinTool
{
public:
    static constexpr int nMaxPinCellNum = 5;
    // The number of pinyin syllables.
    static constexpr int nPinYinNum = 409;
    // The most alternative pinyin strings a text gives.
    static constexpr size_t nMaxPinyinStrings = 8;

    static UPinYinTool* Instance();
    // For test programs: deletes the tool, so the next Instance() makes one
    // from the configuration in force then.
    static void ResetForTesting();

    virtual ~UPinYinTool();
    // The tool owns its session and comparer: a copy would share them.
    UPinYinTool(const UPinYinTool&) = delete;
    UPinYinTool& operator=(const UPinYinTool&) = delete;

    // Appends the pinyin strings of the whole text to `pinyins`; a character
    // without an entry stands for itself (the low byte of its UTF-16 value)
    // and is joined without the separator. False for a text that converts to
    // nothing.
    bool ConvertHzToPy(const char* text, std::vector<std::string>& pinyins, std::string separator);
    // The last of the strings that ConvertHzToPy(text, pinyins, "") appends,
    // "" when it appends none; worked out from that one string's readings
    // alone, without making the others (sorting asks this of every text).
    std::string LastHzToPy(const char* text);
    // The pinyin strings of the first `count` characters (the whole text for
    // a count below 1), joined without separator. False, with `pinyins`
    // cleared, as soon as one of them has no entry.
    bool ConvertHzToPy(const char* text, std::vector<std::string>& pinyins, int count);
    // Walks the text two bytes at a time: a pair that is a character with an
    // entry gives its first reading, anything else is copied a byte at a
    // time. A non-empty result is copied into `out`, cut to size - 1 bytes
    // and terminated; an empty one leaves `out` untouched.
    void ConvertHzToPy(const char* text, char* out, int size);
    // True when the text is not empty and every character has an entry.
    bool IsInputAllHz(const char* text);
    // Tells apart the tools a process makes one after another (a test
    // program makes a new one after ResetForTesting), for a caller that
    // keeps what the tool answered: a tool's answers never change while it
    // lives, and a new tool may read another database.
    std::uint64_t GetSerial() const { return m_nSerial; }

    // Body of the SQL function (stored text, pin-cell index): sets 1 when the
    // pinyin of the text's first characters matches the cell's cut codes by
    // prefix (UPYNameCompare), else 0. A text whose characters are not all
    // known is matched against "%" + the cell's raw text + "%" instead.
    // `context` and `values` are SQLite's, passed untyped.
    void CmpHzToPy(void* context, int argc, void** values);

    // The cut codes of pin cell `index`, for the caller to fill (typically
    // with UShengMuCompare::CutCode). An index outside 0 to 4 is reported
    // and gives a scratch list that no cell shares.
    std::vector<std::string>& GetPinYinCut(int n_index);
    // Stores the raw search text of pin cell `index`; an index outside 0 to
    // 4 is reported and changes nothing.
    void SetPinYin(const std::string& text, int n_index);

private:
    friend struct UPinYinToolTestAccess;

    struct PinCell
    {
        std::vector<std::string> cuts;
        std::string text;
    };

    UPinYinTool();

    // Opens the database and makes the comparer on the first call; later
    // calls change nothing and give false.
    bool CreatePinYinMap();
    // The readings and initial letters of one character; false for a
    // character outside U+4E00..U+9FA5, without a row, or whose row is empty.
    bool Hanzi2Pinyin(char16_t ch, std::vector<std::string>& readings, std::vector<char>& letters);
    // The database query behind Hanzi2Pinyin, appending as it does;
    // answered tells whether the database gave an answer at all.
    bool ReadHanziRow(char16_t ch, std::vector<std::string>& readings, std::vector<char>& letters, bool& answered);
    // The pinyin and letter strings of the first `count` characters (the
    // whole text for a negative count). The strict form clears both outputs
    // and gives false at the first character without an entry (also at the
    // end of a text shorter than `count`).
    bool Hanzi2Pinyin(const char16_t* text, int count, std::vector<std::string>& pinyins,
                      std::vector<std::string>& letterStrings, std::string separator);
    // The same, with a character without an entry standing for itself.
    bool Hanzi2Pinyin2(const char16_t* text, int count, std::vector<std::string>& pinyins,
                       std::vector<std::string>& letterStrings, std::string separator);
    bool Combine(const char16_t* text, int count, std::vector<std::string>& pinyins,
                 std::vector<std::string>& letterStrings, const std::string& separator, bool b_pass_through);
    static bool IsCellIndex(int n_index);

    int m_nCreateCount;
    std::uint64_t m_nSerial;
    UShengMuCompare* m_pCompare;
    PinCell m_aPinCells[nMaxPinCellNum];
    // What an out-of-range GetPinYinCut hands out.
    std::vector<std::string> m_vScratchCut;
    UDBSession* m_pSession;
    // The database's answer for each character asked before: the table is
    // installation data that does not change while the tool lives, and
    // sorting asks for the same characters again and again.
    struct HanziRow
    {
        bool found = false;
        std::vector<std::string> readings;
        std::vector<char> letters;
    };
    std::map<char16_t, HanziRow> m_HanziRows;
    std::mutex m_RowLock;

    static UPinYinTool* m_pInstance;
};
