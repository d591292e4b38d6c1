/*
 * Supplies the controller for a result group, taking a live one from the control tree or building
 * one from the stored results. GetMeasController drives this: it looks in the cache, then in the
 * tree, and only then creates a controller, with sub controllers for a calculation, and fills in
 * the results. m_pController is the plain pointer handed out, while m_pCreated owns only what was
 * built here. The caller takes that ownership through TakeCreatedController or leaves the
 * controller to the finder's destructor. The static lookups need no finder object.
 */
#include "UMeasControllerFinder.h"

#include "UBaseMeasController.h"
#include "UBaseMeasOpDef.h"
#include "UCalcStepController.h"
#include "UDBMeasManage.h"
#include "UDataBaseDataStrategy.h"
#include "UGroupIdFindFunctor_V2.h"
#include "UMeasControllerFindFunctorById_V2.h"
#include "UMeasControllerGenerator.h"
#include "UMeasDataManager.h"
#include "UMeasDefFacade.h"
#include "UMeasResultConvertor.h"
#include "UObject.h"
#include "UException.h"

#include <cstdint>
#include <utility>

namespace
{
constexpr int kMeasManagerId = 2471;
constexpr int kMsgWalkTree = 26157;
constexpr int32_t kAutoCalcOpId = 101;
constexpr CALCITEMMEASMETHOD kCreateMethod = static_cast<CALCITEMMEASMETHOD>(1);

// Lets the measurement manager walk its control tree with the functor.
void WalkControlTree(UTravelFunctor& functor)
{
    // The message carries the functor's address as an integer, and the functor lives on the
    // caller's stack. The send must therefore be synchronous, so that the walk is over and the hit
    // stored before the caller reads it.
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(kMeasManagerId, kMsgWalkTree, 0,
                           static_cast<long long>(reinterpret_cast<intptr_t>(&functor)));
}
} // namespace

UMeasControllerFinder::UMeasControllerFinder(int32_t n_group_id, int32_t n_channel,
                                             const std::vector<UMeasResultItem>& results)
    : m_vecResults(results), m_nGroupId(n_group_id), m_nChannel(n_channel)
{
}

// Releasing the pointer prevents a second delete of a node that its parent will destroy. A created
// controller without a parent that was not taken is deleted with the finder, so pointers from
// GetMeasController end there as well.
UMeasControllerFinder::~UMeasControllerFinder()
{
    // A controller that was attached to the tree without being taken
    // belongs to the tree.
    if (m_pCreated != nullptr && m_pCreated->Parent() != nullptr)
        static_cast<void>(m_pCreated.release());
}

UBaseMeasController* UMeasControllerFinder::GetControllerByGroupId(int32_t n_group_id)
{
    UGroupIdFindFunctor_V2 functor(n_group_id);
    WalkControlTree(functor);
    return dynamic_cast<UBaseMeasController*>(functor.m_pFound);
}

UBaseMeasController* UMeasControllerFinder::GetControllerById(int32_t n_op_id)
{
    UMeasControllerFindFunctorById_V2 functor(n_op_id, nullptr, true);
    WalkControlTree(functor);
    return functor.m_pFoundController;
}

bool UMeasControllerFinder::IsMeasCompleted(int32_t n_group_id)
{
    UBaseMeasController* p_controller = GetControllerByGroupId(n_group_id);
    // A group without a live controller has nothing left to wait for and counts as completed, as
    // does the automatic calculation with op id 101.
    if (p_controller == nullptr || p_controller->GetMeasId() == kAutoCalcOpId)
        return true;
    return p_controller->IsCompleted();
}

UBaseMeasController* UMeasControllerFinder::GetMeasController(UBaseMeasOpDef* p_op)
{
    // Once a controller is known, later calls return it whatever op they pass.
    if (m_pController != nullptr)
        return m_pController;
    m_pController = GetControllerByGroupId(m_nGroupId);
    if (m_pController != nullptr || p_op == nullptr)
        return m_pController;
    // Results are filled in only for a controller built here; one found in the tree keeps its own.
    CreateMeasController(p_op);
    if (m_pController != nullptr)
        SetMeasResult(p_op);
    return m_pController;
}

