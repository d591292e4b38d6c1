#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

class UOBPresetDataInterface;
class UStringArray;
struct UCustomObFormula;
struct UFGTableItem;
struct UGATableItem;
struct UOBTableInfo;

// Makes new custom tables and formulas for one item of an OB preset page:
// read from a custom table and formula file, empty, or copied from an
// existing table or formula. Every new object is handed to the page
// through the page's model (tables registered with UCustomObTableAllocator
// first); nothing is stored here. Main task only.
//
// A file is never read past its last line: lines a shorter file lacks read
// as 0 or the empty text, and rows that start past the end are not made.
// Counts and kinds outside their ranges refuse the file.
class GAUGEWORK_EXPORT UObAddFormulaDataInterface
{
public:
    // The two fetal-weight items, which accept each other's files.
    static constexpr int32_t s_nEFWItemId = 100034;
    static constexpr int32_t s_nEFW2ItemId = 112434;

    UObAddFormulaDataInterface(UOBPresetDataInterface* p_data_interface, int32_t n_item_id);
    virtual ~UObAddFormulaDataInterface();
    UObAddFormulaDataInterface(const UObAddFormulaDataInterface&) = delete;
    UObAddFormulaDataInterface& operator=(const UObAddFormulaDataInterface&) = delete;

    // Either form of file; false (after its message) when it is refused.
    bool ImportTableOrFormula(const char* sz_path);
    bool ImportTable(const UStringArray& lines);
    bool ImportGATable(const UStringArray& lines);
    bool ImportFGTable(const UStringArray& lines);
    bool ImportFormula(const UStringArray& lines);

    void AddTable(const char* sz_author_id, const char* sz_author_name);
    void AddFormula(const char* sz_author_id, const char* sz_author_name);
    // A new table or formula copied from the item's table or formula of the
    // author id, named anew.
    bool CopyAnExistedTable(const char* sz_src_author_id, const char* sz_new_name);

    // Replaces the old id by the new one among the first n_count ids.
    static void CorrectFormula(int32_t* p_ids, int32_t n_count, int32_t n_new_id, int32_t n_old_id);

    int32_t GetItemId() const { return m_nItemId; }

private:
    // The readers: each reads from the shared line index on and moves it.
    static void ReadTableInfo(const UStringArray& lines, int& n_index, UOBTableInfo& info);
    static void ReadGATableItem(const UStringArray& lines, int& n_index, UGATableItem& row);
    static void ReadFGTableItem(const UStringArray& lines, int& n_index, UFGTableItem& row);
    // False for a variable count outside 0 to 2.
    static bool ReadFormula(const UStringArray& lines, int& n_index, UCustomObFormula& formula);
    // Whether a file of item n_file_item may become a table or formula of
    // this object's item.
    bool IsItemAccepted(int32_t n_file_item) const;
    bool ImportOneTable(const UStringArray& lines, bool b_ga);

    UOBPresetDataInterface* m_pDataInterface; // not owned
    int32_t m_nItemId;
};
