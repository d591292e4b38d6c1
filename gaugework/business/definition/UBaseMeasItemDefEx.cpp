/*
 * Implements measured items and calculation items as nodes of the definition graph. Both work on
 * the loaded row in m_rec; setters of the custom classes write to it and mark the node changed,
 * while the user unit, method and custom values are kept beside it with changed flags of their
 * own. A calculation item also mirrors its formula, unit and limits in m_formula, which
 * OnRowLoaded and StoreFormula keep in step with the row. Its variables are not in the row: they
 * are the child edges of type UCalcRefEdge, and their order gives the variable index.
 */
#include "UBaseMeasItemDefEx.h"

#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UMeasDAGDataAccessor.h"
#include "UMeasDefEdges.h"
#include "UPersistDAG.h"
#include "UUnitUtils.h"

#include <cmath>
#include <cstring>

// The result is a set of flags, so test it with a mask: a custom calculation gives ITEM_CALC |
// ITEM_CUSTOM. Node types not listed give 0.
int32_t UBaseMeasItemDefEx::GetType() const
{
    switch (GetNodeType())
    {
    case MEAS_NODE_MEAS_ITEM_STD:
    case MEAS_NODE_MEAS_ITEM_STD_26: return ITEM_MEAS;
    case MEAS_NODE_MEAS_ITEM_CUSTOM: return ITEM_MEAS | ITEM_CUSTOM;
    case MEAS_NODE_CALC_ITEM_STD:
    case MEAS_NODE_EFW_CALC_ITEM_STD:
    case MEAS_NODE_ELAS_CALC_ITEM_STD: return ITEM_CALC;
    case MEAS_NODE_CALC_ITEM_CUSTOM: return ITEM_CALC | ITEM_CUSTOM;
    case MEAS_NODE_PAT_INFO_ITEM_STD: return ITEM_PAT_INFO;
    default: return 0;
    }
}

void UBaseMeasItemDefEx::SetUserUnit(UnitType e_unit)
{
    // Compared with what the getter reports, so choosing the unit already in force raises no
    // changed flag.
    if (e_unit == GetUserUnit())
        return;
    m_nUserUnit = e_unit;
    m_bUserUnitChanged = true;
}

void UBaseMeasItemDefEx::SetMeasMethod(int32_t n_method)
{
    if (n_method == GetMeasMethod())
        return;
    m_nMethod = n_method;
    m_bMethodSet = true;
    m_bMethodChanged = true;
}

bool UBaseMeasItemDefEx::IsSPInputItem() const
{
    const auto is_sp_op = [](UPersistDAGData* p_parent) {
        const auto* p_op = dynamic_cast<const UBaseMeasOpDef*>(p_parent);
        return p_op != nullptr && p_op->GetRulerType() == s_nSPInputRuler;
    };
    // The iterator takes a non-const node; the cast serves only to walk the parents.
    auto* p_self = const_cast<UBaseMeasItemDefEx*>(this);
    UPersistDAGData::ParentIterator it(p_self);
    while (it.Next())
    {
        if (is_sp_op(it.CurrentData()))
        {
            return true;
        }
    }
    // Child lists load on demand: an operation whose list was never read
    // is not linked yet, so the stored edges are asked as well.
    UPersistDAG* p_dag = GetDAG();
    auto* p_accessor = p_dag != nullptr ? dynamic_cast<UMeasDAGDataAccessor*>(p_dag->GetAcessor()) : nullptr;
    if (p_accessor == nullptr)
    {
        return false;
    }
    std::vector<int32_t> vec_parents;
    p_accessor->GetStoredParents(GetNodeId(), vec_parents);
    for (int32_t n_parent : vec_parents)
    {
        // SearchNode takes the parent's id from the stored edge to its node, and the same ruler
        // test as above decides.
        if (n_parent >= 0 && is_sp_op(p_dag->SearchNode(n_parent)))
        {
            return true;
        }
    }
    return false;
}

std::string UBaseMeasItemDefEx::GetFullName() const
{
    if (IsCalcItem() || m_rec.strPrefix.empty())
        return m_rec.strCaption;
    return m_rec.strPrefix + ' ' + m_rec.strCaption;
}

// Gives 0 for a value too large to be a measurement, 1 for one outside the limits and 2 for one
// inside. With limits of 0 and 100 in the value's unit, 2e15 gives 0, 150 gives 1 and 50 gives 2.
// A NaN fails both comparisons and so gives 1.
int32_t UBaseMeasItemDefEx::GetDataValidFlag(float f_value, UnitType e_unit) const
{
    if (std::fabs(f_value) > 1e15f)
        return 0;
    UUnitConvert low{m_rec.nUnit, e_unit, m_rec.fLowLimit, 0.0f};
    UUnitConvert high{m_rec.nUnit, e_unit, m_rec.fHighLimit, 0.0f};
    // Open limits (+-1e15) stay open in every unit.
    low.fResult = std::fabs(low.fValue) >= 1e15f ? low.fValue : (UUnitUtils::ConvertAuto(low), low.fResult);
    high.fResult = std::fabs(high.fValue) >= 1e15f ? high.fValue : (UUnitUtils::ConvertAuto(high), high.fResult);
    // The comparison is done in double because the 1e-6 margin would be lost in float: near 100,
    // neighbouring floats already lie about 8e-6 apart.
    const double d_value = f_value;
    if (d_value >= static_cast<double>(low.fResult) - 1e-6 && d_value <= static_cast<double>(high.fResult) + 1e-6)
        return 2;
    return 1;
}

