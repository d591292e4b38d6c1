/*
 * Holds a constant regression table keyed by unique name and makes it searchable by item id. Init
 * asks the measurement definitions for each row's id and stores a pointer to the row in a map.
 * GetZScoreParam is the one lookup in that map, and the other queries build on it, so an unknown
 * id ends in null or false throughout. The definitions must be in place before the map is filled.
 */
#include "UCardiacPedZScoreParam.h"

#include "UMeasDefManagerEx.h"

#include <string>

// A row's coefficients fit only the transform beside them, so the two must be changed together.
// PARAM_COUNT must follow the number of rows: too many rows do not compile, while too few leave
// nameless rows at the end that Init would still read. The set constants are labels, not row
// counts: 17 rows carry PED_ZSCORE_SET_3 and 22 carry PED_ZSCORE_SET_18.
const UPedZScoreParam UCardiacPedZScoreParam::m_Param[PARAM_COUNT] = {
    {"CAR.AV.Diam.Ped", {2.804, 0.561, 0.085}, PED_ZSCORE_LN, PED_ZSCORE_SET_3},
    {"CAR.Ao.Sinus.Diam.Ped", {3.057, 0.49, 0.092}, PED_ZSCORE_LN, PED_ZSCORE_SET_3},
    {"CAR.Ao.st.junct.Ped", {2.808, 0.529, 0.096}, PED_ZSCORE_LN, PED_ZSCORE_SET_3},
    {"CAR.PV.Diam.Ped", {2.911, 0.539, 0.107}, PED_ZSCORE_LN, PED_ZSCORE_SET_3},
    {"CAR.Ao.Arch.IA.LCA.Ped", {2.721, 0.497, 0.121}, PED_ZSCORE_LN, PED_ZSCORE_SET_3},
    {"CAR.Ao.Arch.LCA.LSA.Ped", {2.55, 0.5, 0.122}, PED_ZSCORE_LN, PED_ZSCORE_SET_3},
    {"CAR.Ao.Arch.After.LSA.Ped", {2.513, 0.541, 0.125}, PED_ZSCORE_LN, PED_ZSCORE_SET_3},
    {"CAR.Ao.Isthmus.Ped", {2.454, 0.628, 0.146}, PED_ZSCORE_LN, PED_ZSCORE_SET_3},
    {"CAR.Thoracic.Ao.Diam.Ped", {2.547, 0.517, 0.127}, PED_ZSCORE_LN, PED_ZSCORE_SET_3},
    {"CAR.IVC.Diam.Ped", {2.096, 0.607, 0.237}, PED_ZSCORE_LN, PED_ZSCORE_SET_3},
    {"CAR.MV.Diam.Ped", {1.953, 3.08, 0.164}, PED_ZSCORE_SQRT, PED_ZSCORE_SET_3},
    {"CAR.TV.Diam.Ped", {3.139, 0.43, 0.1}, PED_ZSCORE_LN, PED_ZSCORE_SET_3},
    {"CAR.MPA.Diam.Ped", {1.637, 2.937, 0.186}, PED_ZSCORE_SQRT, PED_ZSCORE_SET_3},
    {"CAR.RPA.Diam.Ped", {2.52, 0.658, 0.149}, PED_ZSCORE_LN, PED_ZSCORE_SET_3},
    {"CAR.LPA.Diam.Ped", {0.839, 2.725, 0.188}, PED_ZSCORE_SQRT, PED_ZSCORE_SET_3},
    {"CAR.IVSTdM.Ped", {1.106, 1.689, 0.188}, PED_ZSCORE_SQRT, PED_ZSCORE_SET_3},
    {"CAR.LVPWdM.Ped", {1.842, 0.471, 0.181}, PED_ZSCORE_LN, PED_ZSCORE_SET_3},
    {"CAR.LV.Aread.A4C.Ped", {2.924, 0.946, 0.132}, PED_ZSCORE_LN, PED_ZSCORE_SET_18},
    {"CAR.LV.Areas.A4C.Ped", {2.22, 0.975, 0.183}, PED_ZSCORE_LN, PED_ZSCORE_SET_18},
    {"CAR.LVIDd.A4C.Ped", {4.099, 0.469, 0.077}, PED_ZSCORE_LN, PED_ZSCORE_SET_18},
    {"CAR.LVIDs.A4C.Ped", {3.778, 0.506, 0.106}, PED_ZSCORE_LN, PED_ZSCORE_SET_18},
    {"CAR.LA.AP.Diam.Ped", {3.492, 0.453, 0.102}, PED_ZSCORE_LN, PED_ZSCORE_SET_18},
    {"CAR.LA.LL.Diam.Ped", {3.402, 0.454, 0.095}, PED_ZSCORE_LN, PED_ZSCORE_SET_18},
    {"CAR.LA.Area.Ped", {2.191, 0.894, 0.165}, PED_ZSCORE_LN, PED_ZSCORE_SET_18},
    {"CAR.RA.AP.Diam.Ped", {3.528, 0.474, 0.101}, PED_ZSCORE_LN, PED_ZSCORE_SET_18},
    {"CAR.RA.LL.Diam.Ped", {3.45, 0.478, 0.105}, PED_ZSCORE_LN, PED_ZSCORE_SET_18},
    {"CAR.RA.Area.Ped", {2.235, 0.911, 0.178}, PED_ZSCORE_LN, PED_ZSCORE_SET_18},
    {"CAR.RV.Aread.Ped", {2.443, 0.955, 0.171}, PED_ZSCORE_LN, PED_ZSCORE_SET_18},
    {"CAR.RV.Areas.Ped", {1.542, 1.019, 0.241}, PED_ZSCORE_LN, PED_ZSCORE_SET_18},
    {"CAR.RVDd.Ped", {3.934, 0.484, 0.098}, PED_ZSCORE_LN, PED_ZSCORE_SET_18},
    {"CAR.RVDs.Ped", {2.374, 3.307, 0.341}, PED_ZSCORE_SQRT, PED_ZSCORE_SET_18},
    {"CAR.RVDd.Basal.Ped", {3.445, 0.499, 0.113}, PED_ZSCORE_LN, PED_ZSCORE_SET_18},
    {"CAR.RVDd.Mid.Ped", {3.048, 0.461, 0.137}, PED_ZSCORE_LN, PED_ZSCORE_SET_18},
    {"CAR.LV.Aread.A2C.Ped", {2.923, 0.934, 0.128}, PED_ZSCORE_LN, PED_ZSCORE_SET_18},
    {"CAR.LV.Areas.A2C.Ped", {2.211, 0.983, 0.179}, PED_ZSCORE_LN, PED_ZSCORE_SET_18},
    {"CAR.LVIDd.A2C.Ped", {4.097, 0.474, 0.077}, PED_ZSCORE_LN, PED_ZSCORE_SET_18},
    {"CAR.LVIDs.A2C.Ped", {3.781, 0.504, 0.106}, PED_ZSCORE_LN, PED_ZSCORE_SET_18},
    {"CAR.LVIDdM.Ped", {3.634, 0.464, 0.091}, PED_ZSCORE_LN, PED_ZSCORE_SET_18},
    {"CAR.LVIDsM.Ped", {3.134, 0.459, 0.137}, PED_ZSCORE_LN, PED_ZSCORE_SET_18},
};

