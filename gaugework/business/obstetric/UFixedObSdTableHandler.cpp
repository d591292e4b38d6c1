#include "UFixedObSdTableHandler.h"

#include "UFixedObTable.h"

bool UFixedObSdTableHandler::InitTable(const uint8_t* p_block, std::vector<UFixedObTable>& vec_tables)
{
    if (!CheckData(p_block))
        return false;
    int32_t n_count = 0;
    const uint8_t* p_records = AuthorRecords(p_block, s_nSdAuthorRecordSize, n_count);
    if (p_records == nullptr)
        return false;
    for (int32_t i = 0; i < n_count; ++i)
    {
        const uint8_t* p_author = p_records + static_cast<size_t>(i) * s_nSdAuthorRecordSize;
        UFixedObTable bundle(-1, std::string(), this);
        UObAuthor author;
        if (!StartBundle(p_author, bundle, author))
            continue;
        const UObTableItem::UObTableType arr_types[] = {UObTableItem::FG_TABLE, UObTableItem::GA_TABLE};
        for (int32_t k = 0; k < 2; ++k)
        {
            const uint8_t* p_fields = p_author + 2 * s_nNameSize + 12 * k;
            const int32_t n_tables = ReadInt32(p_fields);
            const int32_t n_step = ReadInt32(p_fields + 4);
            const int32_t n_first = ReadInt32(p_fields + 8);
            if (n_first == -1)
                continue;
            if (n_tables < 0)
                return false;
            for (int32_t t = 0; t < n_tables; ++t)
            {
                const int64_t n_offset = static_cast<int64_t>(n_first) + static_cast<int64_t>(n_step) * t;
                if (n_offset < 0 || n_offset >= s_nMaxOffset)
                    return false;
                const UObTableRecord record = RecordAt(p_block, static_cast<int32_t>(n_offset));
                int32_t n_sd_type = -1;
                if (!ProbeRecord(record, arr_types[k] == UObTableItem::GA_TABLE, n_sd_type))
                    return false;
                bundle.SetSlot(arr_types[k], n_sd_type, record);
            }
            AddAuthor(arr_types[k], author);
        }
        vec_tables.push_back(bundle);
    }
    return true;
}
