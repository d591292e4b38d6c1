/*
 * Moves the finished result of a calculation controller to another op, either as a whole or not at
 * all. The controllers' state is saved first, then the old rows are removed and the sub op pairs
 * assigned inside a transaction. Its outcome decides whether the controller takes the new op id or
 * everything saved is put back.
 */
#include "UCompositeMeasResultAssignStrategy.h"

#include "UAssignControllerSnapshot.h"
#include "UBaseMeasOpDef.h"
#include "UCalcStepController.h"
#include "UModifyHelper.h"

#include <vector>

namespace
{
// Notes whether every pair of sub ops that ran was assigned.
class AllPairsModifyHelper : public UModifyHelper
{
public:
    using UModifyHelper::UModifyHelper;
    bool ExecuteImp(UBaseMeasController* p_controller, UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst) override
    {
        // The base runs before the flag is combined, so a failed pair does not keep later ones
        // from being tried. Results true, false, true leave the flag false.
        const bool b_ok = UModifyHelper::ExecuteImp(p_controller, p_src, p_dst);
        bAllAssigned = bAllAssigned && b_ok;
        return b_ok;
    }
    bool bAllAssigned = true;
};

} // namespace

UCompositeMeasResultAssignStrategy::~UCompositeMeasResultAssignStrategy() = default;

bool UCompositeMeasResultAssignStrategy::SaveResult(UBaseMeasController* p_controller, UBaseMeasOpDef* p_src,
                                                    UBaseMeasOpDef* p_dst)
{
    if (p_controller == nullptr || p_dst == nullptr)
        return false;
    // Must be taken before the removal below empties the records. Sub controllers are saved too,
    // since undoing the whole assignment has to cover them.
    std::vector<UAssignControllerSnapshot> vec_before{UAssignControllerSnapshot(p_controller)};
    auto* p_calc = dynamic_cast<UCalcStepController*>(p_controller);
    if (p_calc != nullptr)
    {
        for (UStepController* p_sub : p_calc->SubControllers())
        {
            if (p_sub != nullptr)
                vec_before.emplace_back(p_sub);
        }
    }
    const bool b_own_transaction = BeginAssignTransaction();

    RemoveControllerMeasResult(p_controller);
    p_controller->RefreshResultList(p_dst->GetNodeId());
    AllPairsModifyHelper helper(this, p_controller, p_src, p_dst, -2);
    const bool b_ok = helper.Execute();

    // A pair that matched nothing or was refused by the store would leave
    // the op half assigned: the whole assignment is undone instead.
    const bool b_assigned = b_ok && helper.bAllAssigned;
    FinishAssignTransaction(b_own_transaction, b_assigned);
    if (!b_assigned)
    {
        // Ending the transaction concerns the store; the records and op ids held by the
        // controllers have to be restored separately.
        for (const UAssignControllerSnapshot& snapshot : vec_before)
            snapshot.PutBack();
        return false;
    }

    p_controller->SetMeasId(p_dst->GetNodeId());
    AlignRelativeControllers(p_controller);
    RequestRelativeRecalculation(p_controller);
    p_controller->NotifyResult();
    if (p_calc != nullptr && IsStepControllerClass(p_controller) && p_calc->IsCalcController())
        p_calc->UpdateDBDisplayState();
    return true;
}

void UCompositeMeasResultAssignStrategy::RemoveControllerMeasResult(UBaseMeasController* p_controller)
{
    // The rows are looked up from the controller's records, so they must go before the records are
    // cleared.
    RemoveResultRows(p_controller, p_controller->GetResult());
    p_controller->ClearResult();
}
