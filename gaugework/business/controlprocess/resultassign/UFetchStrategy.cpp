/*
 * Rebinds a measurement record to an item of a target op. The steps depend on each other: the ids
 * come first, then the qualifier, then the sequence index that is looked up with that qualifier,
 * and last the obstetric handling, which reads the finished record. The member form only passes
 * the stored controller, target op and index on to the static form. For obstetric packages the
 * controller gets a new data handler too, so a call can change more than the record.
 */
#include "UFetchStrategy.h"

#include "UBaseMeasController.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UException.h"
#include "UMeasDataManager.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasParamMng.h"
#include "UMeasQualifier.h"
#include "UOBMeasControllerDataHandler.h"

namespace
{
constexpr int32_t kPositionParam = 22;
constexpr int kDefaultPositionProperty = 5;

// Package 7 and packages 10 to 14 qualify; 8, 9 and 15 do not.
bool IsObstetricPackage(int32_t n_pack) { return n_pack == 7 || (n_pack >= 10 && n_pack <= 14); }
} // namespace

UFetchStrategy::UFetchStrategy(UBaseMeasController* p_controller, UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst,
                               int32_t n_seq_index)
    : m_pController(p_controller), m_pSrcOpDef(p_src), m_pDstOpDef(p_dst), m_nSeqIndex(n_seq_index)
{
}

void UFetchStrategy::ModifyMeasResultInfo(UUnivMeasData& data, int32_t n_item_id)
{
    ModifyMeasResultInfoProcess(m_pController, m_pDstOpDef, data, n_item_id, m_nSeqIndex);
}

void UFetchStrategy::ModifyMeasResultInfoProcess(UBaseMeasController* p_controller, const UBaseMeasOpDef* p_op,
                                                 UUnivMeasData& data, int32_t n_item_id, int32_t n_seq_index)
{
    // A null op leaves the record as it was, old ids included.
    if (p_op == nullptr)
        return;
    const int32_t n_op_id = p_op->GetNodeId();
    data.m_nItemParam = UMeasDefFacade::GetPackageIdFromOp(n_op_id);
    data.m_nOpId = n_op_id;
    data.m_nItemId = n_item_id;

    UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
    UMeasQualifier qualifier;
    if (p_controller != nullptr)
        p_controller->ApplyItemQualifier(qualifier, p_item);
    if (p_op->HasParameter(kPositionParam) && p_op->getParameter(kPositionParam) > 0)
    {
        int n_property = kDefaultPositionProperty;
        // Setting the default again makes it hold whatever a failed lookup left in n_property.
        if (!UMeasParamMng::GetInstance()->GetPositionPropertyByMeasId(n_op_id, n_property))
            n_property = kDefaultPositionProperty;
        qualifier.SetPositionPropertyQualifier(n_property);
    }
    data.m_strQualifier = qualifier.IsChanged() ? qualifier.CreateQualifierString() : qualifier.GetQualifier();

    data.m_nMeasSequence = n_seq_index;
    // The qualifier must be complete by now, as the free index depends on it. With no database the
    // caller's index stays in the record.
    if (UDBMeasManage* p_db = UMeasDataManager::Instance()->GetCurMeasDB())
        data.m_nMeasSequence = UDBInterface(p_db).GetAvailableIndex(n_item_id, &qualifier);
    else
        UException::Assert("p_DB", "", __FILE__, __LINE__);

    // One value per calculation item whose method keeps no series.
    const auto* p_calc = dynamic_cast<const UCalcItemDefEx*>(p_item);
    // A null item makes the cast null, so testing p_calc first also guards the call on p_item. A
    // free index of 3 becomes 0 here.
    if (p_calc != nullptr && p_item->IsCalcItem() && p_calc->GetCalcMethod() == 0 && data.m_nMeasSequence > 0)
        data.m_nMeasSequence = 0;

    if (IsObstetricPackage(data.m_nItemParam))
    {
        UOBMeasControllerDataHandler handler;
        handler.HandleMeasData(data);
        RefreshControllerDataHandlerForOb(p_controller);
    }
}

void UFetchStrategy::RefreshControllerDataHandlerForOb(UBaseMeasController* p_controller)
{
    // A record may be rebound without a controller; then only the record itself is processed.
    if (p_controller == nullptr)
        return;
    auto* p_handler = new UOBMeasControllerDataHandler();
    if (p_handler == p_controller->GetDataHandler())
        UException::Assert("p_handler != m_pDataHandler", "", __FILE__, __LINE__);
    p_controller->SetDataHandler(p_handler);
}
