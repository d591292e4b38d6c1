#pragma once

#include "GaugeworkExport.h"
#include "UUnivMeasData.h"

#include <cstdint>
#include <vector>

class UBaseMeasController;
class UBaseMeasOpDef;

// Maps the result records of a controller onto the results of a target op:
// each record taken is rewritten to belong to the target item.
class GAUGEWORK_EXPORT UFetchStrategy
{
public:
    UFetchStrategy(UBaseMeasController* p_controller, UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst,
                   int32_t n_seq_index);
    UFetchStrategy(const UFetchStrategy&) = default;
    UFetchStrategy& operator=(const UFetchStrategy&) = default;
    virtual ~UFetchStrategy() = default;

    virtual void Fetch(std::vector<UUnivMeasData>& vec_records, std::vector<UUnivMeasData>& vec_matched) = 0;

    void ModifyMeasResultInfo(UUnivMeasData& data, int32_t n_item_id);
    // Rebinds the record to the op's item: package, op and item ids, the
    // controller's qualifier for the item, the store's next free index.
    static void ModifyMeasResultInfoProcess(UBaseMeasController* p_controller, const UBaseMeasOpDef* p_op,
                                            UUnivMeasData& data, int32_t n_item_id, int32_t n_seq_index);

protected:
    UBaseMeasController* m_pController;
    UBaseMeasOpDef* m_pSrcOpDef;
    UBaseMeasOpDef* m_pDstOpDef;
    int32_t m_nSeqIndex;

private:
    static void RefreshControllerDataHandlerForOb(UBaseMeasController* p_controller);
};
