/*
 * Copies a source op into a custom op of a package, together with the items its results refer to.
 * A measure op is copied directly; a calculation op has its measure sub ops copied first and its
 * own calculation items after them. The item map of the shared creation record ties the steps
 * together: each copied item is entered there, and formulas are then rewritten from source ids to
 * the ids found in it. An item therefore has to be copied before the formula that reads it is
 * built. New items enter the graph as soon as they are made, while ops enter it through PlaceOp.
 */
#include "UCustomMeasItemGenerator.h"

#include "CStringFunctions.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UCustomCreateItemData.h"
#include "UException.h"
#include "UMeasBasicUtils.h"
#include "UMeasCodes.h"
#include "UMeasDAG.h"
#include "UMeasDefFacade.h"
#include "UMeasDefIterators.h"
#include "UMeasDefManagerEx.h"
#include "UMeasIdGenerator.h"
#include "UMeasPackDefEx.h"
#include "UMeasQualifier.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{
// Parameters of op and item definitions.
constexpr int32_t kParamRegion = 1;
constexpr int32_t kParamHasLeftRight = 2;
constexpr int32_t kParamHasFarMidNear = 3;
constexpr int32_t kParamHasMultiFetus = 4;
constexpr int32_t kParamDefaultRuler = 10;
constexpr int32_t kParamIsTraceSubOp = 13;
constexpr int32_t kParamHasNearFarWall = 14;
constexpr int32_t kParamHasAngle = 15;
// The qualifier flags a copy carries over from its source.
constexpr int32_t kCopiedFlags[] = {kParamHasMultiFetus, kParamHasLeftRight, kParamHasFarMidNear,
                                    kParamHasNearFarWall, kParamHasAngle};
// The general region: items of every package.
constexpr int32_t kGeneralRegion = 1;

constexpr int32_t kSpectrumMarkRuler = 65;
constexpr int32_t kSpectrumMarkCopyRuler = 48;
constexpr int32_t kMeaningDepth = 31;
constexpr int32_t kMeaningAuto = 70;
constexpr int32_t kMeaningNone = 255;
constexpr int32_t kDefaultRulerAuto = 18;
constexpr int32_t kDefaultRulerManual = 43;

// A null text contains nothing, so a definition without a unique name fails the name tests below.
// The match is case sensitive and may lie anywhere: "Area" is also found in "Vas.Area".
bool GenContains(const char* sz_text, const char* sz_part)
{
    return sz_text != nullptr && std::string(sz_text).find(sz_part) != std::string::npos;
}

UMeasDefManagerEx* GenDefs() { return UMeasDefManagerEx::GetInstance(); }

// The answer is -1 when the manager has no id generator.
int32_t GenNewId(UMeasIdGenerator::IdNameSpace e_space)
{
    UMeasIdGenerator* p_ids = GenDefs()->GetIdGenerator();
    return p_ids != nullptr ? p_ids->Generate(e_space) : -1;
}

// The op of an id as a creation sees it: 101 is the automatic-calculation
// op that the manager keeps outside the graph.
UBaseMeasOpDef* GenSourceOp(int32_t n_op_id)
{
    if (n_op_id == UMeasDefManagerEx::s_nAutoCalcOpId)
        return GenDefs()->CheckAutoCalcOp();
    return GenDefs()->GetOpItemById(n_op_id);
}

// Counts with the iterator's default second argument, whereas the ruler step in CreateMeasOp
// passes true.
int32_t GenResultCount(UBaseMeasOpDef* p_op)
{
    int32_t n_count = 0;
    UMeasOpDef::OpResult it(p_op);
    while (it.Next())
        ++n_count;
    return n_count;
}

// Presence decides, not the value: the copy gets 1 whatever the source holds. A flag the source
// lacks is left untouched on the copy.
void GenCopyFlags(const UMeasDAGNode* p_src, UMeasDAGNode* p_new)
{
    for (int32_t n_param : kCopiedFlags)
    {
        if (p_src->HasParameter(n_param))
            p_new->setParameter(n_param, 1);
    }
}

