/*
 * Turns user-defined measurements and calculations into nodes of the measurement definition graph,
 * and edits existing ones. A measurement becomes an operation with one item per chosen ruler
 * output, plus area and flow items for the vessel ruler. A calculation starts as text with names
 * in square brackets: CheckFormulaStr swaps them for short aliases and resolves these to item ids,
 * and AddCustomCalc or ModifyCustomCalc then builds the item from that stored state, so the check
 * has to come first. RetrieveFormula goes the other way, from a stored formula to bracketed names.
 */
#include "UCustomMeasDataInterface.h"

#include "CStringFunctions.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UExpressionParser.h"
#include "UMeasDAG.h"
#include "UMeasDefManagerEx.h"
#include "UMeasIdGenerator.h"
#include "UMeasPackDefEx.h"
#include "UMeasPresetPanelCotrollerBase.h"
#include "UMeasWizardDataTools.h"
#include "UPresetDefGraphTools.h"
#include "UPresetModelUtil.h"
#include "URulerLib.h"
#include "URulerProperty.h"
#include "UStrConvertor.h"

#include <algorithm>
#include <cstring>
#include <memory>

const PatInfoItemDef UCustomMeasDataInterface::s_PatInfoItemList[s_nPatInfoCount] = {
    {1027, "Age", 13000},
    {1047, "BSA", 2000},
    {1049, "PSA", 1002},
    {1050, "PPSA Coefficient", 22000},
    {1051, "RAP", 4002},
    {1053, "GA", 13000},
    {1034, "Height", 3001},
    {1036, "Weight", 8000},
    {1033, "Heart Rate", 11000},
    {1038, "High BP(CAR)", 4002},
    {1039, "Low BP(CAR)", 4002},
    {1055, "High BP(VAS Left)", 4002},
    {1056, "Low BP(VAS Left)", 4002},
    {1057, "High BP(VAS Right)", 4002},
    {1058, "Low BP(VAS Right)", 4002},
};

namespace
{
// Parameters of the qualifiers results carry.
constexpr int32_t kParamRegion = 1;
constexpr int32_t kParamLeftRight = 2;
constexpr int32_t kParamFarMidNear = 3;
constexpr int32_t kParamMultiFetus = 4;
constexpr int32_t kParamDefaultRuler = 10;
constexpr int32_t kParamUpMidLow = 18;
// The key under which a position list is stored, while kPositionList, also 22, is a value stored
// there.
constexpr int32_t kParamPosition = 22;
// The position list "Prox\Mid\Dist\None".
constexpr int32_t kPositionList = 22;
// The vessel ruler with its area and volume-flow results.
constexpr int32_t kVesselRuler = 65;
constexpr int32_t kVesselDefaultRuler = 18;
constexpr int32_t kVesselAreaKey = 70;
constexpr int32_t kVelocityOutputA = 44;
constexpr int32_t kVelocityOutputB = 54;
constexpr int32_t kVolumeFlowA = 82;
constexpr int32_t kVolumeFlowB = 83;
constexpr int32_t kAreaOutput = 10;
// Result type of the volume-flow items in the operation, in place of their mapResult keys 82 and
// 83.
constexpr int32_t kCalcResultType = 255;
constexpr UnitType kAreaUnit = 2002;
constexpr UnitType kVelocityUnit = 5002;
// Rulers whose items carry the method codes of their kind.
constexpr int32_t kMethodCodeRulers[] = {18, 43, 65};
constexpr int32_t kMethodCodeOutput = 41;
// Longest formula in characters, counted after the names were replaced by aliases.
constexpr size_t kMaxFormula = 87;
constexpr size_t kMaxAlias = 31;
constexpr UnitType kShieldUnits[] = {1000, 1001, 1003, 1004, 1005,  1010,  2001,  2004,  4000,  4001,  4003,  17003,
                                     5003, 6002, 7003, 7004, 7005, 8002,  9000,  9001,  9002,  13001, 13002, 18004};
constexpr int32_t kAllButPlaceHolders = 15;

UMeasDefManagerEx* Defs() { return UMeasDefManagerEx::GetInstance(); }

// Gives -1 when there is no generator. Callers test the id before they create the node it is for.
int32_t NewId(UMeasIdGenerator::IdNameSpace e_space)
{
    UMeasIdGenerator* p_ids = Defs()->GetIdGenerator();
    return p_ids != nullptr ? p_ids->Generate(e_space) : -1;
}

UValueWithUnit MaxOf(UnitType e_unit) { return UValueWithUnit(UUnitConverter::GetMaxValue(e_unit), e_unit); }
UValueWithUnit MinOf(UnitType e_unit) { return UValueWithUnit(UUnitConverter::GetMinValue(e_unit), e_unit); }

// A qualifier that is false is left unset rather than written as 0; the code that reads the flags
// tests for a value above 0.
void SetQualifiers(UMeasDAGNode* p_node, bool b_fetus, bool b_side, bool b_position)
{
    if (b_fetus)
        p_node->setParameter(kParamMultiFetus, 1);
    if (b_side)
        p_node->setParameter(kParamLeftRight, 1);
    if (b_position)
        p_node->setParameter(kParamPosition, kPositionList);
}

void AddCustomData(UBaseMeasItemDefEx* p_item, const std::map<int32_t, int32_t>& map_data)
{
    for (const auto& [n_key, n_value] : map_data)
        p_item->AddCustomValue(n_key, n_value);
}

// Collects the results in a vector first, so callers can change the items while they loop. A
// result without a target item is left out.
std::vector<std::pair<UBaseMeasItemDefEx*, UMeasDefStructApp::MeasResult>> ResultsOf(UBaseMeasOpDef* p_op)
{
    std::vector<std::pair<UBaseMeasItemDefEx*, UMeasDefStructApp::MeasResult>> vec;
    UMeasOpDef::OpResult it(p_op);
    while (it.Next())
        if (UBaseMeasItemDefEx* p_item = it.CurrTarget())
            vec.push_back({p_item,
                           {p_item->GetNodeId(), it.CurrentType(), it.CurrentIsDispaly(), it.CurrentRptIsDispaly()}});
    return vec;
}

// The qualifier parameters of a referenced item in the order they are
// compared, and the position value.
struct RefQualifiers
{
    // Left/right, fetus, far/mid/near and up/mid/low, in the order of kComparedParams. Index k
    // means the same in both, so reorder them together.
    bool abFlags[4];
    int32_t nPosition;
};

RefQualifiers QualifiersOf(const UBaseMeasItemDefEx* p_item)
{
    return {{p_item->getParameter(kParamLeftRight) > 0, p_item->getParameter(kParamMultiFetus) > 0,
             p_item->getParameter(kParamFarMidNear) > 0, p_item->getParameter(kParamUpMidLow) > 0},
            p_item->getParameter(kParamPosition)};
}
constexpr int32_t kComparedParams[4] = {kParamLeftRight, kParamMultiFetus, kParamFarMidNear, kParamUpMidLow};
} // namespace

