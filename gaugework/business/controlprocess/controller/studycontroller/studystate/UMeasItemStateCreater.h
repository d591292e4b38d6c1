#pragma once

#include "GaugeworkExport.h"
#include "UMeasItemInfo.h"

#include <cstdint>
#include <vector>

class UBaseMeasOpDef;

// Turns one op of the definition graph into the menu record that shows it.
class GAUGEWORK_EXPORT UMeasItemStateCreater
{
public:
    explicit UMeasItemStateCreater(int32_t n_op_id) : m_nOpId(n_op_id) {}
    UMeasItemStateCreater(const UMeasItemStateCreater&) = delete;
    UMeasItemStateCreater& operator=(const UMeasItemStateCreater&) = delete;
    virtual ~UMeasItemStateCreater() = default;

    // Appends the records for the op and answers how many it appended. The
    // level is handed on by the callers and not needed here.
    virtual int32_t CreateItemsInfo(std::vector<UMeasItemInfo>& vec_items, int32_t n_level);

    int32_t GetOpId() const { return m_nOpId; }

protected:
    // A record of the op with the defaults every kind starts from: enabled,
    // no ruler, no angles, no position, no sub entries.
    static UMeasItemInfo NewRecord(int32_t n_op_id, int32_t n_kind, const char* sz_caption);

    int32_t m_nOpId;

private:
    // Ops the menu shows but never starts in turn.
    static bool IsSkipItem(const UBaseMeasOpDef* p_op);
};
