/*
 * Holds the fixed table of fonts the RTF writer can declare and looks rows up in it by exact name
 * or by number. Both lookups go through one shared table made at the first call; it keeps the rows
 * in number order and, beside them, pointers to the same rows in name order, so either search can
 * be a binary one. The pointers handed out lead into that table, which lives until static objects
 * are destroyed, so callers must not free them.
 */
#include "RtfFontInfo.h"

#include <algorithm>
#include <vector>

namespace
{
// Indexed by RtfFontInfo::family, so the order is tied to the family numbers in the rows: 3 gives
// "\fmodern". A word inserted in the middle would change the family of existing fonts.
const char* const kFamilyWords[] = {"\\fnil",  "\\froman", "\\fswiss", "\\fmodern",
                                    "\\fscript", "\\fdecor", "\\ftech",  "\\fbidi"};

// byName points into rows, so rows must not grow, shrink or be reordered once the constructor has
// run, and a copy of the table would still point into the original. The rows are entered by hand
// in ascending number order; nothing sorts or checks them, and a row out of place could make
// FindNumber miss fonts.
struct BuiltInTable
{
    std::vector<RtfFontInfo> rows;        // ascending font number
    std::vector<const RtfFontInfo*> byName; // sorted by name, searched by halving

    BuiltInTable()
    {
        // Family: 0 nil, 1 roman, 2 swiss, 3 modern. Chinese names are GBK bytes.
        rows = {
        {0, 0, 1, 2, "Times New Roman"},
        {1, 0, 2, 2, "Arial"},
        {2, 0, 3, 1, "Courier New"},
        {3, 0, 1, 2, "Bodoni MT"},
        {4, 0, 1, 2, "Bodoni MT Black"},
        {5, 0, 1, 2, "Bodoni MT Condensed"},
        {6, 0, 2, 2, "Franklin Gothic Book"},
        {7, 0, 2, 2, "Franklin Gothic Demi"},
        {8, 0, 3, 1, "Lucida Console"},
        {9, 0, 2, 2, "Lucida Sans"},
        {10, 0, 3, 1, "Lucida Sans Typewriter"},
        {11, 0, 2, 2, "Lucida Sans Unicode"},
        {12, 255, 3, 2, "Modern"},
        {13, 134, 0, 2, "\xCB\xCE\xCC\xE5"},
        {14, 136, 1, 2, "PMingLiU"},
        {17, 134, 0, 2, "\xBA\xDA\xCC\xE5"},
        {18, 136, 3, 1, "MingLiU"},
        {20, 0, 1, 2, "Bookman Old Style"},
        {21, 0, 1, 2, "Century"},
        {22, 255, 1, 2, "Roman"},
        {23, 2, 1, 2, "Symbol"},
        {24, 0, 1, 2, "Rockwell"},
        {25, 0, 1, 2, "Rockwell Condensed"},
        {26, 0, 1, 2, "Rockwell Extra Bold"},
        {27, 0, 1, 2, "Perpetua"},
        {37, 0, 2, 2, "Impact"},
        {38, 0, 2, 2, "Haettenschweiler"},
        {39, 0, 2, 2, "Verdana"},
        {40, 0, 2, 2, "Arial Black"},
        {41, 0, 2, 2, "Arial Narrow"},
        {42, 0, 2, 2, "Trebuchet MS"},
        {43, 0, 2, 2, "Tw Cen MT"},
        {46, 0, 2, 2, "Microsoft Sans Serif"},
        {47, 0, 2, 2, "MS Reference Sans Serif"},
        {48, 134, 3, 1, "\xD0\xC2\xCB\xCE\xCC\xE5"},
        {51, 134, 3, 1, "\xBF\xAC\xCC\xE5" "_GB2312"},
        {53, 134, 3, 1, "\xB7\xC2\xCB\xCE" "_GB2312"},
        {57, 0, 2, 2, "Tahoma"},
        {58, 134, 0, 2, "\xB7\xBD\xD5\xFD\xD2\xA6\xCC\xE5"},
        {60, 134, 0, 2, "\xB7\xBD\xD5\xFD\xCA\xE6\xCC\xE5"},
        {62, 134, 3, 1, "\xC1\xA5\xCA\xE9"},
        {66, 134, 0, 2, "\xBB\xAA\xCE\xC4\xCF\xB8\xBA\xDA"},
        {68, 134, 0, 2, "\xBB\xAA\xCE\xC4\xD0\xD0\xBF\xAC"},
        {70, 134, 0, 2, "\xBB\xAA\xCE\xC4\xD0\xC2\xCE\xBA"},
        {72, 134, 0, 2, "\xBB\xAA\xCE\xC4\xD6\xD0\xCB\xCE"},
        {74, 134, 3, 1, "\xD3\xD7\xD4\xB2"},
        {78, 134, 2, 2, "Lingoes Unicode"},
        {80, 134, 0, 2, "\xBB\xAA\xCE\xC4\xB7\xC2\xCB\xCE"},
        {81, 134, 0, 2, "\xBB\xAA\xCE\xC4\xC1\xA5\xCA\xE9"},
        {82, 134, 0, 2, "\xBB\xAA\xCE\xC4\xCB\xCE\xCC\xE5"},
        {83, 134, 0, 2, "\xBB\xAA\xCE\xC4\xBF\xAC\xCC\xE5"},
        {94, 0, 2, 2, "Century Gothic"},
        {95, 0, 1, 2, "Century Schoolbook"},
        {96, 134, 2, 2, "\xCE\xA2\xC8\xED\xD1\xC5\xBA\xDA"},
        {97, 134, 2, 2, "Microsoft YaHei"},
        {101, 0, 0, 2, "Zedadid"},
        {102, 0, 0, 2, "Zedadid Symbol"},
        {103, 0, 0, 2, "Zedadid Times"},
        {156, 238, 1, 2, "Times New Roman CE"},
        {157, 204, 1, 2, "Times New Roman Cyr"},
        {159, 161, 1, 2, "Times New Roman Greek"},
        {160, 162, 1, 2, "Times New Roman Tur"},
        {161, 177, 1, 2, "Times New Roman (Hebrew)"},
        {162, 178, 1, 2, "Times New Roman (Arabic)"},
        {163, 186, 1, 2, "Times New Roman Baltic"},
        {164, 163, 1, 2, "Times New Roman (Vietnamese)"},
        {165, 238, 2, 2, "Myriad Pro CE"},
        {166, 204, 2, 2, "Myriad Pro Cyr"},
        {167, 161, 2, 2, "Myriad Pro Greek"},
        {168, 162, 2, 2, "Myriad Pro Tur"},
        {169, 177, 2, 2, "Myriad Pro (Hebrew)"},
        {170, 178, 2, 2, "Myriad Pro (Arabic)"},
        {171, 186, 2, 2, "Myriad Pro Baltic"},
        {172, 163, 2, 2, "Myriad Pro (Vietnamese)"},
        {173, 0, 2, 2, "Myriad Pro"},
        };
        byName.reserve(rows.size());
        // Taken by reference because the stored address must be that of the row in the vector, not
        // of a loop copy that ends with each pass.
        for (const RtfFontInfo& row : rows)
            byName.push_back(&row);
        // std::string compares characters as unsigned, so the GBK names sort after the ASCII ones.
        // Find has to search with this same ordering.
        std::sort(byName.begin(), byName.end(),
                  [](const RtfFontInfo* a, const RtfFontInfo* b) { return a->name < b->name; });
    }
};

const BuiltInTable& Table()
{
    // Built on first use; read-only afterwards, so threads may share it.
    static const BuiltInTable table;
    return table;
}
} // namespace