// Which parameter a qualifier category sets on a copy.
struct GenQualifierFlag
{
    UQualifierCategory eCategory;
    int32_t nParam;
};
constexpr GenQualifierFlag kQualifierFlags[] = {{QUAL_DIST, kParamHasFarMidNear},
                                                {QUAL_LOC, kParamHasLeftRight},
                                                {QUAL_FETUS, kParamHasMultiFetus},
                                                {QUAL_WALL, kParamHasNearFarWall},
                                                {QUAL_ANGLE, kParamHasAngle}};

// Adds to the flags the node already has and clears none. A value of -1 marks a category as unset.
// QUAL_LOC with value 0 still sets kParamHasLeftRight to 1, because the flag tells that the
// category applies and not which value it has. Categories outside the table have no effect.
void GenSetQualifierFlags(UMeasDAGNode* p_node, const UMeasQualifier* p_qualifier)
{
    if (p_node == nullptr || p_qualifier == nullptr)
        return;
    for (const auto& [e_category, n_value] : p_qualifier->GetCategoryMap())
    {
        if (n_value == -1)
            continue;
        for (const GenQualifierFlag& flag : kQualifierFlags)
        {
            if (flag.eCategory == e_category)
                p_node->setParameter(flag.nParam, 1);
        }
    }
}
} // namespace

UBaseMeasOpDef* UCustomMeasItemGenerator::Create(const char* sz_name, int32_t n_pack_id, int32_t n_src_op_id,
                                                 UMeasQualifier* p_qualifier)
{
    UBaseMeasOpDef* p_src = GenSourceOp(n_src_op_id);
    if (p_src == nullptr)
        return nullptr;
    // Kind and class must agree. An op that reports itself as a measure op but is of another class
    // ends in null and is not tried as a calculation op.
    if (p_src->IsMeasOp())
    {
        if (auto* p_meas = dynamic_cast<UMeasOpDef*>(p_src))
            return CreateMeasOp(sz_name, n_pack_id, p_meas, p_qualifier, false, 0);
        return nullptr;
    }
    if (p_src->IsCalcOp())
    {
        if (auto* p_calc = dynamic_cast<UCalcOpDef*>(p_src))
            return CreateCalcOp(sz_name, n_pack_id, p_calc, p_qualifier);
    }
    return nullptr;
}

// With b_in_calc_op set, the copy is a sub op: it is not registered by itself, the calculation op
// n_calc_op_id decides its view, and CreateCalcOp adds the returned op as a child. Without it, the
// copy stands alone and PlaceOp registers it.
UMeasOpDefCustom* UCustomMeasItemGenerator::CreateMeasOp(const char* sz_name, int32_t n_pack_id, UMeasOpDef* p_src,
                                                        UMeasQualifier* p_qualifier, bool b_in_calc_op,
                                                        int32_t n_calc_op_id)
{
    if (p_src == nullptr)
        return nullptr;
    const int32_t n_id = GenNewId(UMeasIdGenerator::ID_NS_CUSTOM_MEAS_OP);
    // Entered before the results are copied, so the record already knows the new op while its
    // items are made.
    m_rData.m_pOpIdMap->SetPair(p_src->GetNodeId(), n_id);
    const std::string str_full = p_src->GetFullName();
    // kMeaningNone asks for the name of the op rather than of one result. For the name "A" and a
    // source called "Dist", a source with one result gives "A" and one with three results gives "A
    // Dist".
    const std::string str_name = GetNewName(p_src, kMeaningNone, sz_name, str_full.c_str());
    auto* p_custom = new UMeasOpDefCustom(n_id, str_name.c_str(), n_pack_id, -1);
    GenCopyFlags(p_src, p_custom);

    const int32_t n_ruler = p_src->GetRulerType();
    // Every ruler type is taken over as it is except 65, which becomes 48 on the copy.
    p_custom->SetRulerType(n_ruler == kSpectrumMarkRuler ? kSpectrumMarkCopyRuler : n_ruler);
    if (n_ruler == kSpectrumMarkRuler)
    {
        // One result of type 70 is enough for the automatic default: the copy then gets default
        // ruler 18 and no choice of method. Without such a result it gets 43 and the choice stays
        // open.
        bool b_auto = false;
        UMeasOpDef::OpResult it(p_src, true);
        while (it.Next())
            b_auto = b_auto || it.CurrentType() == kMeaningAuto;
        p_custom->setParameter(kParamDefaultRuler, b_auto ? kDefaultRulerAuto : kDefaultRulerManual);
        p_custom->SetCanSelectMeasMethod(!b_auto);
    }
    else
    {
        // Copied when present, so that a source without a default ruler does not give the copy an
        // explicit one.
        if (p_src->HasParameter(kParamDefaultRuler))
            p_custom->setParameter(kParamDefaultRuler, p_src->getParameter(kParamDefaultRuler));
        if (p_src->GetCanSelectMeasMethod())
            p_custom->SetCanSelectMeasMethod(true);
    }
    // Comes on top of the flags taken from the source, so the copy ends up with both sets.
    SetOpAppendedQualifier(p_custom, p_qualifier);
    // The qualifier marks the op alone. The items get null here, so none of their flags come from
    // it.
    AddMeasItem(p_custom, p_src, sz_name, n_pack_id, nullptr);

    // The studies are searched for the id of this op to find the view. For a sub op that is the
    // calculation op; if its id finds nothing, the sub op itself is used.
    UBaseMeasOpDef* p_view_source = p_src;
    if (b_in_calc_op && n_calc_op_id > 0)
    {
        if (UBaseMeasOpDef* p_calc = GenSourceOp(n_calc_op_id))
            p_view_source = p_calc;
    }
    PlaceOp(p_custom, n_pack_id, p_view_source, !b_in_calc_op);
    return p_custom;
}

