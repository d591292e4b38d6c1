/*
 * Builds the study object for an operation id by looking up its definition and testing its traits
 * from most to least specific. The definition manager supplies the definition, which decides
 * between the integrated, cycle, volume flow and plain study classes. The new study is then placed
 * one cascading level below its parent when the parent is itself a study. An unknown id or an
 * operation that is not a study trips an assertion and gives null, so callers must check the
 * result.
 */
#include "UMeasStudyFactory.h"

#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UMeasDefManagerEx.h"
#include "UMeasIntegrateStudy.h"
#include "UMeasNextSubStudy.h"
#include "UMeasStudy.h"
#include "UMeasVolFlowStudy.h"

#include <cstring>

namespace
{
// Parameter 6 of an op: its menu is an extended one.
constexpr int32_t s_nStudyFactoryMenuIsExtended = 6;
// Parameter 5 of a study op: 3 makes it measured in cycles.
constexpr int32_t s_nStudyFactoryNextStrategy = 5;
constexpr int32_t s_nStudyFactoryCycles = 3;
constexpr const char* s_szStudyFactoryVolFlow = "SOPID.GEN.Volume.Flow";

// A custom study stands for the study it was made from.
bool StudyFactoryIsVolFlow(UMeasDefManagerEx* p_mng, const UBaseMeasOpDef* p_op)
{
    // The name is looked up one step away for a custom op, through its context id. If that id
    // leads to no definition or to one without a name, the answer is false and the op is not
    // treated as volume flow.
    const UBaseMeasOpDef* p_named = p_op;
    if (p_op->IsCustomOp())
        p_named = p_mng->GetOpItemById(p_op->GetContextId());
    return p_named != nullptr && p_named->GetUniqueName() != nullptr &&
           std::strcmp(p_named->GetUniqueName(), s_szStudyFactoryVolFlow) == 0;
}
} // namespace

UMeasStudy* UMeasStudyFactory::CreateStudy(UObject* p_parent, int32_t n_op_id, MEAS_VIEW_TYPE e_view_type)
{
    UMeasDefManagerEx* p_mng = UMeasDefManagerEx::GetInstance();
    UBaseMeasOpDef* p_op_def = p_mng != nullptr ? p_mng->GetOpItemById(n_op_id) : nullptr;
    if (p_op_def == nullptr)
    {
        UException::Assert("p_op_def", "", __FILE__, __LINE__);
        return nullptr;
    }
    const bool b_extended = p_op_def->HasParameter(s_nStudyFactoryMenuIsExtended) &&
                            p_op_def->getParameter(s_nStudyFactoryMenuIsExtended) > 0;
    UMeasStudy* p_study = nullptr;
    if (!p_op_def->IsStudyOp())
    {
        if (b_extended)
            UException::Assert("false", "", __FILE__, __LINE__);
    }
    else
    {
        // The order decides when several tests hold: a definition with serial results wins over
        // parameter 5, and parameter 5 equal to 3 wins over the volume flow name.
        auto* p_study_def = dynamic_cast<UMeasStudyDefEx*>(p_op_def);
        if (p_study_def != nullptr && p_study_def->IsMeasStudyHasSeriaResult())
            p_study = new UMeasIntegrateStudy(p_parent, n_op_id, e_view_type);
        else if (p_op_def->HasParameter(s_nStudyFactoryNextStrategy) &&
                 p_op_def->getParameter(s_nStudyFactoryNextStrategy) == s_nStudyFactoryCycles)
            p_study = new UMeasNextSubStudy(p_parent, n_op_id, e_view_type);
        else if (StudyFactoryIsVolFlow(p_mng, p_op_def))
            p_study = new UMeasVolFlowStudy(p_parent, n_op_id, e_view_type);
        else
            p_study = new UMeasStudy(p_parent, n_op_id, e_view_type);
    }
    // A parent that is not a study leaves the new study's own level alone; below a study at level
    // 1 the new one gets level 2.
    auto* p_parent_study = dynamic_cast<UMeasStudy*>(p_parent);
    if (p_parent_study != nullptr && p_study != nullptr)
        p_study->SetCascadingLevel(p_parent_study->GetCascadingLevel() + 1);
    if (!(p_op_def->IsStudyOp() || b_extended))
        UException::Assert("p_op_def->IsStudyOp() || (p_op_def->HasParameter(MeasParamMenuIsExtended) && "
                           "p_op_def->getParameter(MeasParamMenuIsExtended) > 0)",
                           "", __FILE__, __LINE__);
    return p_study;
}
