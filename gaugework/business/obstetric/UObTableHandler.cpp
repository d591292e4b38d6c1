/*
 * Decodes table records from a binary block and answers questions about the authors held for each
 * item. RecordAt yields the bytes from a record's start, ExtractTableInfo reads the header, and
 * the two row extractors fill arrays the caller has sized from the header's row count. ProbeRecord
 * checks a record without reading its rows. The author queries work on the GA and FG author lists,
 * where both EFW items share the entries stored under one id.
 */
#include "UObTableHandler.h"

#include "UException.h"
#include "UFixedObTable.h"
#include "UMeasDefManagerEx.h"

#include <cstring>

namespace
{
// The unit texts of a record header and their units; anything else is a
// plain number.
struct UnitName
{
    const char* szName;
    UnitType eUnit;
};
constexpr UnitName kUnitNames[] = {
    {"mm", 3002}, {"cm", 3001}, {"mm2", 2003}, {"cm2", 2002}, {"g", 8001},
};
constexpr UnitType kPlainNumber = 13000;
constexpr size_t kUnitTextSize = 8;

void CopyText(char* p_out, size_t n_size, const std::string& str_text)
{
    // Longer text is cut to leave room for the NUL, so a 70-character id in a 64-byte field keeps
    // 63. The size must be at least 1, or the subtraction wraps.
    const size_t n_len = std::min(str_text.size(), n_size - 1);
    std::memcpy(p_out, str_text.data(), n_len);
    p_out[n_len] = '\0';
}
} // namespace

UObTableHandler::UObTableHandler() = default;

UObTableHandler::~UObTableHandler() = default;

// Assembles the bytes from the highest down, so the stored order is little-endian whatever the
// host uses and the address needs no alignment: 78 56 34 12 gives 0x12345678.
int32_t UObTableHandler::ReadInt32(const uint8_t* p)
{
    uint32_t n_value = 0;
    for (int i = 3; i >= 0; --i)
        n_value = (n_value << 8) | p[i];
    return static_cast<int32_t>(n_value);
}

