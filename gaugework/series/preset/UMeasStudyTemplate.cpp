/*
 * Describes ready-made studies as plain data and turns a chosen one into custom definitions in the
 * measurement graph. Within a template, results and calculations share one numbering, and ops and
 * formula variables refer to them by these numbers. Creation replaces numbers with generated
 * definition ids, kept in the nDefId fields. It must go from the measured items to the ops with
 * their calculations and last to the study, since each step looks up what the previous one
 * registered.
 */
#include "UMeasStudyTemplate.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UMeasDAG.h"
#include "UMeasDefManagerEx.h"
#include "UMeasIdGenerator.h"
#include "UMeasPackDefEx.h"
#include "UMeasWizardDataTools.h"
#include "UPresetDefGraphTools.h"
#include "UPresetModelUtil.h"
#include "URulerLib.h"
#include "URulerProperty.h"

#include <map>
#include <string>

namespace
{
constexpr int32_t kParamRegion = 1;
constexpr int32_t kParamLeftRight = 2;
constexpr int32_t kParamMultiFetus = 4;
constexpr int32_t kParamMeasSequence = 5;
constexpr int32_t kParamMeasMethod = 10;
constexpr int32_t kParamPosition = 22;
// The position list "Prox\Mid\Dist\None": the custom definitions keep the
// list's value in the position parameter, as the wizard data does.
constexpr int32_t kPositionList = 22;
constexpr int32_t kStudySequence = 3;
constexpr int32_t kCalcOutput = 255;
constexpr size_t kMaxFormula = 87;
constexpr char kAngleName[] = "\x04";

UMeasDefManagerEx* Defs() { return UMeasDefManagerEx::GetInstance(); }

// Answers -1 when there is no definition manager or id generator; callers treat a negative id as
// failure.
int32_t NewId(UMeasIdGenerator::IdNameSpace e_space)
{
    UMeasIdGenerator* p_ids = Defs() != nullptr ? Defs()->GetIdGenerator() : nullptr;
    return p_ids != nullptr ? p_ids->Generate(e_space) : -1;
}

// Items and variables made here get the whole range of their unit as limits.
UValueWithUnit MaxOf(UnitType e_unit) { return UValueWithUnit(UUnitConverter::GetMaxValue(e_unit), e_unit); }
UValueWithUnit MinOf(UnitType e_unit) { return UValueWithUnit(UUnitConverter::GetMinValue(e_unit), e_unit); }

std::string Tr(const char* sz_key) { return UPresetModelUtil::Translate(sz_key); }

// Takes a finished name, unlike Calc and Op, which translate a key, because some result names are
// put together from a translation and a digit. One flag sets both visibility in the study and in
// the report.
UMeasTemplateResult Result(int32_t n_number, const std::string& str_name, int32_t n_output, UnitType e_unit,
                           bool b_shown)
{
    UMeasTemplateResult r;
    r.nNumber = n_number;
    r.strName = str_name;
    r.nOutputType = n_output;
    r.eUnit = e_unit;
    r.bShown = b_shown;
    r.bReportShown = b_shown;
    return r;
}

// The map goes from the name used in the formula to the unit of the variable and the number of the
// result it reads.
UMeasTemplateCalc Calc(int32_t n_number, const char* sz_name, UnitType e_unit, const char* sz_formula,
                       std::map<std::string, UMeasTemplateCalc::Variable> map_vars)
{
    UMeasTemplateCalc c;
    c.nNumber = n_number;
    c.strName = Tr(sz_name);
    c.eUnit = e_unit;
    c.strFormula = sz_formula;
    c.mapVariables = std::move(map_vars);
    return c;
}

UMeasTemplateOp Op(const char* sz_name, int32_t n_ruler, int32_t n_method, std::vector<int32_t> vec_results)
{
    UMeasTemplateOp op;
    op.strName = Tr(sz_name);
    op.nRulerType = n_ruler;
    op.nMeasMethod = n_method;
    op.vecResults = std::move(vec_results);
    return op;
}

UMeasStudyTemplate Template(int32_t n_id, const char* sz_name)
{
    UMeasStudyTemplate t;
    t.m_nId = n_id;
    t.m_strName = Tr(sz_name);
    return t;
}
} // namespace

