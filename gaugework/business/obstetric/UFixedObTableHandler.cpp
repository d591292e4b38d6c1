#include "UFixedObTableHandler.h"

#include "UFixedObTable.h"

const uint8_t* UFixedObTableHandler::AuthorRecords(const uint8_t* p_block, int32_t n_record_size, int32_t& n_count)
{
    n_count = ReadInt32(p_block + 4);
    if (n_count < 0)
        return nullptr;
    const size_t n_room = s_nBlockSize - 8;
    if (static_cast<size_t>(n_count) > n_room / static_cast<size_t>(n_record_size))
        return nullptr;
    return p_block + 8;
}

bool UFixedObTableHandler::StartBundle(const uint8_t* p_author, UFixedObTable& bundle, UObAuthor& author) const
{
    const std::string str_item = ReadName(p_author);
    const std::string str_name = ReadName(p_author + s_nNameSize);
    const int32_t n_item_id = ResolveItemId(str_item);
    if (n_item_id <= 0)
        return false;
    author.nMeasId = n_item_id;
    author.strAuthorId = str_item + "_" + str_name;
    author.strAuthorName = str_name;
    bundle = UFixedObTable(n_item_id, author.strAuthorId, this);
    return true;
}

void UFixedObTableHandler::AddAuthor(UObTableItem::UObTableType e_type, const UObAuthor& author)
{
    (e_type == UObTableItem::GA_TABLE ? m_vGAAuthors : m_vFGAuthors).push_back(author);
}

bool UFixedObTableHandler::ReadAuthorBundles(const uint8_t* p_block, int32_t n_record_size,
                                             std::vector<UFixedObTable>& vec_tables, const ReadKind& read_kind)
{
    if (!CheckData(p_block))
        return false;
    int32_t n_count = 0;
    const uint8_t* p_records = AuthorRecords(p_block, n_record_size, n_count);
    if (p_records == nullptr)
        return false;
    for (int32_t i = 0; i < n_count; ++i)
    {
        const uint8_t* p_author = p_records + static_cast<size_t>(i) * n_record_size;
        UFixedObTable bundle(-1, std::string(), this);
        UObAuthor author;
        if (!StartBundle(p_author, bundle, author))
            continue;
        const UObTableItem::UObTableType arr_types[] = {UObTableItem::FG_TABLE, UObTableItem::GA_TABLE};
        for (int32_t k = 0; k < 2; ++k)
        {
            const KindRead e_read = read_kind(p_author, k, arr_types[k], bundle);
            if (e_read == KindRead::Damaged)
                return false;
            if (e_read == KindRead::Read)
                AddAuthor(arr_types[k], author);
        }
        vec_tables.push_back(bundle);
    }
    return true;
}

bool UFixedObTableHandler::InitTable(const uint8_t* p_block, std::vector<UFixedObTable>& vec_tables)
{
    return ReadAuthorBundles(
        p_block, s_nAuthorRecordSize, vec_tables,
        [&](const uint8_t* p_author, int32_t n_kind, UObTableItem::UObTableType e_type, UFixedObTable& bundle) {
            const int32_t n_offset = ReadInt32(p_author + 2 * s_nNameSize + 4 * n_kind);
            if (n_offset == -1)
                return KindRead::None;
            const UObTableRecord record = RecordAt(p_block, n_offset);
            int32_t n_sd_type = -1;
            if (record.empty() || !ProbeRecord(record, e_type == UObTableItem::GA_TABLE, n_sd_type))
                return KindRead::Damaged;
            bundle.SetSlot(e_type, n_sd_type, record);
            bundle.SetDefaultSDType(e_type, n_sd_type);
            return KindRead::Read;
        });
}