const char* RtfFontInfo::FamilyWord() const
{
    // Family 8 is one past the last word and gives "\fnil", as does -1.
    if (family < 0 || size_t(family) >= std::size(kFamilyWords))
        return kFamilyWords[0];
    return kFamilyWords[family];
}

const RtfFontInfo* RtfFontInfo::Find(const std::string& name)
{
    const std::vector<const RtfFontInfo*>& index = Table().byName;
    // lower_bound gives the first name not less than the key, which need not be equal to it. For
    // "arial" it stops at a Chinese name, since lower case sorts after the capitals that begin the
    // ASCII names; the comparison below then turns that into null.
    auto it = std::lower_bound(index.begin(), index.end(), name,
                               [](const RtfFontInfo* row, const std::string& key) { return row->name < key; });
    if (it == index.end() || (*it)->name != name)
        return nullptr;
    return *it;
}

const RtfFontInfo* RtfFontInfo::FindNumber(uint16_t number)
{
    const std::vector<RtfFontInfo>& rows = Table().rows;
    // The numbering has gaps: 15 stops at row 17, which differs, so the result is null. 200 runs
    // to the end, which must be tested before the row is read.
    auto it = std::lower_bound(rows.begin(), rows.end(), number,
                               [](const RtfFontInfo& row, uint16_t key) { return row.number < key; });
    if (it == rows.end() || it->number != number)
        return nullptr;
    return &*it;
}

size_t RtfFontInfo::BuiltInCount()
{
    return Table().rows.size();
}