int32_t UBaseMeasItemDefEx::GetDataValidFlag(int32_t n_value, UnitType e_unit) const
{
    return GetDataValidFlag(static_cast<float>(n_value), e_unit);
}

void UBaseMeasItemDefEx::AddCustomValue(int32_t n_key, int32_t n_value)
{
    if (n_key <= 0)
        return;
    auto it = m_mapCustom.find(n_key);
    if (it != m_mapCustom.end() && it->second == n_value)
        return;
    // A value of 0 or less is stored too and counts as a change, but GetCustomData leaves it out,
    // so storing 0 hides a key from its readers.
    m_mapCustom[n_key] = n_value;
    m_bCustomDataChanged = true;
}

void UBaseMeasItemDefEx::GetCustomData(std::map<int32_t, int32_t>& map_data) const
{
    map_data.clear();
    for (const auto& [key, value] : m_mapCustom)
    {
        if (value > 0)
            map_data[key] = value;
    }
}

void UBaseMeasItemDefEx::ClearChangeFlags()
{
    // m_bMethodSet is not cleared here: it tells that a method was chosen at all, not that the
    // choice is new.
    m_bMethodChanged = false;
    m_bUserUnitChanged = false;
    m_bCustomDataChanged = false;
}

// ---- custom measured items ---------------------------------------------------

UMeasItemDefCustomEx::UMeasItemDefCustomEx(int32_t n_id, const char* sz_caption, UnitType e_unit, int32_t n_method)
    : UBaseMeasItemDefEx(n_id, MEAS_NODE_MEAS_ITEM_CUSTOM)
{
    SetCaption(sz_caption);
    m_rec.nUnit = e_unit;
    m_rec.nMethod = n_method;
}

void UMeasItemDefCustomEx::SetCaption(const char* sz_caption)
{
    std::string str;
    // When MeasCustomCaption turns the text down, the caption stays as it was.
    if (MeasCustomCaption(sz_caption, str))
        UMeasDAGNode::SetCaption(str.c_str());
}

void UMeasItemDefCustomEx::SetUnit(UnitType e_unit)
{
    // The limits keep their numbers and from now on count in the new unit: a low limit of 10 stays
    // 10. Set the unit before the limits, which are converted to the unit in force when they are
    // set.
    m_rec.nUnit = e_unit;
    MarkDataChanged();
}

void UMeasItemDefCustomEx::SetLowLimit(const UValueWithUnit& limit)
{
    // The result starts as the given value, so a limit already in the item's unit, or an open one
    // of 1e15 or more in size, passes through unconverted.
    UUnitConvert c{limit.eUnit, m_rec.nUnit, limit.fValue, limit.fValue};
    if (limit.eUnit != m_rec.nUnit && std::fabs(limit.fValue) < 1e15f)
        UUnitUtils::ConvertAuto(c);
    m_rec.fLowLimit = c.fResult;
    MarkDataChanged();
}

void UMeasItemDefCustomEx::SetHighLimit(const UValueWithUnit& limit)
{
    UUnitConvert c{limit.eUnit, m_rec.nUnit, limit.fValue, limit.fValue};
    if (limit.eUnit != m_rec.nUnit && std::fabs(limit.fValue) < 1e15f)
        UUnitUtils::ConvertAuto(c);
    m_rec.fHighLimit = c.fResult;
    MarkDataChanged();
}

// ---- formulas and calculation items ----------------------------------------------

void UFormulaDefCustomEx::SetFormulaStr(const char* sz_formula)
{
    m_strFormula = MeasBoundedText(sz_formula, s_nMaxFormula);
}

UPersistDAGEdge* UCalcItemDefEx::CreateEdge(UPersistDAGData* p_child) { return new UCalcRefEdge(this, p_child); }

const UFormulaDefEx* UCalcItemDefEx::GetFormulaDef() const
{
    // The pointer leads into this item, so a later StoreFormula or row load changes what it shows.
    return m_formula.m_strFormula.empty() ? nullptr : &m_formula;
}

void UCalcItemDefEx::OnRowLoaded()
{
    // The base class goes first; the formula copy is then built from the row. The row has a single
    // unit, which therefore applies to the formula and to both limits.
    UBaseMeasItemDefEx::OnRowLoaded();
    m_formula.m_strFormula = MeasBoundedText(m_rec.strFormula.c_str(), UFormulaDefEx::s_nMaxFormula);
    m_formula.m_eUnit = m_rec.nUnit;
    m_formula.m_low = UValueWithUnit(m_rec.fLowLimit, m_rec.nUnit);
    m_formula.m_high = UValueWithUnit(m_rec.fHighLimit, m_rec.nUnit);
}

