/*
 * Holds the regression table and finds its rows by item id. The table names items by unique name,
 * so the first query translates the names into ids through the definition manager and fills a map
 * that later queries read. The public lookups go through Query, and the holder itself is created
 * on demand by Instance and dropped by ReleaseInstance.
 */
#include "UZScoreParamHolder.h"

#include "UBaseMeasItemDefEx.h"
#include "UMeasDefManagerEx.h"

#include <memory>
#include <mutex>

// The groups of a row follow the member order of UZScoreParam: biparietal diameter, femur length,
// gestational age, each as a, b, c and the fit number. Swapping two groups still compiles but
// scores against the wrong reference. s_nParamNum must equal the number of rows, since a missing
// row would be zero-filled and hand a null name to the lookup.
const UZScoreParam UZScoreParamHolder::mParam[s_nParamNum] = {
    {"OB.Ao.Diam.Z", {-2.848, 1.039, 0.1307, 0.92}, {-2.274, 0.8972, 0.1103, 0.95}, {-5.019, 1.263, 0.1282, 0.93}},
    {"OB.PV.Diam", {-2.813, 1.126, 0.1171, 0.94}, {-2.148, 0.9437, 0.111, 0.95}, {-5.114, 1.352, 0.1208, 0.94}},
    {"OB.Ao.Asc.Diam", {-2.758, 1.06, 0.1227, 0.93}, {-2.141, 0.8968, 0.1225, 0.94}, {-4.886, 1.261, 0.133, 0.92}},
    {"OB.MPA.Diam.Z", {-2.774, 1.144, 0.1455, 0.92}, {-2.072, 0.9465, 0.1645, 0.9}, {-5.025, 1.347, 0.157, 0.91}},
    {"OB.TV.Diam", {-2.439, 1.188, 0.1456, 0.92}, {-1.735, 0.9937, 0.1386, 0.93}, {-4.766, 1.395, 0.1394, 0.93}},
    {"OB.MV.Diam", {-2.118, 0.9921, 0.1296, 0.91}, {-1.55, 0.8473, 0.1202, 0.93}, {-4.084, 1.173, 0.1315, 0.91}},
    {"OB.RVIDd.Z", {-2.145, 1.138, 0.1525, 0.91}, {-1.485, 0.9625, 0.1435, 0.92}, {-4.455, 1.363, 0.1442, 0.92}},
    {"OB.LVIDd.Z", {-2.087, 1.08, 0.1652, 0.88}, {-1.516, 0.9554, 0.1403, 0.92}, {-4.292, 1.298, 0.156, 0.9}},
    {"OB.RV.Diam.Z", {-1.403, 1.064, 0.1661, 0.87}, {-0.8249, 0.9305, 0.152, 0.91}, {-3.566, 1.277, 0.1658, 0.88}},
    {"OB.LV.Diam.Z", {-1.262, 1.024, 0.1313, 0.91}, {-0.6751, 0.8772, 0.1216, 0.93}, {-3.231, 1.193, 0.1376, 0.91}},
    {"OB.RV.Area.Z", {-3.643, 2.165, 0.3193, 0.88}, {-2.488, 1.905, 0.2651, 0.93}, {-8.133, 2.625, 0.2957, 0.91}},
    {"OB.LV.Area.Z", {-3.335, 2.042, 0.2691, 0.9}, {-2.283, 1.823, 0.2145, 0.94}, {-7.43, 2.432, 0.2564, 0.92}},
    {"OB.Ao.Desc.Diam", {-2.998, 1.101, 0.1332, 0.92}, {-2.368, 0.9415, 0.1224, 0.94}, {-5.365, 1.36, 0.1216, 0.94}},
    {"OB.IVC.Diam", {-3.159, 1.031, 0.1892, 0.78}, {-2.502, 0.8365, 0.1885, 0.85}, {-5.14, 1.201, 0.1893, 0.85}},
    {"OB.RPA.Diam", {-3.223, 1.025, 0.1813, 0.85}, {-2.623, 0.8685, 0.178, 0.87}, {-5.307, 1.23, 0.1802, 0.87}},
    {"OB.LPA.Diam", {-3.383, 1.062, 0.2001, 0.82}, {-2.785, 0.9219, 0.1935, 0.84}, {-5.39, 1.231, 0.1966, 0.84}},
    {"OB.Duct.Art.Diam", {-2.694, 0.8236, 0.2042, 0.78}, {-2.251, 0.737, 0.183, 0.83}, {-4.44, 1.013, 0.1913, 0.81}},
};

namespace
{
// Guards only the creation and release of g_pInstance; queries on the returned holder run outside
// it.
std::mutex g_InstanceLock;
std::unique_ptr<UZScoreParamHolder> g_pInstance;
} // namespace

UZScoreParamHolder* UZScoreParamHolder::Instance()
{
    std::lock_guard<std::mutex> lock(g_InstanceLock);
    if (!g_pInstance)
        g_pInstance.reset(new UZScoreParamHolder());
    return g_pInstance.get();
}

// Pointers from an earlier Instance call dangle afterwards. The next Instance call makes a holder
// with an empty map, which resolves the names again on its first query.
void UZScoreParamHolder::ReleaseInstance()
{
    std::lock_guard<std::mutex> lock(g_InstanceLock);
    g_pInstance.reset();
}

const UZScoreParam* UZScoreParamHolder::Query(int32_t n_item_id)
{
    // The definitions must be loaded before the first query of any kind, HasParam included: an
    // item missing at that moment stays unknown until the holder is released.
    if (!m_bResolved)
    {
        // Once only, even when some names name no item: the definitions do
        // not gain built-in items while the program runs.
        m_bResolved = true;
        UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
        for (const UZScoreParam& param : mParam)
        {
            // A name without an item is skipped, so its row cannot be reached by any id.
            if (UBaseMeasItemDefEx* p_item = p_defs->GetItemByUniqueName(param.szUniqueName))
                m_mapParam[p_item->GetNodeId()] = &param;
        }
    }
    auto it = m_mapParam.find(n_item_id);
    return it != m_mapParam.end() ? it->second : nullptr;
}

bool UZScoreParamHolder::HasParam(int32_t n_item_id)
{
    return Query(n_item_id) != nullptr;
}

const UZScoreCoeff* UZScoreParamHolder::GetBPDCoeff(int32_t n_item_id)
{
    const UZScoreParam* p_param = Query(n_item_id);
    // Points into the static table, not into the holder, so the coefficients stay readable even
    // after ReleaseInstance.
    return p_param != nullptr ? &p_param->bpd : nullptr;
}

const UZScoreCoeff* UZScoreParamHolder::GetFLCoeff(int32_t n_item_id)
{
    const UZScoreParam* p_param = Query(n_item_id);
    return p_param != nullptr ? &p_param->fl : nullptr;
}

const UZScoreCoeff* UZScoreParamHolder::GetGACoeff(int32_t n_item_id)
{
    const UZScoreParam* p_param = Query(n_item_id);
    return p_param != nullptr ? &p_param->ga : nullptr;
}