// Without a standard or custom package the op is neither given a parent nor registered. A package
// that merely lacks a study for the view still lets the op be registered, with its parent id
// unchanged.
void UCustomMeasItemGenerator::PlaceOp(UBaseMeasOpDef* p_op, int32_t n_pack_id, UBaseMeasOpDef* p_view_source,
                                       bool b_register)
{
    UMeasPackDefEx* p_pack = GenDefs()->GetPackDef(n_pack_id);
    if (p_pack == nullptr ||
        (p_pack->GetNodeType() != MEAS_NODE_PACK_STD && p_pack->GetNodeType() != MEAS_NODE_PACK_CUSTOM))
        return;
    // Set before the registration, so that the op is handed to the manager with its study already
    // known.
    if (UMeasStudyDefEx* p_study = p_pack->GetStudy4Image(FindViewTypeBy(p_view_source)))
        p_op->SetParentId(p_study->GetNodeId());
    if (b_register)
        GenDefs()->AddOpItem(p_op);
}

// Each copied result keeps the output type and both display flags of its source, so the custom op
// shows and reports the same results as the source op.
void UCustomMeasItemGenerator::AddMeasItem(UMeasOpDefCustom* p_new, UMeasOpDef* p_src, const char* sz_name,
                                           int32_t n_pack_id, UMeasQualifier* p_qualifier)
{
    p_new->ClearResult();
    // The copy of an area op on a vessel leaves out the trace items.
    const bool b_vessel_area = GenContains(p_new->GetUniqueName(), "Vas.Area");
    // This is the op the whole creation started from, not necessarily p_src. While the sub ops of
    // a calculation op are copied it is the calculation op, so CheckRefItem is not run for them.
    UBaseMeasOpDef* p_record_src = GenSourceOp(m_rData.m_nSrcOpId);
    const bool b_from_meas_op = p_record_src != nullptr && !p_record_src->IsCalcOp();
    // The results are read first: the copies change the graph.
    struct SourceResult
    {
        UBaseMeasItemDefEx* pItem;
        int32_t nType;
        bool bDisplay;
        bool bRptDisplay;
    };
    std::vector<SourceResult> vec_results;
    UMeasOpDef::OpResult it(p_src);
    while (it.Next())
    {
        if (it.CurrTarget() != nullptr)
            vec_results.push_back({it.CurrTarget(), it.CurrentType(), it.CurrentIsDispaly(), it.CurrentRptIsDispaly()});
    }
    for (const SourceResult& result : vec_results)
    {
        UBaseMeasItemDefEx* p_item = result.pItem;
        if (b_vessel_area && GenContains(p_item->GetUniqueName(), "D.Trace"))
            continue;
        // Stays null for an item that is neither a measure nor a calculation item; such a result
        // gets no edge.
        UBaseMeasItemDefEx* p_custom_item = nullptr;
        if (p_item->IsMeasItem())
        {
            const std::string str_name = GetNewName(p_src, result.nType, sz_name, p_item->GetCaption());
            p_custom_item = CreateMeasItem(str_name.c_str(), n_pack_id, p_item, p_qualifier);
            ZUF_ASSERT(p_custom_item);
        }
        else if (auto* p_calc = dynamic_cast<UCalcItemDefEx*>(p_item); p_calc != nullptr && p_item->IsCalcItem())
        {
            // Has to run before the calculation item is copied. It puts the items that the formula
            // reads into the item map, and CreateFormula leaves out general items it does not find
            // there.
            if (b_from_meas_op)
                CheckRefItem(p_new, p_src, p_calc, sz_name, n_pack_id);
            // A calculation item always gets the composed name, while GetNewName may give a
            // measure item the bare one.
            std::string str_name = sz_name != nullptr ? sz_name : "";
            CompositName(str_name, p_item->GetCaption());
            p_custom_item = CreateCalcItem(str_name.c_str(), n_pack_id, p_calc, nullptr);
            ZUF_ASSERT(p_custom_item);
        }
        if (p_custom_item == nullptr)
            continue;
        UMeasDefStructApp::MeasResult edge;
        edge.nItemId = p_custom_item->GetNodeId();
        edge.nOutputType = result.nType;
        edge.bDisplay = result.bDisplay;
        edge.bRptDisplay = result.bRptDisplay;
        p_new->InsertResult(p_custom_item, edge, -1);
    }
}

