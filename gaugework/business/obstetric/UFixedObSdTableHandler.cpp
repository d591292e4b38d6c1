#include "UFixedObSdTableHandler.h"

#include "UFixedObTable.h"

#include <cstdlib>

bool UFixedObSdTableHandler::InitTable(const uint8_t* p_block, std::vector<UFixedObTable>& vec_tables)
{
    return ReadAuthorBundles(
        p_block, s_nSdAuthorRecordSize, vec_tables,
        [&](const uint8_t* p_author, int32_t n_kind, UObTableItem::UObTableType e_type, UFixedObTable& bundle) {
            const uint8_t* p_fields = p_author + 2 * s_nNameSize + 12 * n_kind;
            const int32_t n_tables = ReadInt32(p_fields);
            const int32_t n_step = ReadInt32(p_fields + 4);
            const int32_t n_first = ReadInt32(p_fields + 8);
            if (n_first == -1)
                return KindRead::None;
            if (n_tables < 0)
                return KindRead::Damaged;
            // Records of one kind follow one another; several closer than a
            // header apart overlap, and a damaged count over a distance of 0
            // would decode the same bytes hundreds of millions of times.
            if (n_tables > 1 && std::abs(static_cast<int64_t>(n_step)) < s_nTableHeaderSize)
                return KindRead::Damaged;
            for (int32_t t = 0; t < n_tables; ++t)
            {
                const int64_t n_offset = static_cast<int64_t>(n_first) + static_cast<int64_t>(n_step) * t;
                if (n_offset < 0 || n_offset >= s_nMaxOffset)
                    return KindRead::Damaged;
                const UObTableRecord record = RecordAt(p_block, static_cast<int32_t>(n_offset));
                int32_t n_sd_type = -1;
                if (!ProbeRecord(record, e_type == UObTableItem::GA_TABLE, n_sd_type))
                    return KindRead::Damaged;
                bundle.SetSlot(e_type, n_sd_type, record);
            }
            return KindRead::Read;
        });
}