// Sets up what is being edited. For a custom calculation operation the id to edit becomes that of
// its first child item, and the operation's own id moves to m_nEditOpId. Otherwise, also for an
// operation without items, n_edit_id is kept as it is.
UCustomMeasDataInterface::UCustomMeasDataInterface(int32_t n_parent_study_id, int32_t n_app_region, int32_t n_edit_id)
    : m_nAppRegion(n_app_region), m_nParentStudyId(n_parent_study_id), m_nEditId(n_edit_id)
{
    UBaseMeasOpDef* p_op = n_edit_id > 0 ? Defs()->GetOpItemById(n_edit_id) : nullptr;
    if (p_op == nullptr || !p_op->IsCustomOp() || !p_op->IsCalcOp())
        return;
    const std::vector<UBaseMeasItemDefEx*> vec_items = UPresetDefGraphTools::ItemChildren(p_op);
    if (vec_items.empty())
        return;
    // The calculation methods look up an item by m_nEditId, so it must not stay the id of the
    // operation.
    m_nEditId = vec_items.front()->GetNodeId();
    m_bEditCalcOp = true;
    m_nEditOpId = n_edit_id;
}

const PatInfoItemDef* UCustomMeasDataInterface::PatInfoById(int32_t n_id)
{
    for (const PatInfoItemDef& row : s_PatInfoItemList)
        if (row.nId == n_id)
            return &row;
    return nullptr;
}

const PatInfoItemDef* UCustomMeasDataInterface::PatInfoByName(const std::string& str_name)
{
    for (const PatInfoItemDef& row : s_PatInfoItemList)
        if (row.strName == str_name)
            return &row;
    return nullptr;
}

// Picks one view from the bit mask, trying B, then M, then D. A mask with the bits of both M and D
// gives M; a null property or a mask with none of the three gives UNDEF_MEAS_VIEW.
MEAS_VIEW_TYPE UCustomMeasDataInterface::GetRulerViewType(const URulerProperty* p_property)
{
    if (p_property == nullptr)
        return UNDEF_MEAS_VIEW;
    const uint32_t n_mask = p_property->GetViewMask();
    for (MEAS_VIEW_TYPE e_view : {MEAS_VIEW_B, MEAS_VIEW_M, MEAS_VIEW_D})
        if ((n_mask & (1u << e_view)) != 0)
            return e_view;
    return UNDEF_MEAS_VIEW;
}

// Answers through its two outputs. The ruler stays -1 unless the measurement uses ruler 65 and its
// result 70 is displayed, which gives 18.
void UCustomMeasDataInterface::GetDefaultRuler(const UMeasCustomMeas* p_meas, int32_t& n_ruler,
                                               bool& b_method_selectable)
{
    n_ruler = -1;
    if (p_meas->nRulerType == kVesselRuler)
    {
        auto it = p_meas->mapResult.find(kVesselAreaKey);
        if (it != p_meas->mapResult.end() && it->second.bDisplay)
            n_ruler = kVesselDefaultRuler;
    }
    b_method_selectable = UMeasWizardDataTools::IsMethodSelectableRuler(p_meas->nRulerType);
}

