#include "UMeasDualImageModeDefStudy.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UDataBaseDataStrategy.h"
#include "UDBMeasManage.h"
#include "UDataCalcHandlerGenerator.h"
#include "UDualImageModeDefaultController.h"
#include "UMeasDataManager.h"
#include "UMeasDefManagerEx.h"
#include "UMeasParamMng.h"
#include "UMeasSequenceIdGenerator.h"
#include "UMeasStudyState.h"
#include "URulerController.h"

#include <algorithm>

namespace
{
// Ruler type 18 reports one displayed result and the meanings 41 and 69.
constexpr int32_t s_nDualSpectrumRuler = 18;
constexpr int32_t s_nDualMeaningTaken = 41;
constexpr int32_t s_nDualMeaningDeferred = 45;
constexpr int32_t s_nDualMeaningAngle = 69;
constexpr int32_t s_nDualParamAngle = 13;
constexpr int32_t s_nDualPseudoBit = 16;

// The default op and ruler of each image mode.
struct DualModeDefault
{
    int32_t nOp;
    int32_t nRuler;
};

DualModeDefault DualDefaultOfMode(int32_t n_mode)
{
    if (n_mode == 1)
        return {100011, 8};
    if (n_mode == 3 || n_mode == 6)
        return {100064, 18};
    return {100010, 1};
}

// The output array and the items beside it.
class DualOutputs
{
public:
    DualOutputs(UMeasResult::VALUE_MEANING* p_outputs, std::vector<int32_t>& vec_items)
        : m_pOutputs(p_outputs), m_vecItems(vec_items)
    {
        m_vecItems.clear();
    }
    void Append(int32_t n_meaning, int32_t n_item)
    {
        if (Count() >= UMeasDualImageModeDefStudy::s_nMaxOutputs)
            return;
        m_pOutputs[Count()] = static_cast<UMeasResult::VALUE_MEANING>(n_meaning);
        m_vecItems.push_back(n_item);
    }
    // A context edge: an entry with its item takes its meaning; an entry
    // with its meaning met first keeps everything; otherwise it is added.
    void Merge(int32_t n_meaning, int32_t n_item)
    {
        for (int32_t i = 0; i < Count(); ++i)
        {
            if (m_vecItems[static_cast<size_t>(i)] == n_item)
            {
                m_pOutputs[i] = static_cast<UMeasResult::VALUE_MEANING>(n_meaning);
                return;
            }
            if (m_pOutputs[i] == n_meaning)
                return;
        }
        Append(n_meaning, 0);
    }
    int32_t Count() const { return static_cast<int32_t>(m_vecItems.size()); }

private:
    UMeasResult::VALUE_MEANING* m_pOutputs;
    std::vector<int32_t>& m_vecItems;
};
} // namespace

UMeasDualImageModeDefStudy::UMeasDualImageModeDefStudy(UObject* p_parent, int32_t n_study_id,
                                                       MEAS_VIEW_TYPE e_view_type)
    : UMeasStudy(p_parent, n_study_id, e_view_type)
{
}

UMeasDualImageModeDefStudy::~UMeasDualImageModeDefStudy() = default;

bool UMeasDualImageModeDefStudy::StartDualImageModeDefMeasure(int32_t n_mode)
{
    if (GetCurController() == nullptr && CreateDualImageModeDefaultController(n_mode) == nullptr)
        return false;
    UStepController* p_current = GetCurController();
    return p_current != nullptr && p_current->Start();
}

UStepController* UMeasDualImageModeDefStudy::CreateDualImageModeDefaultController(int32_t n_mode)
{
    if (n_mode < 0 || n_mode > 7)
        return GetCurController();
    const DualModeDefault mode_default = DualDefaultOfMode(n_mode);
    SetCurController(CreateDualImageModeDefaultController(mode_default.nOp, mode_default.nRuler));
    return GetCurController();
}

