#pragma once

#include "GaugeworkExport.h"
#include "UFixedObTableHandler.h"

// Decodes the multi-SD block: several tables of one kind per author, one
// per SD type.
//   0 (4)         not read
//   4 (4)         author count N
//   8 + 88 i      item unique name (32), author name (32), then for growth
//                 and for GA tables: record count, distance between records
//                 in bytes, offset of the first record from block offset 4
//                 (-1 for none), 4 bytes each
class GAUGEWORK_EXPORT UFixedObSdTableHandler : public UFixedObTableHandler
{
public:
    static constexpr int32_t s_nSdAuthorRecordSize = 88;

    bool InitTable(const uint8_t* p_block, std::vector<UFixedObTable>& vec_tables) override;
};