// Builds an operation with an item for each requested ruler output and registers it last, with its
// results in place. Returns true on each path; m_nNewId is set only after the operation was added.
bool UCustomMeasDataInterface::AddCustomMeas(const UMeasCustomMeas* p_meas)
{
    if (p_meas == nullptr)
        return true;
    const int32_t n_op_id = NewId(UMeasIdGenerator::ID_NS_CUSTOM_MEAS_OP);
    auto* meas_op = n_op_id > 0 ? new UMeasOpDefCustom(n_op_id, p_meas->strName.c_str(), p_meas->nAppRegion, -1) : nullptr;
    ZUF_ASSERT(meas_op != NULL);
    if (meas_op == nullptr)
        return true;
    SetQualifiers(meas_op, p_meas->bMultiFetus, p_meas->bLeftRight, p_meas->bPosition);
    meas_op->SetRulerType(p_meas->nRulerType);
    int32_t n_default_ruler = -1;
    bool b_method = false;
    GetDefaultRuler(p_meas, n_default_ruler, b_method);
    if (n_default_ruler >= 0)
        meas_op->setParameter(kParamDefaultRuler, n_default_ruler);
    meas_op->SetCanSelectMeasMethod(b_method);
    const URulerProperty* p_property = URulerLib::GetRulerProperty(p_meas->nRulerType);
    // A ruler that runs on none of the views that own studies names no
    // study: the operation gets no parent study.
    const MEAS_VIEW_TYPE e_view = GetRulerViewType(p_property);
    UMeasPackDefEx* p_pack = Defs()->GetPackDef(p_meas->nAppRegion);
    UMeasStudyDefEx* p_study = p_pack != nullptr && e_view != UNDEF_MEAS_VIEW ? p_pack->GetStudy4Image(e_view) : nullptr;
    meas_op->SetParentId(p_study != nullptr ? p_study->GetNodeId() : -1);

    const bool b_method_codes = std::find(std::begin(kMethodCodeRulers), std::end(kMethodCodeRulers),
                                          p_meas->nRulerType) != std::end(kMethodCodeRulers);
    // Shared by the ruler outputs and the vessel area. Attaches the item to the graph before
    // returning it, since AddVolFlowResult looks up the area and velocity items again by id. Null
    // when no id could be made.
    auto make_item = [&](const std::string& str_caption, UnitType e_unit, int32_t n_method) -> UBaseMeasItemDefEx* {
        const int32_t n_id = NewId(UMeasIdGenerator::ID_NS_CUSTOM_MEAS_ITEM);
        if (n_id < 0)
            return nullptr;
        auto* p_item = new UMeasItemDefCustomEx(n_id, str_caption.c_str(), e_unit, n_method);
        p_item->setParameter(kParamRegion, p_meas->nAppRegion);
        SetQualifiers(p_item, p_meas->bMultiFetus, p_meas->bLeftRight, p_meas->bPosition);
        p_item->SetHighLimit(MaxOf(e_unit));
        p_item->SetLowLimit(MinOf(e_unit));
        AddCustomData(p_item, p_meas->mapCustomData);
        Defs()->GetDAG()->AttachNode(p_item);
        return p_item;
    };
    int32_t n_velocity_a = 0;
    int32_t n_velocity_b = 0;
    if (p_property != nullptr)
        for (const URulerOutput& output : p_property->GetOutputs())
        {
            const int32_t t = output.eMeaning;
            // Only outputs listed in mapResult get an item here. 82 and 83 are passed over because
            // they become calculated items further down, made from the area and a velocity.
            auto it = p_meas->mapResult.find(t);
            if (it == p_meas->mapResult.end() || t == kVolumeFlowA || t == kVolumeFlowB)
                continue;
            // Ruler 43 gives output 41 the code -2 and its other outputs -9; a ruler outside the
            // list gives -1 for each output.
            const int32_t n_method = b_method_codes ? (t == kMethodCodeOutput ? -2 : -9) : -1;
            UBaseMeasItemDefEx* p_item = make_item(it->second.strCaption, it->second.eUnit, n_method);
            if (p_item == nullptr)
                continue;
            meas_op->InsertResult(p_item, {p_item->GetNodeId(), t, it->second.bDisplay, it->second.bDisplay}, -1);
            if (t == kVelocityOutputA)
                n_velocity_a = p_item->GetNodeId();
            else if (t == kVelocityOutputB)
                n_velocity_b = p_item->GetNodeId();
        }
    if (p_meas->nRulerType == kVesselRuler)
    {
        // The area item is made whether or not the area is displayed, and is inserted hidden,
        // because the flow formulas refer to it by id.
        UBaseMeasItemDefEx* p_area =
            make_item(p_meas->strName + " " + UPresetModelUtil::Translate("Vas Area"), kAreaUnit, -1);
        if (p_area != nullptr)
        {
            meas_op->InsertResult(p_area, {p_area->GetNodeId(), kAreaOutput, false, false}, -1);
            // Pairs velocity output 44 with flow 82, and 54 with flow 83.
            const std::pair<int32_t, int32_t> flows[] = {{n_velocity_a, kVolumeFlowA}, {n_velocity_b, kVolumeFlowB}};
            for (const auto& [n_velocity, n_output] : flows)
            {
                const int32_t n_flow = AddVolFlowResult(p_meas, p_area->GetNodeId(), n_velocity, n_output);
                UBaseMeasItemDefEx* p_flow = n_flow > 0 ? UPresetDefGraphTools::FindItem(n_flow) : nullptr;
                if (p_flow == nullptr)
                    continue;
                auto it = p_meas->mapResult.find(n_output);
                const bool b_display = it != p_meas->mapResult.end() && it->second.bDisplay;
                meas_op->InsertResult(p_flow, {n_flow, kCalcResultType, b_display, b_display}, -1);
            }
        }
    }
    Defs()->AddOpItem(meas_op);
    m_nNewId = n_op_id;
    return true;
}