// Copies the general items that a calculation item reads but that the source op does not list
// among its results. If the formula reads items 5 and 9 and the op itself yields 5, then 9 is
// copied here and 5 is left to AddMeasItem. The search goes one level deep: the variables of a
// calculation item copied here are not followed further.
void UCustomMeasItemGenerator::CheckRefItem(UMeasOpDefCustom* p_new, UMeasOpDef* p_src, UCalcItemDefEx* p_item,
                                            const char* sz_name, int32_t n_pack_id)
{
    // The op's own results are kept out, since AddMeasItem copies them with their real output type
    // and display flags.
    std::vector<int32_t> vec_own;
    UMeasOpDef::OpResult it(p_src);
    while (it.Next())
    {
        if (it.CurrTarget() != nullptr)
            vec_own.push_back(it.CurrTarget()->GetNodeId());
    }
    const bool b_vessel_area = GenContains(p_src->GetUniqueName(), "Vas.Area");
    const int32_t n_count = p_item->GetVariableCount();
    for (int32_t i = 0; i < n_count; ++i)
    {
        const int32_t n_ref = p_item->GetVariableByIndex(i).GetId();
        int32_t n_copied = -1;
        if (m_rData.m_pItemIdMap->GetPair(n_ref, n_copied) ||
            std::find(vec_own.begin(), vec_own.end(), n_ref) != vec_own.end())
            continue;
        UBaseMeasItemDefEx* p_ref = GenDefs()->GetItemById(n_ref);
        ZUF_ASSERT(p_ref);
        if (p_ref == nullptr)
            continue;
        if (b_vessel_area && GenContains(p_ref->GetUniqueName(), "D.Trace"))
            continue;
        // An item of another region needs no copy: CreateFormula lets the new formula go on
        // reading the original.
        if (p_ref->getParameter(kParamRegion) != kGeneralRegion)
            continue;
        // Serves both as the meaning for the name and as the output type of the hidden result. The
        // first match wins, so a unique name with both "Area" and "TAMAX" gives 10. Calculation
        // items and names without a match keep 255.
        int32_t n_meaning = kMeaningNone;
        UBaseMeasItemDefEx* p_custom_item = nullptr;
        if (p_ref->IsMeasItem())
        {
            const char* sz_unique = p_ref->GetUniqueName();
            if (GenContains(sz_unique, "Area"))
                n_meaning = 10;
            else if (GenContains(sz_unique, "TAMAX"))
                n_meaning = 44;
            else if (GenContains(sz_unique, "TAMEAN"))
                n_meaning = 54;
            // For a source op with one result this is the bare name for each measure item copied
            // here; the numbering in CreateMeasItem then tells them apart.
            const std::string str_name = GetNewName(p_src, n_meaning, sz_name, p_ref->GetCaption());
            p_custom_item = CreateMeasItem(str_name.c_str(), n_pack_id, p_ref, nullptr);
        }
        else if (auto* p_calc = dynamic_cast<UCalcItemDefEx*>(p_ref); p_calc != nullptr && p_ref->IsCalcItem())
        {
            std::string str_name = sz_name != nullptr ? sz_name : "";
            CompositName(str_name, p_ref->GetCaption());
            p_custom_item = CreateCalcItem(str_name.c_str(), n_pack_id, p_calc, nullptr);
        }
        ZUF_ASSERT(p_custom_item);
        if (p_custom_item == nullptr)
            continue;
        // A hidden result: the copied calculation items read it.
        UMeasDefStructApp::MeasResult edge;
        edge.nItemId = p_custom_item->GetNodeId();
        edge.nOutputType = n_meaning;
        edge.bDisplay = false;
        edge.bRptDisplay = false;
        p_new->InsertResult(p_custom_item, edge, -1);
    }
}