std::unique_ptr<UStepController> UMeasControllerFinder::TakeCreatedController()
{
    // Leaves m_pCreated empty while m_pController still points to the controller. Later calls of
    // GetMeasController return that same pointer, which is good only as long as the new owner
    // keeps the object.
    return std::move(m_pCreated);
}

void UMeasControllerFinder::CreateMeasController(UBaseMeasOpDef* p_op)
{
    // One strategy, bound to the current database, serves the main controller and its sub
    // controllers; it lives only for this call.
    UDataBaseDataStrategy strategy;
    strategy.SetDataSource(UMeasDataManager::Instance()->GetCurMeasDB());
    // The main controller is built without a parent, so m_pCreated is its owner. It must be stored
    // in m_pController before the sub controllers are made, as they take their parent from there.
    m_pCreated.reset(CreateMeasController(p_op, nullptr, &strategy, true, kCreateMethod));
    m_pController = m_pCreated.get();
    if (m_pController == nullptr)
        return;
    if (auto* p_calc = dynamic_cast<UMeasCompositeOpDef*>(p_op); p_calc != nullptr && p_op->IsCalcOp())
        CreateSubMeasController(p_calc, &strategy, kCreateMethod);
}

UStepController* UMeasControllerFinder::CreateMeasController(UBaseMeasOpDef* p_op, UObject* p_parent,
                                                            UDataStrategyBase* p_strategy, bool b_from_menu,
                                                            CALCITEMMEASMETHOD e_method)
{
    // Main and sub controllers are both built here, so they share group id, channel, done state
    // and clear flag. The op must not be null, since its id and caption are read at once.
    UMeasControllerGenerator generator;
    UStepController* p_controller =
        generator.CreateStepController(p_parent, m_nGroupId, p_op->GetNodeId(), p_op->GetCaption(),
                                       static_cast<int16_t>(m_nChannel), nullptr, p_strategy, b_from_menu, e_method);
    if (p_controller == nullptr)
        return nullptr;
    p_controller->SetState(UStepController::DONE_STATE);
    // Deleting a controller built only for the assignment must not clear
    // the result window.
    p_controller->SetClearFlag(false);
    return p_controller;
}

void UMeasControllerFinder::CreateSubMeasController(UMeasCompositeOpDef* p_op, UDataStrategyBase* p_strategy,
                                                    CALCITEMMEASMETHOD e_method)
{
    // The cast relies on the call order: m_pController has just been set from m_pCreated, which is
    // a step controller.
    auto* p_parent_controller = dynamic_cast<UStepController*>(m_pController);
    const bool b_from_menu = p_op->IsStudyOp();
    UMeasCompositeOpDef::SubOpIterator it(p_op);
    while (it.Next())
    {
        UStepController* p_sub = CreateMeasController(it.Current(), p_parent_controller, p_strategy, b_from_menu,
                                                       e_method);
        // One sub op without a controller does not stop the others. Its results go to the main
        // controller later, because GetMatchedController finds no sub controller for it.
        if (p_sub == nullptr)
            continue;
        // The sub controller is a child of the parent and dies with it even
        // when it cannot be listed.
        ZUF_ASSERT(p_parent_controller->IsCalcController());
        if (auto* p_calc = dynamic_cast<UCalcStepController*>(p_parent_controller);
            p_calc != nullptr && p_parent_controller->IsCalcController())
        {
            p_calc->AddSubMeasController(p_sub);
        }
    }
}

void UMeasControllerFinder::SetMeasResult(UBaseMeasOpDef* p_op)
{
    // An op that is neither a measurement nor a calculation leaves the new controller without
    // results.
    if (p_op->IsMeasOp())
        SetSimpleItemMeasResult(p_op);
    else if (auto* p_calc = dynamic_cast<UMeasCompositeOpDef*>(p_op); p_calc != nullptr && p_op->IsCalcOp())
        SetCompositeItemMeasResult(p_calc);
}