// Creates one calculated flow item over the area and a velocity, attaches it to the graph and
// returns its id, or 0 if mapResult has no entry for the flow or no id is available. Inserting it
// into the operation is left to the caller.
int32_t UCustomMeasDataInterface::AddVolFlowResult(const UMeasCustomMeas* p_meas, int32_t n_area_id,
                                                   int32_t n_velocity_id, int32_t n_output_type)
{
    auto it = p_meas->mapResult.find(n_output_type);
    if (it == p_meas->mapResult.end())
        return 0;
    const UMeasCustomResultInfo& e = it->second;
    const int32_t n_id = NewId(UMeasIdGenerator::ID_NS_CUSTOM_CALC_ITEM);
    if (n_id < 0)
        return 0;
    auto* p_calc = new UCalcItemDefCustomEx(n_id, e.strCaption.c_str());
    p_calc->setParameter(kParamRegion, p_meas->nAppRegion);
    UFormulaDefCustomEx formula;
    formula.SetUnit(e.eUnit);
    formula.SetHighLimit(MaxOf(e.eUnit));
    formula.SetLowLimit(MinOf(e.eUnit));
    // With M1 = -20 and Area = 0.5 this gives 20 * 0.5 * 60 = 600; ABS drops the sign of the
    // velocity. The names must match the variables appended below.
    formula.SetFormulaStr("ABS(M1)*Area*60");
    p_calc->SetFormulaDef(&formula);
    const std::pair<int32_t, std::pair<const char*, UnitType>> vars[] = {{n_area_id, {"Area", kAreaUnit}},
                                                                         {n_velocity_id, {"M1", kVelocityUnit}}};
    for (const auto& [n_ref, name_unit] : vars)
    {
        UMeasDefStructApp::FormulaRefItem ref;
        ref.nItemId = n_ref;
        ref.eUnit = name_unit.second;
        ref.lowLimit = MinOf(name_unit.second);
        ref.highLimit = MaxOf(name_unit.second);
        ref.strVarName = name_unit.first;
        p_calc->AppendVariable(ref, UPresetDefGraphTools::FindItem(n_ref));
    }
    SetQualifiers(p_calc, p_meas->bMultiFetus, p_meas->bLeftRight, p_meas->bPosition);
    p_calc->SetCalcMethod(0);
    Defs()->GetDAG()->AttachNode(p_calc);
    return n_id;
}

// Applies an edit to an existing measurement. Here mapResult is keyed by item id, whereas
// AddCustomMeas keys it by ruler output. Captions, units and custom data are changed in place, and
// the result list is rebuilt only if a display flag differs.
void UCustomMeasDataInterface::ModifyCustomMeasOp(const UMeasCustomMeas* p_meas)
{
    if (p_meas == nullptr || m_nEditId < 1)
        return;
    auto* pMeasOp = dynamic_cast<UMeasOpDef*>(Defs()->GetOpItemById(m_nEditId));
    ZUF_ASSERT(pMeasOp);
    if (pMeasOp == nullptr)
        return;
    if (p_meas->strName != pMeasOp->GetCaption())
        pMeasOp->SetCaption(p_meas->strName.c_str());
    std::map<int32_t, int32_t> map_output;
    bool b_changed = false;
    for (const auto& [p_item, result] : ResultsOf(pMeasOp))
    {
        auto it = p_meas->mapResult.find(result.nItemId);
        if (it == p_meas->mapResult.end())
            continue;
        const UMeasCustomResultInfo& e = it->second;
        // The output types are saved by item id, because the rebuild after ClearResult needs them
        // and mapResult does not supply them.
        map_output[result.nItemId] = result.nOutputType;
        if (e.strCaption != p_item->GetCaption())
            p_item->SetCaption(e.strCaption.c_str());
        if (p_item->GetUnit() != e.eUnit)
        {
            // A measured item takes the unit directly, while a calculated one gets it through a
            // new formula definition.
            if (auto* p_meas_item = dynamic_cast<UMeasItemDefCustomEx*>(p_item))
            {
                p_meas_item->SetUnit(e.eUnit);
                p_meas_item->SetUserUnit(e.eUnit);
                p_meas_item->SetHighLimit(MaxOf(e.eUnit));
                p_meas_item->SetLowLimit(MinOf(e.eUnit));
            }
            else if (auto* p_calc_item = dynamic_cast<UCalcItemDefCustomEx*>(p_item))
            {
                // The limits keep their values in the new unit.
                UFormulaDefCustomEx formula;
                if (const UFormulaDefEx* p_old = p_calc_item->GetFormulaDef())
                {
                    formula.SetFormulaStr(p_old->GetFormulaStr());
                    formula.SetHighLimit(UValueWithUnit(p_old->GetHighLimit().fValue, e.eUnit));
                    formula.SetLowLimit(UValueWithUnit(p_old->GetLowLimit().fValue, e.eUnit));
                }
                formula.SetUnit(e.eUnit);
                p_calc_item->SetFormulaDef(&formula);
                p_calc_item->SetUserUnit(e.eUnit);
            }
        }
        if (result.bDisplay != e.bDisplay)
            b_changed = true;
        AddCustomData(p_item, p_meas->mapCustomData);
    }
    if (!b_changed)
        return;
    // The rebuild follows mapResult, so a result absent from it is not put back. An item the
    // operation did not hold before gets output type 0. The one flag sets both display and report
    // display.
    pMeasOp->ClearResult();
    for (const auto& [n_key, e] : p_meas->mapResult)
    {
        UBaseMeasItemDefEx* p_item = UPresetDefGraphTools::FindItem(n_key);
        if (p_item == nullptr)
            continue;
        auto it = map_output.find(n_key);
        pMeasOp->InsertResult(p_item, {n_key, it != map_output.end() ? it->second : 0, e.bDisplay, e.bDisplay}, -1);
    }
}

// Flattens a study: nested studies are entered in place, measurement and calculation operations
// are collected, and other kinds are passed over. A null study adds nothing, so GetCurrentComName
// passes the result of GetStudy4Image straight in.
void UCustomMeasDataInterface::GetSubOpList(UMeasCompositeOpDef* p_study, std::vector<UBaseMeasOpDef*>& vec_ops)
{
    if (p_study == nullptr)
        return;
    for (UBaseMeasOpDef* p_sub : UPresetDefGraphTools::SubOps(p_study, kAllButPlaceHolders, false))
    {
        if (p_sub->IsStudyOp())
            GetSubOpList(static_cast<UMeasCompositeOpDef*>(p_sub), vec_ops);
        else if (p_sub->IsMeasOp() || p_sub->IsCalcOp())
            vec_ops.push_back(p_sub);
    }
}

