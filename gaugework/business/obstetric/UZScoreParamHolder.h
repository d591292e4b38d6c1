#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <map>

// One log-linear regression of a fetal heart measurement on a reference:
// ln x = a + b ln r, with residual standard deviation c. The fit's fourth
// published number is kept with it for reference; nothing reads it.
struct UZScoreCoeff
{
    double a;
    double b;
    double c;
    double dFit;
};

// The regressions of one measurement item against the biparietal diameter,
// the femur length and the gestational age.
struct UZScoreParam
{
    const char* szUniqueName;
    UZScoreCoeff bpd;
    UZScoreCoeff fl;
    UZScoreCoeff ga;
};

// The built-in z-score coefficients of the fetal heart items, found by
// measurement item id. The ids come from the definition graph on the first
// query and are kept from then on.
//
// Process-wide; it belongs to the main task and takes no lock.
class GAUGEWORK_EXPORT UZScoreParamHolder
{
public:
    static constexpr int32_t s_nParamNum = 17;
    static const UZScoreParam mParam[s_nParamNum];

    static UZScoreParamHolder* Instance();
    // Forgets the holder and the ids it resolved (definitions reloaded,
    // process end, tests).
    static void ReleaseInstance();

    bool HasParam(int32_t n_item_id);
    // Null when the item has no regression.
    const UZScoreCoeff* GetBPDCoeff(int32_t n_item_id);
    const UZScoreCoeff* GetFLCoeff(int32_t n_item_id);
    const UZScoreCoeff* GetGACoeff(int32_t n_item_id);

private:
    UZScoreParamHolder() = default;
    const UZScoreParam* Query(int32_t n_item_id);

    bool m_bResolved = false;
    std::map<int32_t, const UZScoreParam*> m_mapParam;
};