// The order of the list follows the template ids 0 to 6. Nothing is registered in the graph here;
// the entries are descriptions that can be copied and renamed.
std::vector<UMeasStudyTemplate> UMeasStudyTemplate::BuiltInTemplates()
{
    std::vector<UMeasStudyTemplate> vec;
    vec.reserve(s_nTemplateCount);
    // The depth takes number 1 and is not shown; the distances follow from 2. Three distances thus
    // use up 1 to 4, leaving 5 free for a calculation.
    auto depth_and_dists = [](UMeasStudyTemplate& t, int32_t n_dists) {
        t.m_vecResults.push_back(Result(1, Tr("Depth1"), 31, 3001, false));
        const char* names[] = {"Dist1", "Dist2", "Dist3"};
        for (int32_t i = 0; i < n_dists; ++i)
            t.m_vecResults.push_back(Result(2 + i, Tr(names[i]), 15, 3001, true));
    };

    UMeasStudyTemplate t0 = Template(0, "Volume(Three Dist)");
    depth_and_dists(t0, 3);
    // The variables point at results 2, 3 and 4, skipping the depth. Distances of 40, 30 and 20
    // give 0.5235988 * 24000 / 1000, about 12.57.
    t0.m_vecCalcs.push_back(Calc(5, "Vol(3Dist)", 6000, "0.5235988*M1*M2*M3/1000",
                                 {{"M1", {3002, 2}}, {"M2", {3002, 3}}, {"M3", {3002, 4}}}));
    // All three ops list number 5, so the volume appears with each of them. Dist1 alone also
    // carries the depth. A method of -1 means that none is preset.
    t0.m_vecOps = {Op("Dist1", 1, -1, {1, 2, 5}), Op("Dist2", 1, -1, {3, 5}), Op("Dist3", 1, -1, {4, 5})};
    vec.push_back(t0);

    UMeasStudyTemplate t1 = Template(1, "3Dist");
    depth_and_dists(t1, 3);
    t1.m_vecOps = {Op("Dist1", 1, -1, {1, 2}), Op("Dist2", 1, -1, {3}), Op("Dist3", 1, -1, {4})};
    vec.push_back(t1);

    UMeasStudyTemplate t2 = Template(2, "2Dist");
    depth_and_dists(t2, 2);
    t2.m_vecOps = {Op("Dist1", 1, -1, {1, 2}), Op("Dist2", 1, -1, {3})};
    vec.push_back(t2);

    UMeasStudyTemplate t3 = Template(3, "Ratio(D)");
    t3.m_vecResults = {Result(1, Tr("Dist1"), 15, 3001, true), Result(2, Tr("Dist2"), 15, 3001, true)};
    // Calculation 3 follows the two results. The variables state a unit of their own, 3002, beside
    // the 3001 of the results.
    t3.m_vecCalcs.push_back(Calc(3, "Ratio(D)", 13000, "D1/D2", {{"D1", {3002, 1}}, {"D2", {3002, 2}}}));
    t3.m_vecOps = {Op("Dist1", 1, -1, {1, 3}), Op("Dist2", 1, -1, {2, 3})};
    vec.push_back(t3);

    // The angle results are named by the ruler library's one-character name
    // of the angle output.
    const std::string str_angle = Tr(kAngleName);
    UMeasStudyTemplate t4 = Template(4, "Ratio(Vel)");
    t4.m_vecResults = {Result(1, Tr("Vel1"), 32, 5002, true),   Result(2, Tr("PG1"), 35, 4002, true),
                       Result(3, str_angle + "1", 69, 12000, false), Result(4, Tr("Vel2"), 32, 5002, true),
                       Result(5, Tr("PG2"), 35, 4002, true),   Result(6, str_angle + "2", 69, 12000, false)};
    // Velocities can differ in sign; ABS keeps the ratio positive, so -120 and 60 give 2. The
    // variables read results 1 and 4, as each velocity is followed by its PG and angle results.
    t4.m_vecCalcs.push_back(
        Calc(7, "Ratio(Vel)", 13000, "ABS(V1/V2)", {{"V1", {5002, 1}}, {"V2", {5002, 4}}}));
    t4.m_vecOps = {Op("Vel1", 18, -1, {1, 2, 3, 7}), Op("Vel2", 18, -1, {4, 5, 6, 7})};
    vec.push_back(t4);

    UMeasStudyTemplate t5 = Template(5, "Stenosis D");
    t5.m_vecResults = {Result(1, Tr("D1"), 15, 3002, true), Result(2, Tr("D2"), 15, 3002, true)};
    // Dividing by the larger value makes the order of the two measurements irrelevant: 10 and 4
    // give 0.6, and so do 4 and 10.
    t5.m_vecCalcs.push_back(Calc(3, "Stenosis D", 14000, "ABS((M1-M2)/MAX(M1,M2))",
                                 {{"M1", {3002, 1}}, {"M2", {3002, 2}}}));
    t5.m_vecOps = {Op("D1", 1, -1, {1, 3}), Op("D2", 1, -1, {2, 3})};
    vec.push_back(t5);

    UMeasStudyTemplate t6 = Template(6, "Stenosis A");
    t6.m_vecResults = {Result(1, Tr("A1"), 10, 2002, true), Result(2, Tr("A2"), 10, 2002, true)};
    t6.m_vecCalcs.push_back(Calc(3, "Stenosis A", 14000, "ABS((M1-M2)/MAX(M1,M2))",
                                 {{"M1", {2002, 1}}, {"M2", {2002, 2}}}));
    // These are the template ops that preset a measuring method, a different one for each area.
    t6.m_vecOps = {Op("A1", 44, 5, {1, 3}), Op("A2", 44, 6, {2, 3})};
    vec.push_back(t6);
    return vec;
}