// Maps the names a formula may use in this region to item ids. The sources are the studies of the
// listed view types and then the custom top pack, from which only custom operations of this region
// are taken.
std::map<std::string, int32_t> UCustomMeasDataInterface::GetCurrentComName(int32_t n_app_region)
{
    std::vector<UBaseMeasOpDef*> vec_ops;
    if (UMeasPackDefEx* p_pack = Defs()->GetPackDef(n_app_region))
        for (MEAS_VIEW_TYPE e_view : UMeasPresetPanelCotrollerBase::m_sViewType)
            GetSubOpList(p_pack->GetStudy4Image(e_view), vec_ops);
    if (UMeasPackDefEx* p_top = Defs()->GetPackDef(UMeasDefManagerEx::s_nCustomTopPackId))
        for (int32_t i = 0; i < p_top->GetChildsNum(); ++i)
        {
            UPersistDAGData* p_child = p_top->GetChildData(i);
            if (p_child != nullptr &&
                (p_child->GetNodeType() == MEAS_NODE_MEAS_OP_CUSTOM || p_child->GetNodeType() == MEAS_NODE_CALC_OP_CUSTOM) &&
                static_cast<UBaseMeasOpDef*>(p_child)->getParameter(kParamRegion) == n_app_region)
                vec_ops.push_back(static_cast<UBaseMeasOpDef*>(p_child));
        }
    std::map<std::string, int32_t> map_names;
    for (UBaseMeasOpDef* p_op : vec_ops)
    {
        std::vector<UBaseMeasItemDefEx*> vec_items;
        if (p_op->IsMeasOp())
            for (const auto& result : ResultsOf(p_op))
                vec_items.push_back(result.first);
        else if (p_op->IsCalcOp())
            vec_items = UPresetDefGraphTools::ItemChildren(p_op);
        for (const UBaseMeasItemDefEx* p_item : vec_items)
        {
            std::string str_name = p_item->GetFullName();
            if (str_name.empty())
                continue;
            const std::string str_prefix = p_item->GetPrefixName();
            // The prefix is added only when it does not occur anywhere in the name, which avoids
            // doubling it. With the prefix "L " the name "L Vmax" stays as it is and "Vmax"
            // becomes "L Vmax".
            if (str_name.find(str_prefix) == std::string::npos)
                str_name = str_prefix + str_name;
            // emplace keeps the first entry, so of two items with the same name the one found
            // first wins.
            map_names.emplace(str_name, p_item->GetNodeId());
        }
    }
    return map_names;
}

bool UCustomMeasDataInterface::IsVariableExist(const std::string& str_name, int32_t n_app_region)
{
    return PatInfoByName(str_name) != nullptr || GetCurrentComName(n_app_region).count(str_name) != 0;
}

bool UCustomMeasDataInterface::IsVariableExistInMap(const std::string& str_name) const
{
    return std::any_of(m_mapAliasName.begin(), m_mapAliasName.end(),
                       [&](const auto& entry) { return entry.second == str_name; });
}

// The search is by value, as the map goes from alias to name. Empty when the name has no alias.
std::string UCustomMeasDataInterface::GetAliasByName(const std::string& str_name) const
{
    for (const auto& [str_alias, str_each] : m_mapAliasName)
        if (str_each == str_name)
            return str_alias;
    return {};
}

// Accepts flat, non-empty pairs only: "[[Age]]", "[]" and "Age]" fail. n_longest becomes the
// length of the longest name, 3 for "[Age]*[RAP]", and is not touched when the formula is blank.
// Text without brackets passes with 0.
bool UCustomMeasDataInterface::IsSquareBracketMatched(const std::string& str_formula, int32_t& n_longest)
{
    if (UStrConvertor::IsBlankString(str_formula.c_str()))
        return false;
    n_longest = 0;
    size_t n_open = std::string::npos;
    for (size_t i = 0; i < str_formula.size(); ++i)
    {
        if (str_formula[i] == '[')
        {
            if (n_open != std::string::npos)
                return false;
            n_open = i;
        }
        else if (str_formula[i] == ']')
        {
            if (n_open == std::string::npos || i == n_open + 1)
                return false;
            n_longest = std::max<int32_t>(n_longest, static_cast<int32_t>(i - n_open - 1));
            n_open = std::string::npos;
        }
    }
    return n_open == std::string::npos;
}

// Swaps each bracketed name for a short alias and reuses the alias when a name comes back:
// "[BSA]*[Age]/[BSA]" becomes "M1*M2/M1", with M1 for BSA and M2 for Age. Numbering starts at 1 on
// each call, so map_alias should come in empty.
bool UCustomMeasDataInterface::ReplaceVariableName(const std::string& str_formula, std::string& str_out,
                                                   std::map<std::string, std::string>& map_alias)
{
    int32_t n_longest = 0;
    if (!IsSquareBracketMatched(str_formula, n_longest))
        return false;
    str_out.clear();
    int32_t n_new = 0;
    size_t i = 0;
    while (i < str_formula.size())
    {
        if (str_formula[i] != '[')
        {
            str_out.push_back(str_formula[i++]);
            continue;
        }
        // The bracket check above ensures that a closing bracket is found.
        const size_t n_close = str_formula.find(']', i);
        const std::string str_name = str_formula.substr(i + 1, n_close - i - 1);
        std::string str_alias;
        for (const auto& [str_each_alias, str_each] : map_alias)
            if (str_each == str_name)
                str_alias = str_each_alias;
        if (str_alias.empty())
        {
            char sz_count[16];
            str_alias = std::string("M") + Itoa(++n_new, sz_count);
            map_alias[str_alias] = str_name;
        }
        str_out += str_alias;
        i = n_close + 1;
    }
    return true;
}