int16_t UObTableHandler::ReadInt16(const uint8_t* p)
{
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

float UObTableHandler::ReadFloat(const uint8_t* p)
{
    const auto n_bits = static_cast<uint32_t>(ReadInt32(p));
    float f_value = 0.0f;
    // Copies the bit pattern; a cast would convert the integer's value instead.
    std::memcpy(&f_value, &n_bits, sizeof(f_value));
    return f_value;
}

std::string UObTableHandler::ReadName(const uint8_t* p_field)
{
    const void* p_end = std::memchr(p_field, '\0', s_nNameSize);
    // A name may fill the whole field without a NUL, and then the field size is its length.
    const size_t n_len = p_end != nullptr ? static_cast<const uint8_t*>(p_end) - p_field : s_nNameSize;
    return std::string(reinterpret_cast<const char*>(p_field), n_len);
}

UObTableRecord UObTableHandler::RecordAt(const uint8_t* p_block, int32_t n_offset)
{
    if (p_block == nullptr || n_offset < 0 || n_offset >= s_nMaxOffset)
        return {};
    // Offsets count from behind the block's first four bytes, so offset 0 starts at byte 4. The
    // span runs to the end of the block, not of the record, so a row count checked against it is
    // only known to stay inside the block.
    const size_t n_start = 4 + static_cast<size_t>(n_offset);
    return UObTableRecord(p_block + n_start, s_nBlockSize - n_start);
}

bool UObTableHandler::RowsFit(UObTableRecord record, int32_t n_count, int32_t n_row_size)
{
    if (n_count < 0 || record.size() < static_cast<size_t>(s_nTableHeaderSize))
        return false;
    const size_t n_room = record.size() - s_nTableHeaderSize;
    // Dividing the room avoids a product that could overflow for a huge count. With 100 bytes left
    // and 14-byte rows, 7 rows fit and 8 do not.
    return static_cast<size_t>(n_count) <= n_room / static_cast<size_t>(n_row_size);
}

// Fills only what the header holds: limits at 0 and 4, unit text at 8, SD type at 16 and row count
// at 20. Item and author id stay as the caller set them. The row count is not checked here;
// RowsFit does that before rows are read.
bool UObTableHandler::ExtractTableInfo(UObTableRecord record, UOBTableInfo& info) const
{
    if (record.size() < static_cast<size_t>(s_nTableHeaderSize))
        return false;
    const uint8_t* p = record.data();
    info.fLowLimit = ReadFloat(p);
    info.fHighLimit = ReadFloat(p + 4);
    // One byte longer than the field, so a text using all eight characters still ends in a NUL for
    // strcmp.
    char sz_unit[kUnitTextSize + 1] = {};
    std::memcpy(sz_unit, p + 8, kUnitTextSize);
    info.eValueUnit = kPlainNumber;
    for (const UnitName& unit : kUnitNames)
    {
        if (std::strcmp(sz_unit, unit.szName) == 0)
            info.eValueUnit = unit.eUnit;
    }
    info.eSDType = static_cast<USDType>(ReadInt32(p + 16));
    info.nItemNum = ReadInt32(p + 20);
    return true;
}

// Checks everything before the first write, so a false result leaves the rows untouched. A null
// array is accepted for a count of 0.
bool UObTableHandler::ExtractGATableItem(UObTableRecord record, UGATableItem* p_rows, int32_t n_count) const
{
    if (!RowsFit(record, n_count, s_nGARowSize) || (p_rows == nullptr && n_count > 0))
        return false;
    const uint8_t* p = record.data() + s_nTableHeaderSize;
    for (int32_t i = 0; i < n_count; ++i, p += s_nGARowSize)
    {
        p_rows[i].fMeasValue = ReadFloat(p);
        p_rows[i].nSdMinus = ReadInt16(p + 4);
        p_rows[i].nGA = static_cast<uint16_t>(ReadInt16(p + 6));
        p_rows[i].nSdPlus = ReadInt16(p + 8);
    }
    return true;
}

bool UObTableHandler::ExtractFGTableItem(UObTableRecord record, UFGTableItem* p_rows, int32_t n_count) const
{
    if (!RowsFit(record, n_count, s_nFGRowSize) || (p_rows == nullptr && n_count > 0))
        return false;
    // The two-byte GA comes first, which leaves the floats at offsets 2, 6 and 10; ReadFloat copes
    // with such unaligned addresses.
    const uint8_t* p = record.data() + s_nTableHeaderSize;
    for (int32_t i = 0; i < n_count; ++i, p += s_nFGRowSize)
    {
        p_rows[i].nGA = static_cast<uint16_t>(ReadInt16(p));
        p_rows[i].fLow = ReadFloat(p + 2);
        p_rows[i].fMean = ReadFloat(p + 6);
        p_rows[i].fHigh = ReadFloat(p + 10);
    }
    return true;
}

// The GA flag selects the row size the count is measured with. The SD type is written only on
// success.
bool UObTableHandler::ProbeRecord(UObTableRecord record, bool b_ga, int32_t& n_sd_type) const
{
    UOBTableInfo info;
    if (!ExtractTableInfo(record, info))
        return false;
    if (!RowsFit(record, info.nItemNum, b_ga ? s_nGARowSize : s_nFGRowSize))
        return false;
    n_sd_type = info.eSDType;
    return true;
}

int32_t UObTableHandler::ResolveItemId(const std::string& str_unique_name)
{
    return UMeasDefManagerEx::GetInstance()->GetIdByUniqueName(str_unique_name);
}

int32_t UObTableHandler::RevertEFWItem(int32_t n_item_id)
{
    return n_item_id == s_nEFW2ItemId ? s_nEFWItemId : n_item_id;
}

void UObTableHandler::AppendAuthors(const std::vector<UObAuthor>& vec_authors, int32_t n_item_id, int32_t& n_count,
                                    UObAuthorDesc* p_list)
{
    // A full list of 32 passes this check and is reported below only if the item has an author to
    // add.
    if (n_count > UObAuthorList::s_nMaxAuthors || n_count < 0 || p_list == nullptr)
    {
        ZUF_ASSERT(false);
        return;
    }
    n_item_id = RevertEFWItem(n_item_id);
    bool b_found = false;
    for (const UObAuthor& author : vec_authors)
    {
        if (author.nMeasId != n_item_id)
        {
            // The authors of an item must stand next to each other: the scan stops at the first
            // other item after a match, and later entries would be missed.
            if (b_found)
                break;
            continue;
        }
        b_found = true;
        if (n_count >= UObAuthorList::s_nMaxAuthors)
        {
            ZUF_ASSERT(false);
            break;
        }
        UObAuthorDesc& desc = p_list[n_count++];
        CopyText(desc.szAuthorId, sizeof(desc.szAuthorId), author.strAuthorId);
        CopyText(desc.szAuthorName, sizeof(desc.szAuthorName), author.strAuthorName);
        desc.nFlag = 0;
    }
}

void UObTableHandler::GetGAAuthorListOfMeasId(int32_t n_item_id, int32_t& n_count, UObAuthorDesc* p_list) const
{
    AppendAuthors(m_vGAAuthors, n_item_id, n_count, p_list);
}

void UObTableHandler::GetFGAuthorListOfMeasId(int32_t n_item_id, int32_t& n_count, UObAuthorDesc* p_list) const
{
    AppendAuthors(m_vFGAuthors, n_item_id, n_count, p_list);
}

void UObTableHandler::GetEFWAuthorListOfMeasId(int32_t, int32_t&, UObAuthorDesc*) const {}

// The GA list is searched first, so its name wins when both lists hold the id. The pointer refers
// to the stored string and lasts only while that author entry is unchanged.
const char* UObTableHandler::GetAuthorName(int32_t n_item_id, const char* sz_author_id) const
{
    if (sz_author_id == nullptr)
        return nullptr;
    n_item_id = RevertEFWItem(n_item_id);
    for (const std::vector<UObAuthor>* p_list : {&m_vGAAuthors, &m_vFGAuthors})
    {
        for (const UObAuthor& author : *p_list)
        {
            if (author.nMeasId == n_item_id && author.strAuthorId == sz_author_id)
                return author.strAuthorName.c_str();
        }
    }
    return nullptr;
}

void UObTableHandler::GetGAItemsSet(std::set<int32_t>& set_items) const
{
    for (const UObAuthor& author : m_vGAAuthors)
    {
        set_items.insert(author.nMeasId);
        // The second EFW item has no entries of its own in the lookups, so it is added along with
        // the first.
        if (author.nMeasId == s_nEFWItemId)
            set_items.insert(s_nEFW2ItemId);
    }
}

// Returns the first id of the item containing the preferred name, else the item's first id, else
// an empty string. It scans the whole list, so the order matters only between equals.
std::string UObTableHandler::GetCustomDefaultFormula(const std::vector<UObAuthor>& vec_authors, int32_t n_item_id)
{
    std::string str_first;
    for (const UObAuthor& author : vec_authors)
    {
        if (author.nMeasId != n_item_id)
            continue;
        if (author.strAuthorId.find("Hadlock") != std::string::npos)
            return author.strAuthorId;
        if (str_first.empty())
            str_first = author.strAuthorId;
    }
    return str_first;
}

void UObTableHandler::InitPresvrOBTable(std::vector<Ob_Formula_Item>& vec_items, int16_t n_type) const
{
    const std::vector<UObAuthor>* p_authors = nullptr;
    if (n_type == 0)
        p_authors = &m_vGAAuthors;
    else if (n_type == 1)
        p_authors = &m_vFGAuthors;
    else
        return;
    // Looks at the live vector, so it also sees items added by the loop below. An item with three
    // authors therefore gets one entry, and entries the caller brought along keep their chosen
    // author.
    auto has_item = [&vec_items](int32_t n_item) {
        for (const Ob_Formula_Item& item : vec_items)
            if (item.nMeasId == n_item)
                return true;
        return false;
    };
    for (const UObAuthor& author : *p_authors)
    {
        if (has_item(author.nMeasId))
            continue;
        Ob_Formula_Item item;
        item.nMeasId = author.nMeasId;
        item.strAuthorId = GetCustomDefaultFormula(*p_authors, author.nMeasId);
        item.IsDisplay = true;
        item.IsItemIntrinsic = true;
        vec_items.push_back(item);
        if (author.nMeasId == s_nEFWItemId && !has_item(s_nEFW2ItemId))
        {
            // The copy changes only the item id, so both EFW items start with the same default
            // author.
            item.nMeasId = s_nEFW2ItemId;
            vec_items.push_back(item);
        }
    }
}