// Puts the study name before the existing names: with "Liver", an op "Dist1" becomes "Liver
// Dist1". A second call would add a second prefix. Formulas are unaffected, as they use aliases
// and numbers instead of names. It has to run before CreateStudy, which passes the names to the
// definitions.
void UMeasStudyTemplate::ApplyStudyName(const std::string& str_study_name)
{
    m_strName = str_study_name;
    for (UMeasTemplateOp& op : m_vecOps)
        op.strName = str_study_name + " " + op.strName;
    for (UMeasTemplateResult& r : m_vecResults)
        r.strName = str_study_name + " " + r.strName;
    for (UMeasTemplateCalc& c : m_vecCalcs)
        c.strName = str_study_name + " " + c.strName;
}

// Null for the number of a calculation, which is how the callers know to try FindCalc next. The
// pointer leads into the vector and is valid until that vector changes.
const UMeasTemplateResult* UMeasStudyTemplate::FindResult(int32_t n_number) const
{
    for (const UMeasTemplateResult& r : m_vecResults)
        if (r.nNumber == n_number)
            return &r;
    return nullptr;
}

// Not const because CreateOps writes the new definition id into the entry it finds.
UMeasTemplateCalc* UMeasStudyTemplate::FindCalc(int32_t n_number)
{
    for (UMeasTemplateCalc& c : m_vecCalcs)
        if (c.nNumber == n_number)
            return &c;
    return nullptr;
}

// Items ask for the region here; ops pass false because they receive it in their constructor. A
// negative region is still stored as the parameter but is not added as an application region.
void UMeasStudyTemplate::SetAttributes(UMeasDAGNode* p_node, bool b_add_region) const
{
    if (b_add_region)
    {
        p_node->setParameter(kParamRegion, m_nAppRegion);
        if (m_nAppRegion >= 0)
            p_node->AddAppRegion(m_nAppRegion);
    }
    // Unset flags stay absent, as on the wizard's other custom nodes.
    if (m_bMultiFetus)
        p_node->setParameter(kParamMultiFetus, 1);
    if (m_bLeftRight)
        p_node->setParameter(kParamLeftRight, 1);
    if (m_bProxMidDist)
        p_node->setParameter(kParamPosition, kPositionList);
}

// Items come first because ops and formulas find them by the ids recorded there, and the study in
// turn finds the ops by theirs.
void UMeasStudyTemplate::CreateStudy()
{
    CreateItems();
    CreateOps();
    const int32_t n_id = NewId(UMeasIdGenerator::ID_NS_STUDY);
    if (n_id < 0)
    {
        ZUF_ASSERT_MSG(false, "p_study_custom");
        return;
    }
    auto* p_new = new UMeasStudyDefExCustom(n_id, 1, m_strName.c_str(), -1);
    Defs()->GetDAG()->AttachNode(p_new);
    // Set once the study node has been attached; a failed id generation returns before this and
    // leaves the field as it was.
    m_nCreatedStudyId = n_id;
    UMeasStudyDefEx* p_study_custom = Defs()->GetStudyDef(n_id);
    ZUF_ASSERT(p_study_custom);
    if (p_study_custom == nullptr)
        return;
    // Parameter 5 with value 3 is the choice that the study dialog lists as "Next#02".
    p_study_custom->setParameter(kParamMeasSequence, kStudySequence);
    for (size_t i = 0; i < m_vecOps.size(); ++i)
    {
        UBaseMeasOpDef* p_op_def = Defs()->GetOpItemById(m_vecOps[i].nDefId);
        ZUF_ASSERT(p_op_def);
        if (p_op_def == nullptr)
            continue;
        const auto n_pos = static_cast<int32_t>(i);
        // A study that starts empty and accepts each op has exactly i sub ops at step i, so the op
        // is appended. Inserting applies when the study already has an entry at that position;
        // GetRealIndex turns the position into the child index.
        if (n_pos < p_study_custom->GetSubOpCount(false) && n_pos < p_study_custom->GetSubOpCount(true))
            p_study_custom->InsertChild(p_op_def, p_study_custom->GetRealIndex(n_pos));
        else
            p_study_custom->AddChild(p_op_def);
        p_study_custom->DisableAllIterators();
    }
}