void UMeasControllerFinder::SetSimpleItemMeasResult(UBaseMeasOpDef* p_op)
{
    std::vector<UUnivMeasData> vec_data;
    // All records are gathered first and set in one call, because setting replaces the
    // controller's whole list. The reference from emplace_back is used only until the next record
    // is added.
    vec_data.reserve(m_vecResults.size());
    for (const UMeasResultItem& result : m_vecResults)
    {
        UUnivMeasData& data = vec_data.emplace_back();
        ExtractMeasResult(p_op, data, result);
    }
    SetMeasResultToController(m_pController, vec_data);
}

void UMeasControllerFinder::SetCompositeItemMeasResult(UMeasCompositeOpDef* p_op)
{
    for (const UMeasResultItem& result : m_vecResults)
    {
        // The op id comes from the result's key and serves twice: to find the op that describes
        // the record and to find the controller that receives it.
        const int32_t n_op_id = UMeasResultItem::GetMeasOpId(result.m_szKey);
        UBaseMeasOpDef* p_matched = GetMatchedMeasItem(p_op, n_op_id);
        // Nothing describes a result of another op.
        if (p_matched == nullptr)
            continue;
        UUnivMeasData data;
        ExtractMeasResult(p_matched, data, result);
        UBaseMeasController* p_target = GetMatchedController(n_op_id);
        SetMeasResultToController(p_target != nullptr ? p_target : m_pController, {data});
    }
}

void UMeasControllerFinder::ExtractMeasResult(UBaseMeasOpDef* p_op, UUnivMeasData& data,
                                              const UMeasResultItem& result)
{
    // The item id must be set before ExtractMeasResultImp runs, since the value conversion reads
    // it from the record.
    data.m_nOpId = p_op->GetNodeId();
    data.m_nItemId = UMeasResultItem::GetMeasItemId(result.m_szKey);
    data.m_nItemParam = UMeasDefFacade::GetPackageIdFromOp(data.m_nOpId);
    ExtractMeasResultImp(p_op, data, result);
}

void UMeasControllerFinder::ExtractMeasResultImp(UBaseMeasOpDef*, UUnivMeasData& data, const UMeasResultItem& result)
{
    // Sequence and valid flag are set before the value is checked, so a result without a value
    // still yields a record with its ids, but m_vecData is not filled.
    data.m_nMeasSequence = result.m_nMeasSequence;
    data.m_bValid = true;
    const UMeasValue* p_result_value = result.m_pValue;
    ZUF_ASSERT(p_result_value);
    if (p_result_value == nullptr)
        return;
    UMeasResultConvertor::GetResultDataFromMeasValue(p_result_value, result.m_nUnit, data.m_nItemId,
                                                     data.m_vecData);
}

void UMeasControllerFinder::SetMeasResultToController(UBaseMeasController* p_controller,
                                                      const std::vector<UUnivMeasData>& data)
{
    if (p_controller != nullptr)
        p_controller->GetResult() = data;
}

UBaseMeasOpDef* UMeasControllerFinder::GetMatchedMeasItem(UMeasCompositeOpDef* p_op, int32_t n_op_id)
{
    // Sub ops are tried before the composite itself. For an op 300 with subs 301 and 302, id 302
    // gives the sub op, 300 gives the composite, and 305 gives null, which makes the caller skip
    // the result.
    UMeasCompositeOpDef::SubOpIterator it(p_op);
    while (it.Next())
    {
        if (it.Current()->GetNodeId() == n_op_id)
            return it.Current();
    }
    return p_op->GetNodeId() == n_op_id ? p_op : nullptr;
}

UBaseMeasController* UMeasControllerFinder::GetMatchedController(int32_t n_op_id)
{
    auto* p_calc = dynamic_cast<UCalcStepController*>(m_pController);
    // Null is a normal answer here: the caller then uses the main controller, as it does for
    // results of the composite op itself when no sub controller bears its id.
    if (p_calc == nullptr || !p_calc->IsCalcController())
        return nullptr;
    for (UStepController* p_sub : p_calc->SubControllers())
    {
        if (p_sub->GetMeasId() == n_op_id)
            return p_sub;
    }
    return nullptr;
}