void UCalcItemDefEx::StoreFormula(const UFormulaDefEx& formula)
{
    m_formula.m_strFormula = MeasBoundedText(formula.GetFormulaStr(), UFormulaDefEx::s_nMaxFormula);
    m_formula.m_eUnit = formula.GetUnit();
    m_formula.m_low = formula.GetLowLimit();
    m_formula.m_high = formula.GetHighLimit();
    m_rec.strFormula = m_formula.m_strFormula;
    m_rec.nUnit = m_formula.m_eUnit;
    // Only the numbers of the limits reach the row, and OnRowLoaded reads them back in the
    // formula's unit, so the caller must give them in that unit.
    m_rec.fLowLimit = m_formula.m_low.fValue;
    m_rec.fHighLimit = m_formula.m_high.fValue;
    MarkDataChanged();
}

int32_t UCalcItemDefEx::GetVariableCount()
{
    int32_t n_count = 0;
    for (int32_t i = 0; i < GetChildsNum(); ++i)
    {
        if (dynamic_cast<UCalcRefEdge*>(GetChildEdge(i)) != nullptr)
            ++n_count;
    }
    return n_count;
}

// The index counts variables, not children: if the second of three children is another kind of
// edge, index 1 gives the third child. A negative or too large index gives a default item.
UMeasDefStructApp::FormulaRefItem UCalcItemDefEx::GetRefItemByIndex(int32_t n_index)
{
    int32_t n_seen = -1;
    for (int32_t i = 0; i < GetChildsNum() && n_index >= 0; ++i)
    {
        auto* p_edge = dynamic_cast<UCalcRefEdge*>(GetChildEdge(i));
        if (p_edge != nullptr && ++n_seen == n_index)
            return p_edge->GetRefItem();
    }
    return UMeasDefStructApp::FormulaRefItem();
}

void UCalcItemDefEx::GetVariableList(std::vector<UMeasDefStructApp::FormulaRefItem>& vec_refs)
{
    vec_refs.clear();
    // Counted once: every count and every edge asks the graph to load.
    const int32_t n_children = GetChildsNum();
    for (int32_t i = 0; i < n_children; ++i)
    {
        if (auto* p_edge = dynamic_cast<UCalcRefEdge*>(GetChildEdge(i)))
            vec_refs.push_back(p_edge->GetRefItem());
    }
}

UCalcItemDefEx::Variable UCalcItemDefEx::GetVariableByIndex(int32_t n_index)
{
    return Variable(GetRefItemByIndex(n_index));
}

// The first variable whose name matches exactly wins; without a match `ref` is left untouched.
// Each step scans the children again from the start, so use GetVariableList to go through all
// variables.
bool UCalcItemDefEx::GetRefItemByName(const char* sz_alias, UMeasDefStructApp::FormulaRefItem& ref)
{
    if (sz_alias == nullptr)
        return false;
    const int32_t n_count = GetVariableCount();
    for (int32_t i = 0; i < n_count; ++i)
    {
        UMeasDefStructApp::FormulaRefItem item = GetRefItemByIndex(i);
        if (item.strVarName == sz_alias)
        {
            ref = item;
            return true;
        }
    }
    return false;
}

UCalcItemDefCustomEx::UCalcItemDefCustomEx(int32_t n_id, const char* sz_caption)
    : UCalcItemDefEx(n_id, MEAS_NODE_CALC_ITEM_CUSTOM)
{
    SetCaption(sz_caption);
}

void UCalcItemDefCustomEx::SetCaption(const char* sz_caption)
{
    std::string str;
    if (MeasCustomCaption(sz_caption, str))
        UMeasDAGNode::SetCaption(str.c_str());
}

void UCalcItemDefCustomEx::SetFormulaDef(const UFormulaDefEx* p_formula)
{
    if (p_formula == nullptr)
    {
        ZUF_ASSERT(p_formula);
        return;
    }
    StoreFormula(*p_formula);
}

bool UCalcItemDefCustomEx::AppendVariable(const UMeasDefStructApp::FormulaRefItem& ref, UBaseMeasItemDefEx* p_item)
{
    // The caller may leave the item out; it is then looked up in the graph by the id in the
    // reference. A given item must carry that same id, or the edge and its reference would name
    // different items.
    if (p_item == nullptr && GetDAG() != nullptr)
        p_item = dynamic_cast<UBaseMeasItemDefEx*>(GetDAG()->SearchNode(ref.nItemId));
    if (p_item == nullptr || p_item->GetNodeId() != ref.nItemId)
    {
        ZUF_ASSERT_MSG(false, "a formula variable must refer to an item of the graph");
        return false;
    }
    auto* p_edge = new UCalcRefEdge(this, p_item);
    // Filled before it is linked, so the graph never holds an edge without its reference.
    p_edge->Set(ref);
    if (!AddChild(p_edge))
    {
        // A refused edge still belongs to this method and is freed here; after a successful
        // AddChild it must not be.
        delete p_edge;
        return false;
    }
    return true;
}

void UCalcItemDefCustomEx::ClearVariable() { DetachAllChildren(); }
