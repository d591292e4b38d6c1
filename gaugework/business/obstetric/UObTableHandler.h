#pragma once

#include "GaugeworkExport.h"
#include "Ob_Formula_Item.h"
#include "UFGTableItem.h"
#include "UGATableItem.h"
#include "UOBTableInfo.h"
#include "UObAuthor.h"
#include "UObAuthorList.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <vector>

class UFixedObTable;

// A built-in table record: its bytes from the record's start to the end of
// the host block it lies in, so that no decoder can read past the block.
using UObTableRecord = std::span<const uint8_t>;

// Decodes the host's built-in OB table blocks and knows their authors. The
// blocks are packed little-endian records read byte-wise (never through a
// cast pointer: the fields are unaligned).
class GAUGEWORK_EXPORT UObTableHandler
{
public:
    // Bytes of a table record's header (limits, unit text, SD type, rows).
    static constexpr int32_t s_nTableHeaderSize = 24;
    static constexpr int32_t s_nGARowSize = 10;
    static constexpr int32_t s_nFGRowSize = 14;
    // Every offset of a block counts from block offset 4 and lies below this;
    // so does everything a block holds, which bounds what is read.
    static constexpr int32_t s_nMaxOffset = 307200;
    static constexpr size_t s_nBlockSize = 4 + static_cast<size_t>(s_nMaxOffset);
    static constexpr int32_t s_nNameSize = 32;
    // Item 112434 (the second fetal weight) shares the first one's tables.
    static constexpr int32_t s_nEFWItemId = 100034;
    static constexpr int32_t s_nEFW2ItemId = 112434;

    UObTableHandler();
    virtual ~UObTableHandler();
    UObTableHandler(const UObTableHandler&) = delete;
    UObTableHandler& operator=(const UObTableHandler&) = delete;

    // The header of a record (limits, unit, SD type, row count); false when
    // the header does not fit in the record's bytes.
    virtual bool ExtractTableInfo(UObTableRecord record, UOBTableInfo& info) const;
    // Decodes count rows behind the header; false, with nothing decoded,
    // when count is negative or the rows run past the record's bytes.
    virtual bool ExtractGATableItem(UObTableRecord record, UGATableItem* p_rows, int32_t n_count) const;
    virtual bool ExtractFGTableItem(UObTableRecord record, UFGTableItem* p_rows, int32_t n_count) const;
    virtual bool CheckData(const uint8_t* p_block) const { return p_block != nullptr; }
    // Decodes a block of s_nBlockSize bytes into author bundles; false when
    // a record lies outside the block (bundles decoded before it remain).
    virtual bool InitTable(const uint8_t* p_block, std::vector<UFixedObTable>& vec_tables) = 0;
    // The authors of an item in block order: from the first one of the item
    // up to the first following author of another item, appended behind
    // n_count entries (at most UObAuthorList::s_nMaxAuthors).
    virtual void GetGAAuthorListOfMeasId(int32_t n_item_id, int32_t& n_count, UObAuthorDesc* p_list) const;
    virtual void GetFGAuthorListOfMeasId(int32_t n_item_id, int32_t& n_count, UObAuthorDesc* p_list) const;
    // The fetal-weight formulas of a fetal-weight item, the corrected head
    // and abdomen circumference formulas of their ratio items.
    virtual void GetEFWAuthorListOfMeasId(int32_t n_item_id, int32_t& n_count, UObAuthorDesc* p_list) const;
    // The author name of a GA author, else of a growth author, with that item
    // and exactly that author id; null when there is none.
    virtual const char* GetAuthorName(int32_t n_item_id, const char* sz_author_id) const;
    // The items of every GA author (112434 whenever 100034 is among them).
    virtual void GetGAItemsSet(std::set<int32_t>& set_items) const;

    // The defaults the formula preset service stores: type 0 over the GA
    // authors, 1 over the growth authors, other types add nothing.
    void InitPresvrOBTable(std::vector<Ob_Formula_Item>& vec_items, int16_t n_type) const;
    // The default author of the list's item among the authors: the first
    // whose id contains "Hadlock", else the first one; empty when none.
    static std::string GetCustomDefaultFormula(const std::vector<UObAuthor>& vec_authors, int32_t n_item_id);

    const std::vector<UObAuthor>& GetGAAuthors() const { return m_vGAAuthors; }
    const std::vector<UObAuthor>& GetFGAuthors() const { return m_vFGAuthors; }

    // Whether a header and count rows of the size fit in the record; false
    // for a negative count.
    static bool RowsFit(UObTableRecord record, int32_t n_count, int32_t n_row_size);

    // 112434 -> 100034, any other id unchanged.
    static int32_t RevertEFWItem(int32_t n_item_id);

protected:
    // The 32-byte NUL-padded text at the position; the whole field when no
    // NUL ends it.
    static std::string ReadName(const uint8_t* p_field);
    static int32_t ReadInt32(const uint8_t* p);
    static int16_t ReadInt16(const uint8_t* p);
    static float ReadFloat(const uint8_t* p);
    // The record at an offset from block offset 4, or an empty span when the
    // offset is negative or not below s_nMaxOffset.
    static UObTableRecord RecordAt(const uint8_t* p_block, int32_t n_offset);
    // The item id of a unique name from the definitions; -1 when none.
    static int32_t ResolveItemId(const std::string& str_unique_name);
    // Checks a record's header and rows and reads its SD type; false when
    // they do not fit in the record or the row count is negative.
    bool ProbeRecord(UObTableRecord record, bool b_ga, int32_t& n_sd_type) const;

    std::vector<UObAuthor> m_vGAAuthors;
    std::vector<UObAuthor> m_vFGAuthors;

private:
    static void AppendAuthors(const std::vector<UObAuthor>& vec_authors, int32_t n_item_id, int32_t& n_count,
                              UObAuthorDesc* p_list);
};