UCardiacPedZScoreParam* UCardiacPedZScoreParam::Instance()
{
    // The constructor runs Init, so the ids are those the definitions give at the first call.
    static UCardiacPedZScoreParam s_instance;
    return &s_instance;
}

UCardiacPedZScoreParam::UCardiacPedZScoreParam() { Init(); }

// Only the map of pointers is copied; both objects go on pointing at the same static rows.
UCardiacPedZScoreParam& UCardiacPedZScoreParam::operator=(const UCardiacPedZScoreParam& other)
{
    if (this != &other)
        m_mapParam = other.m_mapParam;
    return *this;
}

void UCardiacPedZScoreParam::Init()
{
    // A map with even one entry is left alone, so names that gain an id later are not added. While
    // the map is still empty, another call tries all rows again.
    if (!m_mapParam.empty())
        return;
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    for (const UPedZScoreParam& row : m_Param)
    {
        const int32_t n_id = p_defs->GetIdByUniqueName(std::string(row.szUniqueName));
        // An id of 0 or less counts as not found. Should two names share an id, the later row
        // replaces the earlier one.
        if (n_id > 0)
            m_mapParam[n_id] = &row;
    }
}

// The returned row lies in static storage, so it stays valid for the whole run and must not be
// deleted.
const UPedZScoreParam* UCardiacPedZScoreParam::GetZScoreParam(int32_t n_item_id) const
{
    auto it = m_mapParam.find(n_item_id);
    return it != m_mapParam.end() ? it->second : nullptr;
}

bool UCardiacPedZScoreParam::Is3Item(int32_t n_item_id) const
{
    const UPedZScoreParam* p_row = GetZScoreParam(n_item_id);
    // An item without a row belongs to neither set, so a false here does not mean that Is18Item is
    // true.
    return p_row != nullptr && p_row->nSet == PED_ZSCORE_SET_3;
}

bool UCardiacPedZScoreParam::Is18Item(int32_t n_item_id) const
{
    const UPedZScoreParam* p_row = GetZScoreParam(n_item_id);
    return p_row != nullptr && p_row->nSet == PED_ZSCORE_SET_18;
}

const UPedZScoreCoeff* UCardiacPedZScoreParam::GetCoeff(int32_t n_item_id) const
{
    const UPedZScoreParam* p_row = GetZScoreParam(n_item_id);
    // Points into the static row, under the same lifetime rule as GetZScoreParam.
    return p_row != nullptr ? &p_row->coeff : nullptr;
}
