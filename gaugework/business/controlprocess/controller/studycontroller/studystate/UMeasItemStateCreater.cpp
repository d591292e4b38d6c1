/*
 * Builds the menu record for a single op that is not a study. CreateItemsInfo looks the op up,
 * starts from the defaults of NewRecord and then fills in what a measurement or a calculation
 * needs. Measurements get their ruler, position, first angles and skip flag, and calculations get
 * the extended flag. UMeasItemStateCreaterFactory chooses between this class and the study version
 * and passes the records to the menu.
 */
#include "UMeasItemStateCreater.h"

#include "NLSTranslate.h"
#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasParamMng.h"
#include "UMeasUtility.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace
{
constexpr int32_t kCreaterKindMeas = 3;
constexpr int32_t kCreaterKindCalc = 2;
constexpr int32_t kCreaterKindOther = 4;
constexpr int32_t kCreaterNoAngle = 13;
constexpr int32_t kCreaterNoRuler = 255;
constexpr int32_t kCreaterParamExtended = 6;
// Rulers that never stand for an item of their own in the menu sequence.
constexpr std::array<int32_t, 6> kCreaterSkipRulers = {47, 58, 59, 60, 61, 62};
// Strain rulers that are skipped only for strain histogram ops.
constexpr std::array<int32_t, 6> kCreaterStrainHistRulers = {103, 104, 128, 143, 144, 149};

// Only pseudo ops carry an angle list, and its first value becomes the preset. A list of 30 and 60
// gives 30; an empty list or another kind of op gives kCreaterNoAngle.
int32_t CreaterFirstAngle(const UBaseMeasOpDef* p_op, bool b_left)
{
    const auto* p_pseudo = dynamic_cast<const UMeasPseudoOpDef*>(p_op);
    if (p_pseudo == nullptr)
    {
        return kCreaterNoAngle;
    }
    std::vector<int32_t> vec_angles;
    p_pseudo->GetIMTAngle(vec_angles, b_left);
    return vec_angles.empty() ? kCreaterNoAngle : vec_angles.front();
}
} // namespace

// Any one of three signs is enough: the ruler alone, a strain ruler together with a strain
// histogram op, or the caption. Ruler 47 is skipped for every op, while 103 is skipped only when
// IsStrainHistOp agrees.
bool UMeasItemStateCreater::IsSkipItem(const UBaseMeasOpDef* p_op)
{
    const int32_t n_ruler = p_op->GetRulerType();
    if (std::find(kCreaterSkipRulers.begin(), kCreaterSkipRulers.end(), n_ruler) != kCreaterSkipRulers.end())
    {
        return true;
    }
    if (std::find(kCreaterStrainHistRulers.begin(), kCreaterStrainHistRulers.end(), n_ruler) !=
            kCreaterStrainHistRulers.end() &&
        UMeasDefFacade::IsStrainHistOp(p_op->GetNodeId()))
    {
        return true;
    }
    // The right-atrium pressure is typed in, never measured in turn.
    char sz_key[] = "RAP";
    const char* sz_rap = NLSTranslate(sz_key);
    // The comparison is with the translated text, so it works only while op captions are in the
    // same language as NLSTranslate's answer. Without a translation the op is not skipped.
    return sz_rap != nullptr && std::strcmp(p_op->GetCaption(), sz_rap) == 0;
}

UMeasItemInfo UMeasItemStateCreater::NewRecord(int32_t n_op_id, int32_t n_kind, const char* sz_caption)
{
    UMeasItemInfo item;
    item.m_eItemKind = n_kind;
    item.SetCaption(sz_caption);
    item.m_nItemId = n_op_id;
    item.m_bEnabled = true;
    item.m_bMeasured = false;
    item.m_bAllDone = 0;
    // These defaults differ from those of a new UMeasItemInfo, whose angles are -1. A record made
    // here uses 13 for no angle.
    item.m_eRulerType = static_cast<RULER_TYPE>(kCreaterNoRuler);
    item.m_nLeftAngle = kCreaterNoAngle;
    item.m_nRightAngle = kCreaterNoAngle;
    item.m_ePosition = static_cast<QUAL_POSITION_PROPERTY_ENUM>(-1);
    return item;
}

int32_t UMeasItemStateCreater::CreateItemsInfo(std::vector<UMeasItemInfo>& vec_items, int32_t)
{
    UBaseMeasOpDef* p_op_def = UMeasDefManagerEx::GetInstance()->GetOpItemById(m_nOpId);
    ZUF_ASSERT(p_op_def);
    if (p_op_def == nullptr)
    {
        // Nothing is appended for an unknown op, so the returned count still matches the growth of
        // vec_items.
        return 0;
    }
    // An op that is neither a measurement nor a calculation keeps this kind and the other
    // defaults.
    UMeasItemInfo item = NewRecord(m_nOpId, kCreaterKindOther, p_op_def->GetCaption());
    if (p_op_def->IsMeasOp())
    {
        item.m_eItemKind = kCreaterKindMeas;
        item.m_bSkip = IsSkipItem(p_op_def);
        item.m_eRulerType = UMeasUtility::GetRulerTypeFromOp(m_nOpId);
        int n_position = -1;
        // The position is set only when the lookup succeeds; otherwise the record keeps the -1
        // from NewRecord.
        if (UMeasParamMng::GetInstance()->GetPositionPropertyByMeasId(m_nOpId, n_position))
        {
            item.m_ePosition = static_cast<QUAL_POSITION_PROPERTY_ENUM>(n_position);
        }
        // Both sides are filled now because the side qualifier is read later, when an angle is
        // fetched or changed.
        item.m_nLeftAngle = CreaterFirstAngle(p_op_def, true);
        item.m_nRightAngle = CreaterFirstAngle(p_op_def, false);
    }
    else if (p_op_def->IsCalcOp())
    {
        item.m_eItemKind = kCreaterKindCalc;
        // Only the value 1 marks the calculation as extended. A missing parameter or another
        // number leaves it closed.
        item.m_bExtended =
            p_op_def->HasParameter(kCreaterParamExtended) && p_op_def->getParameter(kCreaterParamExtended) == 1;
    }
    vec_items.push_back(item);
    return 1;
}