// Runs after the region, the flags and the qualifier are set, so an entry here replaces them:
// parameter 14 with value 0 overrides a 1 copied from the source. An entry the item already holds
// with the same value is skipped and so is not recorded as a custom value. Ids of 0 and below are
// ignored.
void UCustomMeasItemGenerator::ApplyParamHolder(UBaseMeasItemDefEx* p_item) const
{
    for (const auto& [n_param, n_value] : m_rData.m_ParamHolder.GetAll())
    {
        if (n_param <= 0 || (p_item->HasParameter(n_param) && p_item->getParameter(n_param) == n_value))
            continue;
        p_item->setParameter(n_param, n_value);
        p_item->AddCustomValue(n_param, n_value);
    }
}

// Makes a new item on every call, unlike CreateCalcItem. If the same source item is copied twice,
// the map points to the later copy, and formulas built from then on read that one.
UBaseMeasItemDefEx* UCustomMeasItemGenerator::CreateMeasItem(const char* sz_name, int32_t n_pack_id,
                                                             UBaseMeasItemDefEx* p_src, UMeasQualifier* p_qualifier)
{
    const char* p_name = sz_name;
    ZUF_ASSERT(p_name);
    if (p_name == nullptr)
        return nullptr;
    std::string str_name = p_name;
    GenerateUniquedName(str_name);
    if (p_src == nullptr)
        return nullptr;
    const int32_t n_id = GenNewId(UMeasIdGenerator::ID_NS_CUSTOM_MEAS_ITEM);
    m_rData.m_pItemIdMap->SetPair(p_src->GetNodeId(), n_id);
    auto* p_custom = new UMeasItemDefCustomEx(n_id, str_name.c_str(), p_src->GetUnit(), p_src->GetMeasMethod());
    p_custom->SetUserUnit(p_src->GetUserUnit());
    p_custom->setParameter(kParamRegion, n_pack_id);
    GenCopyFlags(p_src, p_custom);
    SetItemAppendedQualifier(p_custom, p_qualifier);
    p_custom->SetHighLimit(p_src->GetHighLimit());
    p_custom->SetLowLimit(p_src->GetLowLimit());
    ApplyParamHolder(p_custom);
    // The item has to be in the graph before the next one is named, because the search for a free
    // name walks the graph.
    GenDefs()->GetDAG()->AttachNode(p_custom);
    GenDefs()->AddCustomItemByResultWindow(n_id);
    return p_custom;
}

UBaseMeasItemDefEx* UCustomMeasItemGenerator::CreateCalcItem(const char* sz_name, int32_t n_pack_id,
                                                             UCalcItemDefEx* p_src, UMeasQualifier* p_qualifier)
{
    if (p_src == nullptr)
        return nullptr;
    // A calculation item is copied once per creation. A later request for the same source gets the
    // existing copy, whatever name it asks for.
    int32_t n_copied = -1;
    if (m_rData.m_pItemIdMap->GetPair(p_src->GetNodeId(), n_copied))
        return GenDefs()->GetItemById(n_copied);
    std::string str_name = sz_name != nullptr ? sz_name : "";
    GenerateUniquedName(str_name);
    const int32_t n_id = GenNewId(UMeasIdGenerator::ID_NS_CUSTOM_CALC_ITEM);
    auto* p_custom = new UCalcItemDefCustomEx(n_id, str_name.c_str());
    m_rData.m_pItemIdMap->SetPair(p_src->GetNodeId(), n_id);
    p_custom->setParameter(kParamRegion, n_pack_id);
    SetItemAppendedQualifier(p_custom, p_qualifier);
    ApplyParamHolder(p_custom);
    // This call also fills the variables of the new item, so it does more than build the formula
    // object. That object is owned here and is deleted once it has been set.
    UFormulaDefCustomEx* p_formula = CreateFormula(p_custom, p_src);
    p_custom->SetFormulaDef(p_formula);
    delete p_formula;
    p_custom->SetCalcMethod(p_src->GetCalcMethod());
    p_custom->SetUserUnit(p_src->GetUserUnit());
    GenDefs()->GetDAG()->AttachNode(p_custom);
    GenDefs()->AddCustomItemByResultWindow(n_id);
    return p_custom;
}