UStepController* UMeasDualImageModeDefStudy::CreateDualImageModeDefaultController(int32_t n_op_id,
                                                                                  int32_t n_ruler_type)
{
    UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_op_id);
    if (p_op == nullptr)
        return nullptr;
    UMeasStudyState* p_state = GetCurState();
    const int16_t n_channel = p_state != nullptr ? p_state->RequestChannel() : 0;
    const int32_t n_group_id = UMeasSequenceIdGenerator::mNextId++;
    UDataBaseDataStrategy save_strategy;
    save_strategy.SetDataSource(UMeasDataManager::Instance()->GetCurMeasDB());
    auto* p_controller = new UDualImageModeDefaultController(this, n_group_id, n_op_id, p_op->GetCaption(), n_channel,
                                                             nullptr, &save_strategy, true);
    UDataCalcHandlerGenerator handlers;
    p_controller->SetDataHandler(handlers.CreateDataHandler(n_op_id));
    p_controller->SetRulerController(CreateRulerController(p_controller, p_op, n_channel, n_ruler_type));
    return p_controller;
}

URulerController* UMeasDualImageModeDefStudy::CreateRulerController(UStepController* p_controller,
                                                                    UBaseMeasOpDef* p_op, int16_t n_channel,
                                                                    int32_t n_ruler_type)
{
    const int32_t n_ruler_id = UMeasSequenceIdGenerator::mNextId++;
    UMeasResult::VALUE_MEANING a_outputs[s_nMaxOutputs] = {};
    std::vector<int32_t> vec_items;
    const int32_t n_count = PrepareOutputItems(p_op, n_ruler_type, a_outputs, vec_items);
    return new URulerController(p_controller, n_ruler_id, n_channel, static_cast<RULER_TYPE>(n_ruler_type), n_count,
                                a_outputs, UMeasParamMng::GetInstance()->GetHRCycle(p_op->GetNodeId()));
}

int32_t UMeasDualImageModeDefStudy::PrepareOutputItems(UBaseMeasOpDef* p_op, int32_t n_ruler_type,
                                                       UMeasResult::VALUE_MEANING* p_outputs,
                                                       std::vector<int32_t>& vec_items)
{
    DualOutputs list(p_outputs, vec_items);
    if (p_op == nullptr)
        return 0;
    const bool b_spectrum = n_ruler_type == s_nDualSpectrumRuler;
    bool b_taken = false;
    bool b_noted41 = false;
    bool b_seen69 = false;
    bool b_has45 = false;
    int32_t n_item45 = 0;
    UMeasOpDef::OpResult result(p_op, false);
    while (result.Next())
    {
        const int32_t n_meaning = result.CurrentType();
        const int32_t n_item = result.CurrTarget() != nullptr ? result.CurrTarget()->GetNodeId() : 0;
        // A deferred result goes last, after the angle.
        if (n_meaning == s_nDualMeaningDeferred)
        {
            b_has45 = true;
            n_item45 = n_item;
            continue;
        }
        if (b_spectrum)
        {
            if (b_taken || !result.CurrentIsDispaly())
                continue;
            b_taken = true;
            b_noted41 = n_meaning == s_nDualMeaningTaken;
        }
        list.Append(n_meaning, n_item);
        b_seen69 = b_seen69 || n_meaning == s_nDualMeaningAngle;
    }
    if (b_spectrum)
    {
        if (!b_taken)
        {
            list.Append(s_nDualMeaningTaken, 0);
            b_noted41 = true;
        }
        if (!b_seen69)
            list.Append(s_nDualMeaningAngle, 0);
    }
    else if (p_op->HasParameter(s_nDualParamAngle) && p_op->getParameter(s_nDualParamAngle) != 0 && !b_seen69)
    {
        list.Append(s_nDualMeaningAngle, 0);
    }
    if (b_has45 && (!b_spectrum || b_noted41))
        list.Append(s_nDualMeaningDeferred, n_item45);
    if ((p_op->GetOpType() & s_nDualPseudoBit) != 0 && !b_spectrum)
    {
        auto* p_pseudo = dynamic_cast<UMeasPseudoOpDef*>(p_op);
        UBaseMeasOpDef* p_context = p_pseudo != nullptr ? p_pseudo->GetContext() : nullptr;
        if (p_context != nullptr)
        {
            UMeasOpDef::OpResult context_result(p_context, false);
            while (context_result.Next())
            {
                const int32_t n_item =
                    context_result.CurrTarget() != nullptr ? context_result.CurrTarget()->GetNodeId() : 0;
                list.Merge(context_result.CurrentType(), n_item);
            }
        }
    }
    return list.Count();
}
