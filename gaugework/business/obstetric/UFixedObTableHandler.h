#pragma once

#include "GaugeworkExport.h"
#include "UObTableHandler.h"
#include "UObTableItem.h"

#include <functional>

// Decodes the single-SD block: one table per author and kind.
//   0 (4)         not read
//   4 (4)         author count N
//   8 + 72 i      item unique name (32), author name (32), offset of the
//                 growth record, offset of the GA record (4 each, counted
//                 from block offset 4, -1 for none)
class GAUGEWORK_EXPORT UFixedObTableHandler : public UObTableHandler
{
public:
    static constexpr int32_t s_nAuthorRecordSize = 72;

    bool InitTable(const uint8_t* p_block, std::vector<UFixedObTable>& vec_tables) override;

protected:
    // Where the fields of author i begin; 0 when N authors of the size do
    // not fit in the block or N is negative.
    static const uint8_t* AuthorRecords(const uint8_t* p_block, int32_t n_record_size, int32_t& n_count);
    // Starts a bundle of an author record; false for a name the definitions
    // do not know (the record is skipped).
    bool StartBundle(const uint8_t* p_author, UFixedObTable& bundle, UObAuthor& author) const;
    void AddAuthor(UObTableItem::UObTableType e_type, const UObAuthor& author);

    // What reading one kind of tables of an author record came to.
    enum class KindRead
    {
        Read,    // the bundle holds its tables: the author counts for the kind
        None,    // the record names no table of the kind
        Damaged, // the block cannot be trusted: nothing more is read
    };
    using ReadKind = std::function<KindRead(const uint8_t* p_author, int32_t n_kind, UObTableItem::UObTableType e_type,
                                            UFixedObTable& bundle)>;
    // The author loop of both block layouts: one bundle per author record
    // of the size that starts one, its growth (kind 0) and GA (kind 1)
    // tables read by read_kind. False for a block whose header or a record
    // is damaged.
    bool ReadAuthorBundles(const uint8_t* p_block, int32_t n_record_size, std::vector<UFixedObTable>& vec_tables,
                           const ReadKind& read_kind);
};