// The formula text, unit and limits are taken over unchanged; what changes is the item each
// variable points to. With 12 mapped to 205, a variable on item 12 reads 205. An unmapped item 13
// of the general region is dropped, and an unmapped item 14 of another region stays 14. A source
// without a formula gives an empty formula, but its variables are still carried over.
UFormulaDefCustomEx* UCustomMeasItemGenerator::CreateFormula(UCalcItemDefCustomEx* p_new, UCalcItemDefEx* p_src)
{
    auto* p_formula = new UFormulaDefCustomEx();
    if (const UFormulaDefEx* p_src_formula = p_src->GetFormulaDef())
    {
        p_formula->SetUnit(p_src_formula->GetUnit());
        p_formula->SetFormulaStr(p_src_formula->GetFormulaStr());
        p_formula->SetHighLimit(p_src_formula->GetHighLimit());
        p_formula->SetLowLimit(p_src_formula->GetLowLimit());
    }
    // A second formula for the same item must not add its variables twice.
    p_new->ClearVariable();
    std::vector<UMeasDefStructApp::FormulaRefItem> vec_refs;
    p_src->GetVariableList(vec_refs);
    for (UMeasDefStructApp::FormulaRefItem ref : vec_refs)
    {
        // A negative id refers to no item, so there is nothing to map or to look up.
        if (ref.nItemId < 0)
            continue;
        int32_t n_copied = -1;
        if (m_rData.m_pItemIdMap->GetPair(ref.nItemId, n_copied))
        {
            ref.nItemId = n_copied;
        }
        else
        {
            // A general item that was not copied cannot be read by the copy.
            const UBaseMeasItemDefEx* p_ref = GenDefs()->GetItemById(ref.nItemId);
            if (p_ref == nullptr || p_ref->getParameter(kParamRegion) == kGeneralRegion)
                continue;
        }
        // The name is held to the length limit of the variable record before it is stored.
        ref.strVarName = MeasBoundedText(ref.strVarName.c_str(), UMeasDefStructApp::FormulaRefItem::s_nMaxVarName);
        // The new item may not be in the graph yet: the referenced item is
        // handed over rather than looked up through it.
        p_new->AppendVariable(ref, GenDefs()->GetItemById(ref.nItemId));
    }
    return p_formula;
}

