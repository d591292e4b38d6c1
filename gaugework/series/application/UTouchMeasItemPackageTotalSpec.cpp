/*
 * Collects the operations that can be offered for adding to a page, in one of two ways. For the
 * user-defined filter it walks the children of a fixed node in the definition graph and tests
 * rulers against the views on screen and the app region. For other filters the inherited building
 * runs, and AcceptChildOp supplies the test on operation type. Children are built once and then
 * kept.
 */
#include "UTouchMeasItemPackageTotalSpec.h"

#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UMeasDAG.h"
#include "UMeasDefManagerEx.h"
#include "UMeasTouchSupport.h"
#include "UMeasViewParser.h"
#include "UPersistDAGData.h"
#include "URulerLib.h"

namespace
{
constexpr int32_t kTotalCustomTop = 1000000;
} // namespace

UTouchMeasItemPackageTotalSpec::UTouchMeasItemPackageTotalSpec(int32_t studyId, int32_t imageTypes,
                                                               int32_t currentViewType, int32_t opTypeFilter,
                                                               bool showAll, int32_t appRegion)
    : UTouchMeasItemPackageSpec(studyId, imageTypes, currentViewType, true, false), m_nOpTypeFilter(opTypeFilter),
      m_bShowAll(showAll), m_nAppRegion(appRegion)
{
}

UTouchMeasItemPackageTotalSpec::~UTouchMeasItemPackageTotalSpec() = default;

bool UTouchMeasItemPackageTotalSpec::AcceptChildOp(UBaseMeasOpDef* op, int32_t&)
{
    // The filter is a bit mask: filter 6 accepts type 4 but not type 1, unless everything is to be
    // shown. A null operation is refused even then.
    return op != nullptr && ((op->GetOpType() & m_nOpTypeFilter) != 0 || m_bShowAll);
}

bool UTouchMeasItemPackageTotalSpec::OpQualifies(UBaseMeasOpDef* op, int32_t mask) const
{
    // The ruler must be known before its support is tested; an unknown type is reported and the
    // operation left out. The caller guarantees a non-null operation.
    const URulerProperty* p_ruler = URulerLib::GetRulerProperty(op->GetRulerType());
    if (p_ruler == nullptr)
    {
        ZUF_ASSERT(false);
        return false;
    }
    return UMeasViewParser::IsRulerSupportedByViews(static_cast<RULER_TYPE>(op->GetRulerType()), mask) &&
           op->HasAppRegion(m_nAppRegion);
}

void UTouchMeasItemPackageTotalSpec::EnsureChildren()
{
    // This is an exact comparison, not a bit test: a filter of 3 contains the bit but still takes
    // the inherited path.
    if (m_nOpTypeFilter != kUserDefined)
    {
        UTouchStudyItem::EnsureChildren();
        return;
    }
    if (IsChildrenBuilt())
        return;
    // Marked before the lookups, so a missing manager, graph or top node leaves an empty list that
    // later calls do not try to build again.
    MarkChildrenBuilt();
    // Fetched once, since the mask is the same for all candidates and each call walks up to the
    // root.
    const int32_t n_mask = GetRootImageTypeMask();
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    UMeasDAG* p_dag = p_manager != nullptr ? p_manager->GetDAG() : nullptr;
    UPersistDAGData* p_top = p_dag != nullptr ? p_dag->SearchNode(kTotalCustomTop) : nullptr;
    if (p_top == nullptr || (p_top->GetNodeType() != 1 && p_top->GetNodeType() != 2))
        return;
    UPersistDAGData::ChildIterator it(p_top);
    while (it.Next())
    {
        UPersistDAGData* p_data = it.CurrentData();
        if (p_data == nullptr || (p_data->GetNodeType() != 33 && p_data->GetNodeType() != 41))
            continue;
        // The node type alone does not prove the class, so nodes that are not operation
        // definitions are skipped.
        auto* p_op = dynamic_cast<UBaseMeasOpDef*>(p_data);
        if (p_op == nullptr)
            continue;
        bool b_qualifies = false;
        if (p_op->IsMeasOp())
        {
            b_qualifies = OpQualifies(p_op, n_mask);
        }
        else if (p_op->IsCalcOp())
        {
            auto* p_calc = dynamic_cast<UMeasCompositeOpDef*>(p_op);
            if (p_calc != nullptr)
            {
                UMeasCompositeOpDef::SubOpIterator sub(p_calc);
                // A calculation has no ruler test of its own; one qualifying sub-measurement is
                // enough, and the loop stops at the first.
                while (!b_qualifies && sub.Next())
                {
                    UBaseMeasOpDef* p_sub = sub.Current();
                    b_qualifies = p_sub != nullptr && p_sub->IsMeasOp() && OpQualifies(p_sub, n_mask);
                }
            }
        }
        // Operations whose parent is this page's study are added even when they fail the ruler and
        // region tests.
        if (b_qualifies || p_op->GetParentId() == GetMeasId())
            AddChildForOp(p_data->GetNodeId());
    }
}