// Resolves the aliases of the last formula to item ids. Patient information wins over a result of
// the same name, and a name that resolves to nothing is left out. A refusal leaves the id list
// empty.
bool UCustomMeasDataInterface::CreateRefIdList(int32_t n_app_region)
{
    m_mapAliasId.clear();
    const std::map<std::string, int32_t> map_names = GetCurrentComName(n_app_region);
    for (const auto& [str_alias, str_name] : m_mapAliasName)
    {
        if (const PatInfoItemDef* p_row = PatInfoByName(str_name))
        {
            m_mapAliasId[str_alias] = p_row->nId;
            continue;
        }
        auto it = map_names.find(str_name);
        if (it == map_names.end())
            continue;
        // A calculation item may not refer to itself.
        if (!m_bEditCalcOp && m_nEditId != 0 && it->second == m_nEditId)
        {
            m_mapAliasId.clear();
            return false;
        }
        m_mapAliasId[str_alias] = it->second;
    }
    return true;
}

// Checks a formula typed with bracketed names and stores what the calculation is later built from:
// m_strFormula, m_mapAliasName and m_mapAliasId. They are overwritten step by step, so they belong
// together only after a true result.
bool UCustomMeasDataInterface::CheckFormulaStr(std::string str_formula, int32_t n_app_region)
{
    if (str_formula.empty())
        UException::Assert("!strFormula.empty()", "", __FILE__, __LINE__);
    m_mapAliasName.clear();
    if (!ReplaceVariableName(str_formula, m_strFormula, m_mapAliasName))
        return false;
    // Measured on the alias form, so a long name costs little: "[High BP(VAS Left)]" is 19
    // characters as typed but 2 as M1.
    if (m_strFormula.size() > kMaxFormula)
        return false;
    UExpressionParser parser;
    if (!parser.CheckSyntax(m_strFormula.c_str()))
        return false;
    std::vector<std::string> vec_vars;
    parser.GetVarTable(m_strFormula.c_str(), vec_vars);
    // Refuses a formula without variables, and one with a bare name beside the brackets: "[Age]*x"
    // has two variables but one alias.
    if (vec_vars.empty() || vec_vars.size() != m_mapAliasName.size())
        return false;
    const std::map<std::string, int32_t> map_names = GetCurrentComName(n_app_region);
    for (const std::string& str_var : vec_vars)
    {
        auto it = m_mapAliasName.find(str_var);
        if (it == m_mapAliasName.end())
            return false;
        if (PatInfoByName(it->second) == nullptr && map_names.count(it->second) == 0)
            return false;
    }
    return CreateRefIdList(n_app_region);
}

// Compares the qualifiers of the referenced items with those of the first one found. On a mismatch
// n_param holds the parameter key that differs, and the two ids name the pair. After a true result
// n_other_id can still hold the last item compared.
bool UCustomMeasDataInterface::CheckRefItemAttr(int32_t& n_first_id, int32_t& n_other_id, int32_t& n_param)
{
    bool b_first = true;
    RefQualifiers reference{};
    for (const auto& [str_alias, n_id] : m_mapAliasId)
    {
        const UBaseMeasItemDefEx* p_item = UPresetDefGraphTools::FindItem(n_id);
        if (p_item == nullptr)
            continue;
        const RefQualifiers mine = QualifiersOf(p_item);
        if (b_first)
        {
            n_first_id = n_id;
            reference = mine;
            b_first = false;
            continue;
        }
        n_other_id = n_id;
        for (int32_t k = 0; k < 4; ++k)
            if (mine.abFlags[k] != reference.abFlags[k])
            {
                n_param = kComparedParams[k];
                return false;
            }
        if (mine.nPosition != reference.nPosition)
        {
            n_param = kParamPosition;
            return false;
        }
    }
    return true;
}

// True when the edit cannot be made in place: nothing is being edited, or the formula text or the
// region differs. The text from RetrieveFormula is compared exactly, so an added blank counts as a
// change. A new unit or caption alone gives false, as ModifyCustomCalc handles those.
bool UCustomMeasDataInterface::NeedCreateNewCalc(const UMeasCustomCalc* p_calc)
{
    if (m_nEditId < 1 || p_calc == nullptr)
        return true;
    auto* pCalcItem = dynamic_cast<UCalcItemDefEx*>(UPresetDefGraphTools::FindItem(m_nEditId));
    ZUF_ASSERT(pCalcItem);
    if (pCalcItem == nullptr)
        return true;
    return RetrieveFormula(pCalcItem) != p_calc->strFormula || pCalcItem->getParameter(kParamRegion) != p_calc->nAppRegion;
}

// Ids without an item are skipped, so the result is also true when none resolves.
bool UCustomMeasDataInterface::RefItemsHasParam(int32_t n_param)
{
    for (const auto& [str_alias, n_id] : m_mapAliasId)
        if (const UBaseMeasItemDefEx* p_item = UPresetDefGraphTools::FindItem(n_id))
            if (p_item->getParameter(n_param) < 1)
                return false;
    return true;
}