// The order matters: the sub ops come first because their copies fill the item map, the
// calculation items follow because their formulas are rewritten through it, and the op is placed
// last.
UCalcOpDefCustom* UCustomMeasItemGenerator::CreateCalcOp(const char* sz_name, int32_t n_pack_id, UCalcOpDef* p_src,
                                                        UMeasQualifier* p_qualifier)
{
    if (p_src == nullptr)
        return nullptr;
    const int32_t n_id = GenNewId(UMeasIdGenerator::ID_NS_CUSTOM_CALC_OP);
    m_rData.m_pOpIdMap->SetPair(p_src->GetNodeId(), n_id);
    std::string str_name = sz_name != nullptr ? sz_name : "";
    CompositName(str_name, p_src->GetFullName().c_str());
    auto* p_custom = new UCalcOpDefCustom(n_id, nullptr, str_name.c_str(), n_pack_id, -1);

    // The sub ops are gathered before any is copied, since copying adds nodes to the graph and
    // would do so under a running iterator.
    std::vector<UMeasOpDef*> vec_sub_ops;
    {
        UMeasCompositeOpDef::SubOpIterator it(p_src);
        while (it.Next())
        {
            if (it.Current() != nullptr && it.Current()->IsMeasOp())
            {
                if (auto* p_meas = dynamic_cast<UMeasOpDef*>(it.Current()))
                    vec_sub_ops.push_back(p_meas);
            }
        }
    }
    for (UMeasOpDef* p_sub : vec_sub_ops)
    {
        // The id of the source calculation op goes along so that the copy is placed in the view of
        // that op.
        if (UMeasOpDefCustom* p_copy = CreateMeasOp(sz_name, n_pack_id, p_sub, p_qualifier, true, p_src->GetNodeId()))
            p_custom->AddChild(p_copy);
    }
    std::vector<UCalcItemDefEx*> vec_items;
    // Sub ops are children too; the cast keeps the calculation items and passes over the rest.
    for (int32_t i = 0; i < p_src->GetChildsNum(); ++i)
    {
        if (auto* p_item = dynamic_cast<UCalcItemDefEx*>(p_src->GetChildData(i)))
            vec_items.push_back(p_item);
    }
    for (UCalcItemDefEx* p_item : vec_items)
    {
        std::string str_item = sz_name != nullptr ? sz_name : "";
        CompositName(str_item, p_item->GetCaption());
        UBaseMeasItemDefEx* p_made = CreateCalcItem(str_item.c_str(), n_pack_id, p_item, nullptr);
        auto* p_calc = dynamic_cast<UCalcItemDefCustomEx*>(p_made);
        if (p_calc == nullptr)
            continue;
        // CreateCalcItem may have returned a copy made earlier, while a sub op was being copied
        // and the map was still incomplete. Building the formula again, now that all sub ops are
        // done, lets its variables reach the items copied since.
        UFormulaDefCustomEx* p_formula = CreateFormula(p_calc, p_item);
        p_calc->SetFormulaDef(p_formula);
        delete p_formula;
        p_custom->AddChild(p_calc);
    }
    p_custom->setParameter(kParamRegion, n_pack_id);
    SetOpAppendedQualifier(p_custom, p_qualifier);
    // Placed once the sub ops and items are attached, so the op is complete when the manager
    // receives it.
    PlaceOp(p_custom, n_pack_id, p_src, true);
    return p_custom;
}

// The bare name is enough when the op has one result, or when it has two of which one is a depth
// and this is not the depth. For the name "Wall" and results of types 5 and 31, the first is
// "Wall" and the second is "Wall" plus its caption. A null name or op gives an empty string, as
// does a null caption where one is needed.
std::string UCustomMeasItemGenerator::GetNewName(UBaseMeasOpDef* p_op, int32_t n_meaning, const char* sz_name,
                                                 const char* sz_caption)
{
    if (sz_name == nullptr || p_op == nullptr)
        return {};
    auto* p_meas = dynamic_cast<UMeasOpDef*>(p_op);
    if (GenResultCount(p_op) == 1 || (p_meas != nullptr && HasDepthResult(p_meas) && n_meaning != kMeaningDepth))
        return sz_name;
    if (sz_caption == nullptr)
        return {};
    std::string str_name = sz_name;
    CompositName(str_name, sz_caption);
    return str_name;
}

// The blank is added even when the caption is null: "A" then becomes "A " with nothing after it.
void UCustomMeasItemGenerator::CompositName(std::string& str_name, const char* sz_caption)
{
    str_name += ' ';
    if (sz_caption != nullptr)
        str_name += UMeasBasicUtils::TrimCustomMark(sz_caption);
}

// Exactly two results are required, so an op with a depth among three results does not count and
// its results all get composed names.
bool UCustomMeasItemGenerator::HasDepthResult(UMeasOpDef* p_op)
{
    if (p_op == nullptr || GenResultCount(p_op) != 2)
        return false;
    UMeasOpDef::OpResult it(p_op);
    while (it.Next())
    {
        if (it.CurrentType() == kMeaningDepth)
            return true;
    }
    return false;
}

