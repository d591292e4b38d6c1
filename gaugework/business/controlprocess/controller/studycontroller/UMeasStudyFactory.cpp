#include "UMeasStudyFactory.h"

#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UMeasDefManagerEx.h"
#include "UMeasStudy.h"

namespace
{
// Parameter 6 of an op: its menu is an extended one.
constexpr int32_t s_nStudyFactoryMenuIsExtended = 6;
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
        // The grouped, integrating and volume-flow study classes are chosen
        // here once they exist; until then such a study works as a plain one.
        p_study = new UMeasStudy(p_parent, n_op_id, e_view_type);
    }
    auto* p_parent_study = dynamic_cast<UMeasStudy*>(p_parent);
    if (p_parent_study != nullptr && p_study != nullptr)
        p_study->SetCascadingLevel(p_parent_study->GetCascadingLevel() + 1);
    if (!(p_op_def->IsStudyOp() || b_extended))
        UException::Assert("p_op_def->IsStudyOp() || (p_op_def->HasParameter(MeasParamMenuIsExtended) && "
                           "p_op_def->getParameter(MeasParamMenuIsExtended) > 0)",
                           "", __FILE__, __LINE__);
    return p_study;
}
