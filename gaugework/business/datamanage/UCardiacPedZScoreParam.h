#pragma once

#include "GaugeworkExport.h"
#include "UPedZScoreParam.h"

#include <cstdint>
#include <map>

// The process-wide table of paediatric cardiac z-score regressions, keyed by
// the item ids the measurement definitions give the rows' unique names.
// Nothing changes it once it is filled.
class GAUGEWORK_EXPORT UCardiacPedZScoreParam
{
public:
    static constexpr int32_t PARAM_COUNT = 39;
    static const UPedZScoreParam m_Param[PARAM_COUNT];

    // Made on first use; the first construction is safe under concurrent
    // first calls.
    static UCardiacPedZScoreParam* Instance();

    UCardiacPedZScoreParam();
    UCardiacPedZScoreParam& operator=(const UCardiacPedZScoreParam& other);

    // Fills the map from m_Param while it is empty. Rows whose unique name
    // the definitions lack are left out: no real item can reach them.
    void Init();

    const UPedZScoreParam* GetZScoreParam(int32_t n_item_id) const;
    const UPedZScoreParam* Query(int32_t n_item_id) const { return GetZScoreParam(n_item_id); }
    bool HasParam(int32_t n_item_id) const { return GetZScoreParam(n_item_id) != nullptr; }
    bool Is3Item(int32_t n_item_id) const;
    bool Is18Item(int32_t n_item_id) const;
    const UPedZScoreCoeff* GetCoeff(int32_t n_item_id) const;

private:
    std::map<int32_t, const UPedZScoreParam*> m_mapParam;
};
