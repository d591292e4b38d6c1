/*
 * Sets the distance qualifier of the ICA and CCA parts of a ratio from conditions held in the
 * system preset. The constructor reads the conditions once into m_presetData, and each qualifier
 * request from a child is then answered from that copy. The static helpers stand apart from this
 * state and work only on the arguments they are given.
 */
#include "UIcaCcaControllerV2.h"

#include "UChildMessage.h"
#include "UDataBase.h"
#include "UDataStrategyBase.h"
#include "UIcaCcaController.h"
#include "UMeasQualifier.h"
#include "DBDataType.h"
#include "UPresetItemDef.h"
#include "UQualifierTypes.h"
#include "USystemPresetProvider.h"

#include <cstring>

namespace
{
// The preset tags of the four reference conditions.
constexpr int kIcaCcaTagIca = 1031;
constexpr int kIcaCcaTagCca = 1032;
constexpr int kIcaCcaTagRenal = 1033;
constexpr int kIcaCcaTagAorta = 1034;
} // namespace

UIcaCcaControllerV2::UIcaCcaControllerV2(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id,
                                         const char* sz_name, int16_t n_channel, UDataStrategyBase* p_candidate,
                                         UDataStrategyBase* p_save, bool b_root, CALCITEMMEASMETHOD e_method)
    : UCalcStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root, e_method)
{
    // The ratio handled here needs only the ICA and CCA conditions, so the two other fields of the
    // record are not read.
    MakeMapping(m_presetData, false);
}

UIcaCcaControllerV2::~UIcaCcaControllerV2() = default;

void UIcaCcaControllerV2::MakeMapping(UMeasParamPreData& data, bool b_renal)
{
    UPresetObject preset;
    // Each item is bound to the address of a field in the caller's record, so the record must stay
    // alive until GetPresetObject has run below.
    preset.AddItem(kIcaCcaTagIca, DB_INT, &data.nICAPosition, true, nullptr);
    preset.AddItem(kIcaCcaTagCca, DB_INT, &data.nCCAPosition, true, nullptr);
    if (b_renal)
    {
        preset.AddItem(kIcaCcaTagRenal, DB_INT, &data.nRenalArteryPosition, true, nullptr);
        preset.AddItem(kIcaCcaTagAorta, DB_INT, &data.nAortaPosition, true, nullptr);
    }
    USystemPresetProvider provider;
    provider.GetPresetObject(&preset);
}

int32_t UIcaCcaControllerV2::GetDistQualByVasRatioMethod(int32_t n_condition)
{
    // Condition 3 gives 3, while 0 and 5 both give -1.
    return n_condition >= 1 && n_condition <= 4 ? n_condition : -1;
}

void UIcaCcaControllerV2::PrepareRefItemCondFromDB(UDataStrategyBase* p_save, int32_t n_calc_id,
                                                   const std::string& str_qualifier, int32_t& n_first,
                                                   int32_t& n_second)
{
    UDataBase* p_db = p_save != nullptr ? p_save->GetDataBase() : nullptr;
    // Without a store the two conditions keep the values the caller passed in.
    if (p_db == nullptr)
        return;
    int32_t n_condition = -1;
    if (p_db->GetVasRatioRefItemCond(n_calc_id, str_qualifier, n_condition, true))
        n_first = n_condition;
    // The last argument picks the reference item, true for the first and false for the second. The
    // local is reset so that nothing from the first lookup can carry over, and each output changes
    // only if its own lookup succeeds.
    n_condition = -1;
    if (p_db->GetVasRatioRefItemCond(n_calc_id, str_qualifier, n_condition, false))
        n_second = n_condition;
}

void UIcaCcaControllerV2::HandleChildRequest(UChildMessage* p_request)
{
    if (p_request->Message != UIcaCcaController::s_nReqApplyQualifier)
    {
        UCalcStepController::HandleChildRequest(p_request);
        return;
    }
    UMeasQualifier* p_qualifier = nullptr;
    const char* sz_op = UIcaCcaController::RequestOpName(*p_request, p_qualifier);
    if (sz_op == nullptr)
        return;
    int32_t n_condition = 0;
    if (std::strcmp(sz_op, "MOPID.VAS.ICACCA.ICA") == 0)
        n_condition = m_presetData.nICAPosition;
    else if (std::strcmp(sz_op, "MOPID.VAS.ICACCA.CCA") == 0)
        n_condition = m_presetData.nCCAPosition;
    else
        return;
    // A condition that names no distance leaves the qualifier's own: the
    // qualifier would take -1 as "no distance" and drop it.
    const int32_t n_distance = GetDistQualByVasRatioMethod(n_condition);
    // With a CCA condition of 2 the CCA qualifier gets distance 2; with 0 the helper returns -1
    // and nothing is written.
    if (n_distance > 0)
        p_qualifier->SetValueByCategory(QUAL_DIST, n_distance);
}
