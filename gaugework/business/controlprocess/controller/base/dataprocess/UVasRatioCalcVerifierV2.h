#pragma once

#include "UCalcConditionVerifier.h"
#include "UMeasParamPreData.h"

// Where the value of a vessel-ratio variable is taken: one position (1 to
// 4), the maximum over all positions (5), the suprarenal or renal position
// (6, 7).
enum VAS_RATIO_METHOD : int32_t
{
    VAS_RATIO_METHOD_POS_1 = 1,
    VAS_RATIO_METHOD_POS_2 = 2,
    VAS_RATIO_METHOD_POS_3 = 3,
    VAS_RATIO_METHOD_POS_4 = 4,
    VAS_RATIO_METHOD_MAX = 5,
    VAS_RATIO_METHOD_SUPRA_RENAL = 6,
    VAS_RATIO_METHOD_RENAL = 7
};

// The vessel ratios ICA/CCA and renal artery/aorta: each variable is read
// at the reference position chosen in the system presets, or the one stored
// with the exam, which then stays.
class GAUGEWORK_EXPORT UVasRatioCalcVerifierV2 : public UCalcConditionVerifier
{
public:
    static constexpr int32_t s_nIcaCcaRatioItem = 112358;
    static constexpr int32_t s_nRenalAortaRatioItem = 118176;

    explicit UVasRatioCalcVerifierV2(int32_t n_ratio_item_id);

    using UCalcConditionVerifier::PrepareValueForOneVar;
    bool PrepareValueForOneVar(const Variable& var, const UCalcDataCond& cond, UCalcDataParam& param,
                               std::vector<UGUID>& sources) override;

    // The reference method of a variable of the ratio item.
    int32_t GetRefItemCondFromDB(int32_t n_ratio_item_id, int32_t n_var_id, const std::string& str_qualifier);
    const UMeasParamPreData& GetPresetData() const { return m_PresetData; }

private:
    // The exam's stored reference conditions replace the held ones.
    void PrepareRefItemCondFromDB(int32_t n_ratio_item_id, const std::string& str_qualifier);
    // The value of the largest magnitude over every position of the item.
    bool GetMaxMeasData(std::vector<UMeasDBData>& vec_data, int32_t n_item_id, const UMeasQualifier& qualifier,
                        std::vector<UGUID>& sources);

    int32_t m_nRatioItemId;
    UMeasParamPreData m_PresetData;
};