// Unlike RefItemsHasParam this is false when no item was found, and n_position is then left as
// passed in. On a mismatch it holds the first item's position.
bool UCustomMeasDataInterface::RefItemsHasPosition(int32_t& n_position)
{
    bool b_first = true;
    for (const auto& [str_alias, n_id] : m_mapAliasId)
    {
        const UBaseMeasItemDefEx* p_item = UPresetDefGraphTools::FindItem(n_id);
        if (p_item == nullptr)
            continue;
        if (b_first)
        {
            n_position = p_item->getParameter(kParamPosition);
            b_first = false;
        }
        else if (p_item->getParameter(kParamPosition) != n_position)
            return false;
    }
    return !b_first;
}

// Does two jobs: it returns a new formula definition, which the caller owns, and appends the
// references to p_item as variables. The text and the ids come from the last CheckFormulaStr, not
// from p_calc.
UFormulaDefCustomEx* UCustomMeasDataInterface::CreateFormula(const UMeasCustomCalc* p_calc, UCalcItemDefCustomEx* p_item,
                                                             const UnitMap& map_units)
{
    auto* p_formula = new UFormulaDefCustomEx();
    p_formula->SetUnit(p_calc->eUnit);
    p_formula->SetHighLimit(MaxOf(p_calc->eUnit));
    p_formula->SetLowLimit(MinOf(p_calc->eUnit));
    p_formula->SetFormulaStr(m_strFormula.substr(0, kMaxFormula).c_str());
    for (const auto& [str_alias, n_id] : m_mapAliasId)
    {
        UBaseMeasItemDefEx* p_ref_item = UPresetDefGraphTools::FindItem(n_id);
        UnitType e_unit = 13000;
        // The caller's unit wins, then the patient-information table, then the item's own unit,
        // and 13000 is the fallback. BSA, id 1047, gets 2000 unless map_units names another.
        if (auto it = map_units.find(n_id); it != map_units.end())
            e_unit = it->second;
        else if (const PatInfoItemDef* p_row = PatInfoById(n_id))
            e_unit = p_row->eUnit;
        else if (p_ref_item != nullptr)
            e_unit = p_ref_item->GetUnit();
        UMeasDefStructApp::FormulaRefItem ref;
        ref.nItemId = n_id;
        ref.eUnit = e_unit;
        ref.lowLimit = MinOf(e_unit);
        ref.highLimit = MaxOf(e_unit);
        ref.strVarName = str_alias.substr(0, kMaxAlias);
        // An item that is already a child is not appended a second time.
        if (p_ref_item != nullptr && !p_item->HasChild(n_id))
            p_item->AppendVariable(ref, p_ref_item);
    }
    return p_formula;
}

bool UCustomMeasDataInterface::AddCustomCalc(const UMeasCustomCalc* p_calc, const UnitMap& map_units)
{
    if (p_calc == nullptr)
        return true;
    const int32_t n_id = NewId(UMeasIdGenerator::ID_NS_CUSTOM_CALC_ITEM);
    if (n_id < 0)
        return true;
    auto* p_item = new UCalcItemDefCustomEx(n_id, p_calc->strName.c_str());
    p_item->setParameter(kParamRegion, p_calc->nAppRegion);
    const std::unique_ptr<UFormulaDefCustomEx> p_formula(CreateFormula(p_calc, p_item, map_units));
    p_item->SetFormulaDef(p_formula.get());
    AddCustomData(p_item, p_calc->mapCustomData);
    // The new item takes on a flag only if each referenced item found has it; one item without
    // left/right is enough to leave that parameter unset.
    for (int32_t n_param : {kParamMultiFetus, kParamLeftRight, kParamFarMidNear, kParamUpMidLow})
        if (RefItemsHasParam(n_param))
            p_item->setParameter(n_param, 1);
    int32_t n_position = -1;
    // A shared position is copied as a value, not as a flag, and a negative one is left out.
    if (RefItemsHasPosition(n_position) && n_position >= 0)
        p_item->setParameter(kParamPosition, n_position);
    p_item->SetCalcMethod(0);
    Defs()->AddCustomCalcItem(p_item);
    m_nNewId = n_id;
    return true;
}

// Edits the item in place and keeps its id. The formula is rebuilt only when the result unit or
// the unit of a variable changes; a changed formula text is the case NeedCreateNewCalc reports.
void UCustomMeasDataInterface::ModifyCustomCalc(const UMeasCustomCalc* p_calc, const UnitMap& map_units)
{
    if (p_calc == nullptr || m_nEditId < 1)
        return;
    auto* pCalcItem = dynamic_cast<UCalcItemDefCustomEx*>(UPresetDefGraphTools::FindItem(m_nEditId));
    ZUF_ASSERT(pCalcItem);
    if (pCalcItem == nullptr)
        return;
    bool b_variable_changed = false;
    for (int32_t i = 0; i < pCalcItem->GetVariableCount(); ++i)
    {
        const UMeasDefStructApp::FormulaRefItem ref = pCalcItem->GetRefItemByIndex(i);
        auto it = map_units.find(ref.nItemId);
        if (it != map_units.end() && it->second != ref.eUnit)
            b_variable_changed = true;
    }
    if (pCalcItem->GetUnit() != p_calc->eUnit || b_variable_changed)
    {
        // The children go first, because CreateFormula skips references that are still children
        // and would leave the cleared variable list without them.
        pCalcItem->RemoveAllChilds(false);
        pCalcItem->ClearVariable();
        const std::unique_ptr<UFormulaDefCustomEx> p_formula(CreateFormula(p_calc, pCalcItem, map_units));
        pCalcItem->SetFormulaDef(p_formula.get());
        pCalcItem->SetChanged(true);
        pCalcItem->SetUserUnit(p_calc->eUnit);
    }
    // The caption is stored with an asterisk, so the name "Flow" becomes "Flow*". Comparing the
    // starred form avoids writing the same caption again.
    const std::string str_caption = p_calc->strName + "*";
    if (str_caption != pCalcItem->GetCaption())
    {
        // When the edit began from a calculation operation, its caption is kept the same as the
        // item's.
        if (m_bEditCalcOp)
            if (UBaseMeasOpDef* p_op = Defs()->GetOpItemById(m_nEditOpId))
                p_op->SetCaption(str_caption.c_str());
        pCalcItem->SetCaption(str_caption.c_str());
    }
    AddCustomData(pCalcItem, p_calc->mapCustomData);
    if (m_bEditCalcOp && !p_calc->mapCustomData.empty())
        ModifyCalcOpDicominfo(p_calc, m_nEditOpId);
    m_nNewId = pCalcItem->GetNodeId();
}