// Counts the suffix up until no item in the graph has the name: "Vel" becomes "Vel_1", then
// "Vel_2". A tail that is no number reads as 0, so "a_b" becomes "a_1".
void UCustomMeasItemGenerator::GenerateUniquedName(std::string& str_name)
{
    while (FindMeasItemBy(str_name.c_str()) != nullptr)
    {
        // The search starts one before the last character, so a bar at the very end does not count
        // as a suffix: "Vel_" becomes "Vel__1". The size test keeps the subtraction from wrapping
        // for names of one character or none.
        const size_t n_bar = str_name.size() > 1 ? str_name.rfind('_', str_name.size() - 2) : std::string::npos;
        if (n_bar == std::string::npos)
        {
            str_name += "_1";
            continue;
        }
        const int n_number = std::atoi(str_name.c_str() + n_bar + 1);
        char sz_number[16] = {};
        Itoa(n_number + 1, sz_number);
        str_name = str_name.substr(0, n_bar + 1) + sz_number;
    }
}

// Compares each caption without its custom mark to the text as given, so the text must come
// without the mark. Every call walks the graph again, once for each name that GenerateUniquedName
// tries.
UBaseMeasItemDefEx* UCustomMeasItemGenerator::FindMeasItemBy(const char* sz_text)
{
    if (sz_text == nullptr)
        return nullptr;
    std::vector<UMeasDAGNode*> vec_nodes;
    MeasWalkGraph(vec_nodes);
    for (UMeasDAGNode* p_node : vec_nodes)
    {
        // The node type range lets item definitions through before the cast, so that a failed cast
        // means a wrong node and not merely an op.
        if (p_node == nullptr || p_node->GetNodeType() < MEAS_NODE_MEAS_ITEM_STD ||
            p_node->GetNodeType() > MEAS_NODE_ELAS_CALC_ITEM_STD)
            continue;
        auto* pItem = dynamic_cast<UBaseMeasItemDefEx*>(p_node);
        ZUF_ASSERT(pItem);
        if (pItem != nullptr && UMeasBasicUtils::TrimCustomMark(pItem->GetCaption()) == sz_text)
            return pItem;
    }
    return nullptr;
}

// Finds the id under which a study lists the op, then asks the studies of its package. View B is
// the answer for a null op, an unknown package or an op that no study lists.
int UCustomMeasItemGenerator::FindViewTypeBy(UBaseMeasOpDef* p_op)
{
    if (p_op == nullptr)
        return MEAS_VIEW_B;
    int32_t n_id = p_op->GetNodeId();
    // A trace sub op is looked up through its first parent.
    if (p_op->HasParameter(kParamIsTraceSubOp))
    {
        UPersistDAGData::ParentIterator it(p_op);
        const bool find = it.Next() && it.CurrentData() != nullptr;
        ZUF_ASSERT(find);
        if (find)
            n_id = it.CurrentData()->GetNodeId();
    }
    // A pseudo op stands for the op named by its context id, and the search goes on with that id.
    if (UBaseMeasOpDef* p_named = GenDefs()->GetOpItemById(n_id); p_named != nullptr && p_named->IsPseudoOp())
        n_id = p_named->GetContextId();
    // Tested after the pseudo step, so a pseudo op whose context is the automatic-calculation op
    // also gets view D. That op is kept outside the graph, so its view is fixed here instead of
    // searched for.
    if (n_id == UMeasDefManagerEx::s_nAutoCalcOpId)
        return MEAS_VIEW_D;
    UMeasPackDefEx* p_pack = GenDefs()->GetPackDef(UMeasDefFacade::GetPackageIdFromOp(n_id));
    if (p_pack == nullptr)
        return MEAS_VIEW_B;
    // The order decides for an op listed in several views: B comes before M, and M before D.
    for (int n_view : {MEAS_VIEW_B, MEAS_VIEW_M, MEAS_VIEW_D})
    {
        UMeasStudyDefEx* p_study = p_pack->GetStudy4Image(n_view);
        if (p_study != nullptr && p_study->HasSubOp(n_id))
            return n_view;
    }
    return MEAS_VIEW_B;
}

void UCustomMeasItemGenerator::SetOpAppendedQualifier(UMeasDAGNode* p_op, const UMeasQualifier* p_qualifier)
{
    GenSetQualifierFlags(p_op, p_qualifier);
}

void UCustomMeasItemGenerator::SetItemAppendedQualifier(UMeasDAGNode* p_item, const UMeasQualifier* p_qualifier)
{
    GenSetQualifierFlags(p_item, p_qualifier);
}