void UMeasStudyTemplate::CreateItems()
{
    for (UMeasTemplateResult& r : m_vecResults)
    {
        const int32_t n_id = NewId(UMeasIdGenerator::ID_NS_CUSTOM_MEAS_ITEM);
        // A result without an id is left out, and the others are still made.
        if (n_id < 0)
            continue;
        auto* p_item = new UMeasItemDefCustomEx(n_id, r.strName.c_str(), r.eUnit, -1);
        SetAttributes(p_item, true);
        p_item->SetHighLimit(MaxOf(r.eUnit));
        p_item->SetLowLimit(MinOf(r.eUnit));
        // Attached before CreateOps runs, whose lookups by id would otherwise not find the item.
        Defs()->GetDAG()->AttachNode(p_item);
        r.nDefId = n_id;
    }
}

// For each op it sets ruler, method and parent study, then hangs on the results in the order the
// template lists them. Calculations are made on the way, at the first op that shows them.
void UMeasStudyTemplate::CreateOps()
{
    UMeasPackDefEx* p_pack = Defs()->GetPackDef(m_nAppRegion);
    // Calculation items made here, by calculation number: the graph finds
    // an item only once the op holding it is attached.
    std::map<int32_t, UBaseMeasItemDefEx*> map_made;
    for (UMeasTemplateOp& op : m_vecOps)
    {
        const int32_t n_id = NewId(UMeasIdGenerator::ID_NS_CUSTOM_MEAS_OP);
        auto* p_custom_op = n_id > 0 ? new UMeasOpDefCustom(n_id, op.strName.c_str(), m_nAppRegion, -1) : nullptr;
        ZUF_ASSERT(p_custom_op != NULL);
        // A failed op is dropped on its own; the remaining ops are still created.
        if (p_custom_op == nullptr)
            continue;
        op.nDefId = n_id;
        SetAttributes(p_custom_op, false);
        p_custom_op->SetRulerType(op.nRulerType);
        // Both conditions must hold: the ruler offers a choice of methods and the template names
        // one. The A1 op of "Stenosis A" asks for 5, the distance ops with -1 leave the parameter
        // unset.
        if (UMeasWizardDataTools::IsMethodSelectableRuler(op.nRulerType) && op.nMeasMethod != -1)
        {
            p_custom_op->setParameter(kParamMeasMethod, op.nMeasMethod);
            p_custom_op->SetCanSelectMeasMethod(true);
        }
        MEAS_VIEW_TYPE e_view = UNDEF_MEAS_VIEW;
        const URulerProperty* p_property = URulerLib::GetRulerProperty(op.nRulerType);
        ZUF_ASSERT_MSG(p_property != nullptr, "false");
        // The first view in the order B, M, D that the ruler's mask allows wins: a mask with M and
        // D gives M. If none fits, the view stays undefined.
        if (p_property != nullptr)
            for (MEAS_VIEW_TYPE e_each : {MEAS_VIEW_B, MEAS_VIEW_M, MEAS_VIEW_D})
                if ((p_property->GetViewMask() & (1u << e_each)) != 0)
                {
                    e_view = e_each;
                    break;
                }
        UMeasStudyDefEx* p_parent =
            p_pack != nullptr && e_view != UNDEF_MEAS_VIEW ? p_pack->GetStudy4Image(e_view) : nullptr;
        // The parent is the pack's study for that view; without a pack, view or study it is -1.
        p_custom_op->SetParentId(p_parent != nullptr ? p_parent->GetNodeId() : -1);

        for (int32_t n_number : op.vecResults)
        {
            // Numbers are tried as a measured result first and as a calculation second; one that
            // is neither is skipped without a report.
            if (const UMeasTemplateResult* p_result = FindResult(n_number))
            {
                UBaseMeasItemDefEx* p_custom_item = UPresetDefGraphTools::FindItem(p_result->nDefId);
                ZUF_ASSERT(p_custom_item);
                if (p_custom_item != nullptr)
                    p_custom_op->InsertResult(p_custom_item,
                                              {p_result->nDefId, p_result->nOutputType, p_result->bShown,
                                               p_result->bReportShown},
                                              -1);
                continue;
            }
            UMeasTemplateCalc* p_calc = FindCalc(n_number);
            if (p_calc == nullptr)
                continue;
            // A calculation that several ops show is made once; the later
            // ops point at the same item.
            auto it_made = map_made.find(p_calc->nNumber);
            // In the volume template the Dist1 op makes calculation 5, and Dist2 and Dist3 take it
            // from the map. The lookup by definition id covers an item already present in the
            // graph.
            UBaseMeasItemDefEx* p_item =
                it_made != map_made.end() ? it_made->second : UPresetDefGraphTools::FindItem(p_calc->nDefId);
            if (p_item == nullptr)
            {
                p_item = CreateCalcItem(*p_calc);
                // The calculation is then missing from this op alone; the next op that lists it
                // tries again.
                if (p_item == nullptr)
                    continue;
                p_calc->nDefId = p_item->GetNodeId();
                map_made[p_calc->nNumber] = p_item;
                // Registered as a node of its own, as the graph's other
                // custom items are, so that lookups by id find it.
                Defs()->GetDAG()->AttachNode(p_item);
            }
            p_custom_op->InsertResult(p_item, {p_calc->nDefId, kCalcOutput, p_calc->bShown, p_calc->bReportShown}, -1);
        }
        // Registered last, when ruler, parent and results are complete. CreateStudy depends on it
        // to find the op by id.
        Defs()->AddOpItem(p_custom_op);
    }
}