// Passes the custom data on to measured items below a calculation operation, entering nested
// calculation operations by id. An id that is not a composite operation is ignored.
void UCustomMeasDataInterface::ModifyCalcOpDicominfo(const UMeasCustomCalc* p_calc, int32_t n_calc_op_id)
{
    auto* p_op = dynamic_cast<UMeasCompositeOpDef*>(Defs()->GetOpItemById(n_calc_op_id));
    if (p_op == nullptr || p_calc == nullptr)
        return;
    for (UBaseMeasOpDef* p_sub : UPresetDefGraphTools::SubOps(p_op, kAllButPlaceHolders, false))
    {
        if (p_sub->IsMeasOp())
        {
            for (const auto& [p_item, result] : ResultsOf(p_sub))
            {
                std::map<int32_t, int32_t> map_data;
                p_item->GetCustomData(map_data);
                if (map_data.empty())
                    return;
                AddCustomData(p_item, p_calc->mapCustomData);
            }
        }
        else if (p_sub->IsCalcOp())
            ModifyCalcOpDicominfo(p_calc, p_sub->GetNodeId());
    }
}

// Reverse of ReplaceVariableName: with M1 for BSA and M2 for Age, "M1*M2" is written back as
// "[BSA]*[Age]". The names are gathered first, then the token table is walked and the variables
// are exchanged. If the syntax check fails, the stored alias text is returned unchanged.
std::string UCustomMeasDataInterface::RetrieveFormula(UCalcItemDefEx* p_item)
{
    if (p_item == nullptr)
        return {};
    const UFormulaDefEx* p_def = p_item->GetFormulaDef();
    const std::string str_text = p_def != nullptr ? p_def->GetFormulaStr() : "";
    UExpressionParser parser;
    std::vector<std::string> vec_vars;
    parser.GetVarTable(str_text.c_str(), vec_vars);
    std::map<std::string, std::string> alias_real_map;
    for (const std::string& str_alias : vec_vars)
    {
        UMeasDefStructApp::FormulaRefItem ref;
        const bool ret = p_item->GetRefItemByName(str_alias.c_str(), ref);
        ZUF_ASSERT(ret);
        if (!ret)
            continue;
        const UBaseMeasItemDefEx* item_def = UPresetDefGraphTools::FindItem(ref.nItemId);
        ZUF_ASSERT(item_def);
        if (item_def == nullptr)
            continue;
        // Patient items take their name from the fixed table, the spelling PatInfoByName expects;
        // other items use their full name.
        const PatInfoItemDef* p_row = (item_def->GetType() & UBaseMeasItemDefEx::ITEM_PAT_INFO) != 0
                                          ? PatInfoById(ref.nItemId)
                                          : nullptr;
        alias_real_map[str_alias] = p_row != nullptr ? p_row->strName : item_def->GetFullName();
    }
    if (!parser.CheckSyntax(str_text.c_str()))
        return str_text;
    // The text between the items (blanks) is kept, so that a formula read
    // back equals the formula as it was checked.
    std::string str_out;
    size_t n_done = 0;
    // The token table ends with an entry whose nStart is negative.
    for (const UExpressItem* p_token = parser.GetItemTable(); p_token->nStart >= 0; ++p_token)
    {
        const size_t n_start = static_cast<size_t>(p_token->nStart);
        // nEnd is the last character of the token, hence the + 1: M1 at 0 to 1 has length 2.
        const size_t n_length = static_cast<size_t>(p_token->nEnd) - n_start + 1;
        str_out.append(str_text, n_done, n_start - n_done);
        const std::string str_token = str_text.substr(n_start, n_length);
        if (p_token->eType == ITEM_VARIABLE)
        {
            auto iter_map = alias_real_map.find(str_token);
            ZUF_ASSERT(iter_map != alias_real_map.end());
            // A variable without a known name keeps its alias inside the brackets.
            str_out += "[" + (iter_map != alias_real_map.end() ? iter_map->second : str_token) + "]";
        }
        else
            str_out += str_token;
        n_done = n_start + n_length;
    }
    str_out.append(str_text, n_done, std::string::npos);
    return str_out;
}

bool UCustomMeasDataInterface::IsShieldUnit(UnitType e_unit)
{
    // A plain lookup in the fixed list: 13001 is in it, 13000 is not.
    return std::find(std::begin(kShieldUnits), std::end(kShieldUnits), e_unit) != std::end(kShieldUnits);
}

void UCustomMeasDataInterface::GetPatientInfoItemList(std::vector<PatInfoItemDef>& vec_items)
{
    // Appends, so entries the caller already has stay in front.
    vec_items.insert(vec_items.end(), std::begin(s_PatInfoItemList), std::end(s_PatInfoItemList));
}