// Answers an item not yet attached to the graph; CreateOps attaches it. The results its formula
// refers to must already exist, and a calculation used as a variable must have been made before
// this one.
UCalcItemDefCustomEx* UMeasStudyTemplate::CreateCalcItem(const UMeasTemplateCalc& calc)
{
    const int32_t n_id = NewId(UMeasIdGenerator::ID_NS_CUSTOM_CALC_ITEM);
    if (n_id < 0)
        return nullptr;
    auto* p_item = new UCalcItemDefCustomEx(n_id, calc.strName.c_str());
    SetAttributes(p_item, true);
    p_item->SetCalcMethod(0);
    UFormulaDefCustomEx formula;
    formula.SetUnit(calc.eUnit);
    // A longer formula is cut after 87 characters; the longest built-in ones have 23.
    formula.SetFormulaStr(calc.strFormula.substr(0, kMaxFormula).c_str());
    formula.SetLowLimit(MinOf(calc.eUnit));
    formula.SetHighLimit(MaxOf(calc.eUnit));
    // The map is sorted by alias, so the variables are appended as M1, M2, M3 whatever order the
    // template wrote them in.
    for (const auto& [str_alias, var] : calc.mapVariables)
    {
        // The template number is turned into a definition id, measured results first. For V2 of
        // "Ratio(Vel)" the number 4 leads to the id of the second velocity. A number found nowhere
        // leaves -1.
        int32_t n_ref_id = -1;
        if (const UMeasTemplateResult* p_result = FindResult(var.nResultNumber))
            n_ref_id = p_result->nDefId;
        else if (const UMeasTemplateCalc* p_other = FindCalc(var.nResultNumber))
            n_ref_id = p_other->nDefId;
        UBaseMeasItemDefEx* pRefItemDef = UPresetDefGraphTools::FindItem(n_ref_id);
        ZUF_ASSERT(pRefItemDef);
        // A variable without an item is left out, while the item and its formula text are still
        // made.
        if (pRefItemDef == nullptr)
            continue;
        UMeasDefStructApp::FormulaRefItem ref;
        ref.nItemId = n_ref_id;
        // Unit and limits come from the variable, not from the item it refers to, whose unit may
        // differ.
        ref.eUnit = var.eUnit;
        ref.lowLimit = MinOf(var.eUnit);
        ref.highLimit = MaxOf(var.eUnit);
        ref.strVarName = str_alias.substr(0, UMeasDefStructApp::FormulaRefItem::s_nMaxVarName);
        p_item->AppendVariable(ref, pRefItemDef);
    }
    p_item->SetFormulaDef(&formula);
    return p_item;
}
