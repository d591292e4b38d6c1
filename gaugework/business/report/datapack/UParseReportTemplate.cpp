// The template walk: studies, operations and their qualifier expansion, the
// group nodes and the delivery of nodes to the program.

#include "UParseReportTemplate.h"

#include "NLSTranslate.h"
#include "UAssignedDataRptProvider.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UDBData.h"
#include "UDBInterface.h"
#include "UEMDefine.h"
#include "UException.h"
#include "UMeasBasicUtils.h"
#include "UMeasDataCachePool.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasModuleObserverBase.h"
#include "UMeasOpResultTools.h"
#include "UMeasPackDefEx.h"
#include "UMeasQualInfoWrapper.h"
#include "UMeasReportData.h"
#include "UMeasThyroidQualModify.h"
#include "UMessage.h"
#include "UOBPresetInfoQuery.h"
#include "UObserverWarehouse.h"
#include "UReportDataManagerV2.h"
#include "UReportItemInfo.h"
#include "UReportTemplate.h"
#include "UStrConvertor.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace
{
constexpr const char* kParseLogger = "application.meas.report.template.parse";

// These are bits tested with &, so the order of the tests decides which branch takes a node that
// has several set.
constexpr int32_t kTypeMeas = UReportItemInfo::RPT_ITEM_MEAS;
constexpr int32_t kTypeCalc = UReportItemInfo::RPT_ITEM_CALC;
constexpr int32_t kTypeStudy = UReportItemInfo::RPT_ITEM_STUDY;
constexpr int32_t kTypeOp = UReportItemInfo::RPT_ITEM_OP;
constexpr int32_t kTypeItem = UReportItemInfo::RPT_ITEM_RESULT;

constexpr int32_t kFixedOpId = 101;
constexpr int32_t kCMPRStudy = 129678;
// Items the manager adds to obstetric templates, hidden in mini reports.
constexpr int32_t kMiniReportHidden[] = {129612, 129678, 129633, 115042};
// Studies that ParseStudyChildren keeps in the ordinary walk when other elastography nodes are
// handed to ParseElasRptStdStudy.
constexpr int32_t kOldElasStudies[] = {114915, 115343, 115354, 115436};
// Both ids are also in the list above; they are walked only in elastography mode 1.
constexpr int32_t kSTEOnlyElasStudies[] = {115354, 115436};
constexpr int32_t kEFWItems[] = {100034, 112434};
constexpr int32_t kCorrectedCircumferences[] = {110559, 114884};
constexpr int32_t kVasRatioItems[] = {112358, 118176};
constexpr int32_t kItem100039 = 100039;
constexpr int32_t kFirstFollicleStudy = 114930;
constexpr int32_t kFollicleStudyStep = 7;
// The ids run in steps of seven: 114930, 114937 and so on, up to 114930 + 15 * 7 = 115035.
constexpr int32_t kFollicleStudyCount = 16;

// The first id of a row is the component, the other two are the results it is judged by: 129679
// has data when 129685 or 129686 has.
constexpr int32_t kCMPRRows[][3] = {{129679, 129685, 129686}, {129680, 129687, 129688}, {129681, 129689, 129690},
                                    {129682, 129691, 129692}, {129683, 129693, 129694}, {129684, 129695, 129696}};
const char* const kFollicleNames[] = {"GYN.Follicle.CD.Num", "GYN.Follicle.Vol", "GYN.Follicle.Diam",
                                      "GYN.Follicle.L", "GYN.Follicle.W"};
// Serves both as the position value and as the argument that turns a sequence index into a
// position property.
constexpr int32_t kSequencePosition = 32;

constexpr int32_t kDiagnosisNodeId = 8056;
constexpr UMeasReportData::MeasItemType kFixedUIKind = 17;
constexpr UMeasReportData::MeasItemType kAssignedKind = 23;
constexpr UMeasReportData::MeasItemType kDiagnosisKind = 24;
constexpr int32_t kHQEOn = 1;
// Property value for which MakeQualifierCaption writes no position text.
constexpr int32_t kPositionPropertyNone = 27;
constexpr int32_t kLocLeft = 1;
constexpr int32_t kLocRight = 2;
constexpr int32_t kPackGeneral = 1;
constexpr int32_t kPackPatientData = 2;

template <size_t N>
bool Contains(const int32_t (&a_ids)[N], int32_t n_id)
{
    return std::find(std::begin(a_ids), std::end(a_ids), n_id) != std::end(a_ids);
}

bool IsOpGraphType(int32_t n_type)
{
    return (n_type >= 10 && n_type <= 12) || (n_type >= 30 && n_type <= 33) || (n_type >= 40 && n_type <= 42);
}

bool IsReportStudyGraphType(int32_t n_type)
{
    return n_type >= 60 && n_type <= 62;
}

// A null qualifier counts as having no category; -1 is the value of a category that is not set.
bool HasCategory(const UMeasQualifier* p_qualifier, UQualifierCategory e_category)
{
    return p_qualifier != nullptr && p_qualifier->GetValueByCategory(e_category) != -1;
}

// The side labels of a node whose qualifier names a side.
void AddSideProperties(UMeasReportData* p_node, const UMeasQualifier& qualifier)
{
    p_node->AddProperty("HasLeftRight", "yes");
    // Whatever is not right reads as left, so the caller has to check first that a side is set.
    p_node->AddProperty("LeftRightProp", qualifier.GetLocationQualifier() == kLocRight ? "right" : "left");
}

// The trailing blank lets the pieces stand directly before a caption; null or empty text adds
// nothing, so no double blanks arise.
void AppendSpaced(std::string& str_out, const char* sz_text)
{
    if (sz_text != nullptr && *sz_text != '\0')
    {
        str_out += sz_text;
        str_out += ' ';
    }
}
} // namespace

std::string UParseReportTemplate::Translate(const char* sz_key)
{
    // NLSTranslate is given a private, writable copy of the key, and a null result becomes an
    // empty string so that callers can compare it directly.
    std::string str_key(sz_key);
    const char* sz_text = NLSTranslate(str_key.data());
    return sz_text != nullptr ? sz_text : "";
}

std::string UParseReportTemplate::ToUtf8(std::string str_text)
{
    UMeasBasicUtils::ConvertToUTF8Str(str_text);
    return str_text;
}

bool UParseReportTemplate::IsFollicleStudyId(int32_t n_id)
{
    // The remainder test keeps out the ids between two studies: 114937 is 7 above the first and
    // matches, 114938 is 8 above and does not. The upper bound 115042 is itself excluded.
    return n_id >= kFirstFollicleStudy && n_id < kFirstFollicleStudy + kFollicleStudyStep * kFollicleStudyCount &&
           (n_id - kFirstFollicleStudy) % kFollicleStudyStep == 0;
}

bool UParseReportTemplate::IsOBHeaderType(int32_t n_type)
{
    return n_type == 7 || (n_type >= 10 && n_type <= 14);
}

bool UParseReportTemplate::IsEFWItem(int32_t n_id)
{
    return Contains(kEFWItems, n_id);
}

bool UParseReportTemplate::IsVasRatioItem(int32_t n_id)
{
    return Contains(kVasRatioItems, n_id);
}

bool UParseReportTemplate::IsCMPRComponent(int32_t n_id)
{
    return std::any_of(std::begin(kCMPRRows), std::end(kCMPRRows), [n_id](const auto& row) { return row[0] == n_id; });
}

// Copies the base and overwrites only the two position categories, so side and other categories
// carry over. A caller that needs the text form has to build it with CreateQualifierString.
UMeasQualifier UParseReportTemplate::SequenceQualifier(const UMeasQualifier& base, int32_t n_index)
{
    UMeasQualifier sequence(base);
    sequence.SetValueByCategory(QUAL_POSITION, kSequencePosition);
    sequence.SetValueByCategory(QUAL_POSITION_PROPERTY,
                                UMeasQualifier::GetPositionPropertyByIndex(kSequencePosition, n_index));
    return sequence;
}

bool UParseReportTemplate::IsFollicleItem(int32_t n_id)
{
    // Matched by unique name rather than by a list of ids.
    return UMeasDefFacade::IsUniqueNameMatched(n_id, kFollicleNames,
                                                static_cast<int32_t>(std::size(kFollicleNames)));
}

UParseReportTemplate::UParseReportTemplate(UReportDataManagerV2* p_manager, UDBInterface* p_store)
    : m_pDBInterface(p_store), m_pRptDataMng(p_manager)
{
    if (m_pRptDataMng == nullptr)
        UException::Assert("m_rpt_data_mng", "", __FILE__, __LINE__);
    if (m_pDBInterface == nullptr)
        UException::Assert("p_db_interface", "", __FILE__, __LINE__);
    // The manager is tested again because the constructor goes on after the assertion; without one
    // the module counts as 0.
    const int32_t n_module = m_pRptDataMng != nullptr ? m_pRptDataMng->GetCurDisplayReportModule() : 0;
    // Module 5 gives mode 1, module 6 gives mode 2 and the rest mode 0. In modes 1 and 2
    // ParseStudyChildren leaves out direct result items, operations that reach the ordinary
    // branch, and standard studies outside the old elastography list.
    m_nElasRptMode = n_module == 5 ? 1 : (n_module == 6 ? 2 : 0);
    m_nFWGPFormula = UOBPresetInfoQuery::GetFWGPFormula();
    m_nFWGPType = UOBPresetInfoQuery::GetFWGPType();
    m_bFWGADisplay = UOBPresetInfoQuery::IsFWGADisplay();
}

// The template copy and the root belong to the walk; the manager and the store are borrowed and
// not deleted here.
UParseReportTemplate::~UParseReportTemplate()
{
    delete m_pTemplate;
    delete m_pRootData;
}

// The ordinary walk delivers its nodes by notification and has no history tree to hand out.
UMeasReportData* UParseReportTemplate::GetHistReportData()
{
    return nullptr;
}

// Runs a whole report in a fixed order: cache, fixed layout type, studies, assigned data, special
// template, findings, diagnosis. ParseRootStudy is called through the virtual table, so a derived
// walk changes that step alone and keeps the rest.
void UParseReportTemplate::Parse(const UReportTemplate* p_template, bool b_main_template)
{
    if (p_template == nullptr || m_pRptDataMng == nullptr)
        return;
    delete m_pTemplate;
    m_pTemplate = new UReportTemplate(*p_template);
    // Cleared per run so that a report without an observer logs the loss once and not for each
    // node.
    m_bDropLogged = false;

    const UReportTemplate* p_current = m_pRptDataMng->GetCurReportTemplate();
    const std::string str_name = p_current != nullptr ? p_current->GetName() : std::string();
    USysLog::Instance()->Info(kParseLogger, UStrLogItem("start parse report: %s", str_name.c_str()));

    UMeasDataCachePool* p_cache = UMeasDataCachePool::GetInstance();
    // Has to come before the walk: HasMeasData below and HasReportData during the walk answer from
    // this cache, and would otherwise describe an earlier state.
    p_cache->UpdateDataCache(m_pDBInterface);
    if (UEMDefine::IsEMRptTemplateId(m_pTemplate->GetId()))
        NotifyFixedUIType(m_pTemplate);
    // Patient values alone are enough for a patient data template only. When the condition fails
    // ParseRootStudy does not run, so its end node is not sent either.
    if (p_cache->HasMeasData() || (m_pTemplate->GetAppRegion() == kPackPatientData && p_cache->HasPatientValue()))
        ParseRootStudy();
    // The flag is read again because the study walk may have ended early through it; assigned data
    // is then left out too.
    if (b_main_template && !m_pRptDataMng->GetDataThreadStopFlag())
        ParseAssignedData(m_pDBInterface, m_pTemplate, m_pRptDataMng->GetCurDisplayReportModule());
    ParseSpecialTemplate();
    const bool b_mini = m_pRptDataMng->IsMiniReport();
    if (!b_mini)
        ParseFindData();
    // Both conditions are needed: the same template outside the history mode still gets its
    // diagnosis node.
    const bool b_ivf_history =
        m_pRptDataMng->IsIVFHistReport() && std::string(m_pTemplate->GetId()) == "IVFReportTemplate";
    if (!b_ivf_history && !b_mini)
        NotifyDiagnosis(m_pTemplate, m_pDBInterface);
    USysLog::Instance()->Info(kParseLogger, UStrLogItem("end parse report: %s", str_name.c_str()));
}

// The node is lent for the duration of the call. Several callers pass a node from their own stack,
// so a receiver must take what it needs before NotifyOuterApp returns.
void UParseReportTemplate::NotifyReportData(UMeasReportData* p_node)
{
    if (p_node == nullptr)
    {
        UException::Assert("p_meas_data", "", __FILE__, __LINE__);
        return;
    }
    // Looked up for each node, so an observer that registers during a walk receives the nodes from
    // then on.
    UMeasModuleObserverBase* p_observer = UObserverWarehouse::GetInstance()->GetMeasModuleObserver();
    if (p_observer == nullptr)
    {
        // The program has not asked for the data: the walk still runs to
        // its end so its nodes are freed in the usual way.
        if (!m_bDropLogged)
            USysLog::Instance()->Info(kParseLogger, UStrLogItem("no observer: report data dropped"));
        m_bDropLogged = true;
        return;
    }
    UMessage msg{};
    msg.LParam = reinterpret_cast<int64_t>(p_node);
    p_observer->NotifyOuterApp(&msg);
}

// Sends a node after those of its ancestors that have not been sent yet. With root, A and B above
// the node and only the root sent before, the order is A, B, node.
void UParseReportTemplate::NotifyWithAncestors(UMeasReportData* p_node)
{
    if (p_node == nullptr)
    {
        UException::Assert("p_meas_data", "", __FILE__, __LINE__);
        return;
    }
    std::vector<UMeasReportData*> vec_chain;
    // The climb ends at the first ancestor already marked, because marking one here also marks the
    // unsent ancestors above it.
    for (UMeasReportData* p = p_node->GetParent(); p != nullptr && !p->IsHasNotify(); p = p->GetParent())
        vec_chain.push_back(p);
    // The chain was collected from the bottom up; walking it backwards delivers a parent before
    // its child.
    for (auto it = vec_chain.rbegin(); it != vec_chain.rend(); ++it)
    {
        (*it)->SetHasNotify();
        NotifyReportData(*it);
    }
    // The node itself is sent even if it was marked before; only ancestors are filtered.
    p_node->SetHasNotify();
    NotifyReportData(p_node);
}

// Replaces the old tree, so pointers into it become stale. A fresh root exists even when null is
// returned, but it then has no id or caption.
UBaseMeasRptStudyDef* UParseReportTemplate::ResetRootData()
{
    delete m_pRootData;
    m_pRootData = new UMeasReportData();
    m_pRootData->SetNodeType(UMeasReportData::s_nGroupNode);
    if (m_pTemplate == nullptr)
        return nullptr;
    UPersistDAGData* p_found = UMeasDefManagerEx::GetInstance()->SearchNode(m_pTemplate->GetRptStudyId());
    auto* p_node = dynamic_cast<UMeasDAGNode*>(p_found);
    // The root must be a report study by graph type and a custom one. The static cast below
    // depends on the graph type test having passed.
    if (p_node == nullptr || !IsReportStudyGraphType(p_node->GetNodeType()) || !p_node->IsCustom())
        return nullptr;
    auto* p_study = static_cast<UBaseMeasRptStudyDef*>(p_node);
    // Level 0 makes the first groups below the root level 1 in InitGroupNode.
    m_pRootData->SetLevel(0);
    m_pRootData->SetMeasId(p_study->GetNodeId());
    m_pRootData->SetCaption(p_study->GetCaption());
    return p_study;
}

std::vector<UMeasQualifier> UParseReportTemplate::StudyQualifiers(UBaseMeasRptStudyDef* p_rpt_study, bool b_expanded)
{
    std::vector<UMeasQualifier> vec_qualifiers;
    // An empty result means that the study is not split: this holds for a study already expanded
    // by the caller and for one that is not standard.
    if (!b_expanded && p_rpt_study->IsStandard())
        ComposeStudyQualifier(p_rpt_study, m_pRptDataMng->GetCurFetus(), vec_qualifiers);
    return vec_qualifiers;
}

// A single composed qualifier wins over the one passed in; otherwise the passed one is used, and
// with neither the qualifier is empty. The copy is made from the text, so it has to be parsed
// before its categories are read.
UMeasQualifier UParseReportTemplate::WorkingQualifier(const std::vector<UMeasQualifier>& vec_qualifiers,
                                                      const UMeasQualifier* p_qualifier)
{
    UMeasQualifier working(vec_qualifiers.size() == 1
                               ? vec_qualifiers.front().GetQualifier()
                               : (p_qualifier != nullptr ? p_qualifier->GetQualifier() : std::string()));
    working.ParseQualifierString();
    return working;
}

// The ids go to the group and back to the caller in the same order. They include items without
// data, since no data test is made here.
std::vector<int32_t> UParseReportTemplate::SetStudyResultList(UMeasReportData* p_group,
                                                              UBaseMeasRptStudyDef* p_rpt_study)
{
    std::vector<int32_t> vec_ids;
    for (const UReportItemInfo::SubItem& sub : UReportItemInfo::GetShownSubItems(p_rpt_study))
        vec_ids.push_back(sub.pNode->GetNodeId());
    p_group->SetResultList(vec_ids);
    return vec_ids;
}

std::vector<int32_t> UParseReportTemplate::SetOpResultList(UMeasReportData* p_op_group, UBaseMeasOpDef* p_meas_op)
{
    const int32_t n_op_id = p_meas_op->GetNodeId();
    std::vector<int32_t> vec_ids;
    // A measuring operation takes its report results, other operations take their full result
    // list.
    if ((p_meas_op->GetOpType() & UBaseMeasOpDef::OP_MEAS) != 0)
        UMeasOpResultTools::GetMeasOpRptResult(n_op_id, vec_ids);
    else
        UMeasOpResultTools::GetAllResultList(n_op_id, vec_ids);
    p_op_group->SetResultList(vec_ids);
    return vec_ids;
}

void UParseReportTemplate::ParseRootStudy()
{
    UBaseMeasRptStudyDef* p_study = ResetRootData();
    if (p_study == nullptr)
        return;
    ParseStudyChildren(m_pRootData, p_study);

    // Tells the receiver that the study nodes are done. It is sent after a stopped walk as well,
    // but not when the template has no usable root study. The node lives on the stack and is valid
    // only during the call.
    UMeasReportData end_node;
    end_node.AddProperty("MeasEndNode", "yes");
    NotifyReportData(&end_node);
}

// Walks one study level: a nested study is entered by recursion or, if it holds only items, handed
// to ParseRptStudy; items and operations go to their own parsers. Unlike a group of the history
// walk, a group made here is linked at once and stays even if it remains empty.
void UParseReportTemplate::ParseStudyChildren(UMeasReportData* p_parent_group, UBaseMeasRptStudyDef* p_rpt_study)
{
    if (p_rpt_study == nullptr || p_parent_group == nullptr)
    {
        UException::Assert("p_rpt_study && p_parent_group", "", __FILE__, __LINE__);
        return;
    }
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    const bool b_mini = m_pRptDataMng->IsMiniReport();
    for (const UReportItemInfo::SubItem& sub : WalkedSubItems(p_rpt_study))
    {
        // Polled for each sub-item at each level, so a stop request also ends the enclosing loops
        // at their next step.
        if (m_pRptDataMng->GetDataThreadStopFlag())
            break;
        const int32_t n_id = sub.pNode->GetNodeId();
        bool b_old_elas = false;
        // Tested ahead of the type branches, because an elastography node is either a study or an
        // operation and would otherwise be taken by one of them. Mini reports do not make the
        // detour.
        if ((sub.nType & kTypeItem) == 0 && UMeasDefFacade::IsElasRptStdStudyOrOp(n_id) && !b_mini)
        {
            if (!Contains(kOldElasStudies, n_id))
            {
                ParseElasRptStdStudy(n_id, p_parent_group);
                continue;
            }
            b_old_elas = true;
        }
        const bool b_elas_mode = m_nElasRptMode == 1 || m_nElasRptMode == 2;
        if ((sub.nType & kTypeStudy) != 0)
        {
            UBaseMeasRptStudyDef* p_study = p_defs->GetReportStudyDef(n_id);
            if (p_study == nullptr)
                continue;
            // A standard study needs data, and in an elastography mode it must also be in the old
            // list. A custom study passes without either test; its children are tested on their
            // own when the recursion reaches them.
            if (p_study->IsStandard() && ((b_elas_mode && !b_old_elas) || !HasReportData(n_id, nullptr)))
                continue;
            if ((Contains(kSTEOnlyElasStudies, n_id) && m_nElasRptMode != 1) ||
                UMeasDefFacade::IsKeenBLineReportStudy(n_id))
                continue;
            auto* p_group = new UMeasReportData();
            InitGroupNode(p_group, p_parent_group, n_id, nullptr);
            if (HasOnlyItems(p_study))
                ParseRptStudy(p_group, p_study, nullptr, false);
            else
                ParseStudyChildren(p_group, p_study);
            // Has to follow the parsing above, since the group's children are what gets
            // reorganized.
            if (UMeasDefFacade::IsKeenFLCReportStudy(n_id))
            {
                p_group->SetMeasItemType(36);
                OrganizeKeenFLCStudy(p_group);
            }
        }
        else if ((sub.nType & kTypeItem) != 0)
        {
            // Null qualifier and false flag let ParseRptItem compose the item's qualifiers and,
            // where the item asks for it, open a group of its own.
            if (!b_elas_mode)
                ParseRptItem(p_parent_group, n_id, nullptr, false);
        }
        else if ((sub.nType & kTypeOp) != 0)
        {
            if (b_elas_mode || !HasReportData(n_id, nullptr))
                continue;
            UBaseMeasOpDef* p_op = nullptr;
            // The fixed operation is fetched whatever its graph type. For other types p_op stays
            // null and ParseMeasOp returns after its assertion.
            if (n_id == kFixedOpId)
                p_op = p_defs->GetOpItemById(kFixedOpId);
            else if (IsOpGraphType(sub.pNode->GetNodeType()))
                p_op = p_defs->GetOpItemById(n_id);
            auto* p_group = new UMeasReportData();
            InitGroupNode(p_group, p_parent_group, n_id, nullptr);
            ParseMeasOp(p_group, p_op, nullptr, false);
        }
        else
        {
            UException::Assert("false", "", __FILE__, __LINE__);
        }
    }
}

std::vector<UReportItemInfo::SubItem> UParseReportTemplate::WalkedSubItems(UBaseMeasRptStudyDef* p_rpt_study) const
{
    std::vector<UReportItemInfo::SubItem> vec_subs = UReportItemInfo::GetShownSubItems(p_rpt_study);
    // The filter works on the walk only: HasOnlyItems and SetStudyResultList read the shown
    // sub-items unfiltered. The order of the remaining nodes is kept.
    if (m_pRptDataMng->IsMiniReport())
        vec_subs.erase(std::remove_if(vec_subs.begin(), vec_subs.end(),
                                      [](const UReportItemInfo::SubItem& sub) {
                                          return Contains(kMiniReportHidden, sub.pNode->GetNodeId());
                                      }),
                       vec_subs.end());
    return vec_subs;
}

// Decides between ParseRptStudy and a further recursion. Null and custom studies give false; a
// standard study without shown sub-items gives true and ends up with an empty result list.
bool UParseReportTemplate::HasOnlyItems(UBaseMeasRptStudyDef* p_rpt_study)
{
    if (p_rpt_study == nullptr || !p_rpt_study->IsStandard())
        return false;
    for (const UReportItemInfo::SubItem& sub : UReportItemInfo::GetShownSubItems(p_rpt_study))
    {
        if ((sub.nType & kTypeItem) == 0)
            return false;
    }
    return true;
}

// Fills the given group when there is nothing to split, else makes one sub-group per qualifier.
// The recursive call passes b_expanded true, so no qualifiers are composed again and the depth
// stays at one.
void UParseReportTemplate::ParseRptStudy(UMeasReportData* p_parent_group, UBaseMeasRptStudyDef* p_rpt_study,
                                         UMeasQualifier* p_qualifier, bool b_expanded)
{
    if (p_parent_group == nullptr || p_rpt_study == nullptr)
    {
        UException::Assert("p_parent_group && p_rpt_study", "", __FILE__, __LINE__);
        return;
    }
    std::vector<UMeasQualifier> vec_qualifiers = StudyQualifiers(p_rpt_study, b_expanded);
    if (vec_qualifiers.size() <= 1)
    {
        const std::vector<int32_t> vec_ids = SetStudyResultList(p_parent_group, p_rpt_study);
        UMeasQualifier working = WorkingQualifier(vec_qualifiers, p_qualifier);
        // If the working qualifier has empty text, ParseRptItem ignores it and composes the
        // qualifiers of each item instead.
        for (int32_t n_id : vec_ids)
            ParseRptItem(p_parent_group, n_id, &working, true);
        return;
    }
    const int32_t n_study_id = p_rpt_study->GetNodeId();
    for (UMeasQualifier& entry : vec_qualifiers)
    {
        auto* p_group = new UMeasReportData();
        // The sub-group has the same id as its parent. With a side in the qualifier the parent is
        // marked as having left and right; without one, or for a follicle study, InitGroupNode may
        // mark the parent invalid as a duplicate.
        InitGroupNode(p_group, p_parent_group, n_study_id, &entry);
        if (IsFollicleStudyId(n_study_id))
            ParseKeenFollicleStudy(p_group, p_rpt_study, &entry);
        else
            ParseRptStudy(p_group, p_rpt_study, &entry, true);
    }
}

void UParseReportTemplate::ParseMeasOp(UMeasReportData* p_op_group, UBaseMeasOpDef* p_meas_op,
                                       UMeasQualifier* p_qualifier, bool b_expanded)
{
    if (p_op_group == nullptr || p_meas_op == nullptr)
    {
        UException::Assert("p_op_group && p_meas_op", "", __FILE__, __LINE__);
        return;
    }
    std::vector<UMeasQualifier> vec_qualifiers;
    // Left out on the recursive call, where the empty list leads straight to the items.
    if (!b_expanded)
        ComposeOpQualifier(p_meas_op, m_pRptDataMng->GetCurFetus(), vec_qualifiers);
    const int32_t n_op_id = p_meas_op->GetNodeId();
    if (vec_qualifiers.size() <= 1)
    {
        // The items receive the qualifier passed in and not the composed one; when it is null,
        // ParseRptItem composes one for each item.
        for (int32_t n_id : SetOpResultList(p_op_group, p_meas_op))
            ParseRptItem(p_op_group, n_id, p_qualifier, true);
        return;
    }
    for (UMeasQualifier& entry : vec_qualifiers)
    {
        auto* p_group = new UMeasReportData();
        InitGroupNode(p_group, p_op_group, n_op_id, &entry);
        ParseMeasOp(p_group, p_meas_op, &entry, true);
    }
}

// Turns one item into a node per qualifier that has data. The parameter b_expanded says that a
// caller above has already chosen the qualifier; it is then used as it stands unless its text is
// empty.
void UParseReportTemplate::ParseRptItem(UMeasReportData* p_parent_group, int32_t n_item_id,
                                        UMeasQualifier* p_qualifier, bool b_expanded)
{
    if (p_parent_group == nullptr)
    {
        UException::Assert("p_parent_group", "", __FILE__, __LINE__);
        return;
    }
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    UBaseMeasItemDefEx* p_item = p_defs->GetItemById(n_item_id);
    if (!IsItemShown(n_item_id, p_parent_group, p_item))
        return;

    std::vector<UMeasQualifier> vec_qualifiers;
    if (b_expanded && p_qualifier != nullptr && !p_qualifier->GetQualifier().empty())
        vec_qualifiers.push_back(*p_qualifier);
    else if (p_item != nullptr)
        ComposeItemQualifier(p_item, m_pRptDataMng->GetCurFetus(), vec_qualifiers);
    // The loop below needs at least one entry; an empty qualifier stands for an item that is not
    // qualified at all.
    if (vec_qualifiers.empty())
        vec_qualifiers.emplace_back();

    const bool b_vas_ratio = IsVasRatioItem(n_item_id);
    UMeasReportData* p_target = p_parent_group;
    // An item with parameter 2 of at least 1 gets a group of its own when it sits directly under a
    // study. Ratio items and items of an expanded study or operation stay in the parent group.
    if (!b_expanded && p_item != nullptr && p_item->getParameter(2) >= 1 && !b_vas_ratio)
    {
        p_target = new UMeasReportData();
        InitGroupNode(p_target, p_parent_group, n_item_id, nullptr);
    }
    // From here on the definition is needed; up to this point each use was guarded by its own null
    // test.
    if (p_item == nullptr)
        return;
    for (UMeasQualifier& entry : vec_qualifiers)
    {
        const int32_t n_side = entry.GetLocationQualifier();
        bool b_create = HasReportData(n_item_id, &entry);
        // A side without data is still created when the opposite side has some, so a left and
        // right pair stays complete. Example: data on the right only makes the left entry probe
        // the right and pass. Ratio items are excluded and need data on their own side.
        if (!b_create && n_side != -1 && !b_vas_ratio)
        {
            UMeasQualifier swapped(entry);
            swapped.SetValueByCategory(QUAL_LOC, n_side == kLocLeft ? kLocRight : kLocLeft);
            b_create = HasReportData(n_item_id, &swapped);
        }
        if (b_create)
            CreateItemNode(p_target, p_item, &entry);
    }
}

bool UParseReportTemplate::IsOpNodeType(int32_t n_type)
{
    return IsOpGraphType(n_type);
}

bool UParseReportTemplate::IsReportStudyNodeType(int32_t n_type)
{
    return IsReportStudyGraphType(n_type);
}

// Three rules apply in turn and a later one overrides an earlier one: the display setting, the
// exception by caption, and the cache's answer for weight and corrected circumference items.
bool UParseReportTemplate::IsItemShown(int32_t n_item_id, const UMeasReportData* p_parent_group,
                                       const UBaseMeasItemDefEx* p_item)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    bool b_shown = true;
    const int32_t n_parent_id = p_parent_group->GetMeasId();
    const bool b_parent_is_op = n_parent_id == kFixedOpId || p_defs->GetOpItemById(n_parent_id) != nullptr;
    // Under an obstetric header, items outside an operation skip the display setting and count as
    // shown. In the other cases the setting decides, and without a store the item is hidden.
    if (!IsOBHeaderType(m_pTemplate != nullptr ? m_pTemplate->GetPatInfoHeaderType() : 0) || b_parent_is_op)
    {
        b_shown = m_pDBInterface != nullptr && m_pDBInterface->IsItemDisplayInReport(n_item_id);
        // Without the item there is no caption to compare: the exception
        // needs a definition.
        if (!b_shown && p_item != nullptr && Translate("RAP") == p_item->GetCaption())
            b_shown = true;
    }
    // Comes last because it decides in both directions: it can show an item that the setting hides
    // and hide one that it shows.
    if (IsEFWItem(n_item_id) || Contains(kCorrectedCircumferences, n_item_id))
        b_shown = UMeasDataCachePool::GetInstance()->IsEFWHCcACcItemDisp(n_item_id);
    return b_shown;
}

bool UParseReportTemplate::HideDuplicateParent(UMeasReportData* p_parent_group, int32_t n_id)
{
    // Only an unqualified parent with the same id is a duplicate. The property test makes the
    // shift happen once: without it a second sub-group of the same study would move the subtree up
    // again.
    if (n_id != p_parent_group->GetMeasId() || !p_parent_group->GetQualifier().empty() ||
        p_parent_group->HasProperty("InvalidNode"))
        return false;
    p_parent_group->AddProperty("InvalidNode", "yes");
    // Every node below the parent keeps its place relative to it.
    p_parent_group->SetLevelUpDown(-1);
    return true;
}

// Fills in a new group and links it to its parent, which may itself be changed on the way. Derived
// walks rely on the group being the last sub-item when this returns.
void UParseReportTemplate::InitGroupNode(UMeasReportData* p_group, UMeasReportData* p_parent_group, int32_t n_id,
                                         UMeasQualifier* p_qualifier)
{
    if (p_group == nullptr || p_parent_group == nullptr)
    {
        UException::Assert("p_group_data && p_parent_group", "", __FILE__, __LINE__);
        return;
    }
    p_group->SetNodeType(UMeasReportData::s_nGroupNode);
    p_group->SetCaption(MakeCaption(n_id, p_qualifier));
    p_group->SetMeasId(n_id);
    p_group->SetParentId(p_parent_group->GetMeasId());
    p_group->SetQualifier(p_qualifier != nullptr ? p_qualifier->GetQualifier() : std::string());
    // A parent split by side is kept as the common heading. A group without a side, or a follicle
    // study, may instead take the parent's place.
    if (HasCategory(p_qualifier, QUAL_LOC) && !IsFollicleStudyId(n_id))
    {
        AddSideProperties(p_group, *p_qualifier);
        if (n_id == p_parent_group->GetMeasId())
            p_parent_group->AddProperty("HasLeftRight", "yes");
    }
    else
    {
        HideDuplicateParent(p_parent_group, n_id);
    }
    if (HasCategory(p_qualifier, QUAL_POSITION_PROPERTY))
    {
        const char* sz_name = UMeasQualInfoWrapper::GetQualValueKey(
            QUAL_POSITION_PROPERTY, p_qualifier->GetValueByCategory(QUAL_POSITION_PROPERTY));
        p_group->AddProperty("PositionProp", sz_name != nullptr ? sz_name : "");
    }
    // Read after HideDuplicateParent, which may have moved the parent up: a duplicate parent at
    // level 2 drops to 1, and the new group gets level 2, the place the parent had.
    p_group->SetLevel(p_parent_group->GetLevel() + 1);
    p_group->SetParent(p_parent_group);
    p_parent_group->AddSubItem(p_group);
}

// Asks the cache by the node's kind first; the special cases below are reached only when that
// finds nothing. A null qualifier asks for data in general.
bool UParseReportTemplate::HasReportData(int32_t n_id, const UMeasQualifier* p_qualifier)
{
    // Counts as filled without asking the cache, so its group is opened and its components are
    // tested one by one.
    if (n_id == kCMPRStudy)
        return true;
    const UMeasDataCachePool* p_cache = UMeasDataCachePool::GetInstance();
    const int32_t n_type = UReportItemInfo::GetItemType(n_id);
    bool b_has = false;
    if ((n_type & kTypeStudy) != 0)
        b_has = p_cache->HasDataOfStudy(n_id, p_qualifier);
    else if ((n_type & kTypeOp) != 0)
        b_has = p_cache->HasDataOfOp(n_id, p_qualifier);
    else if ((n_type & kTypeItem) != 0)
        b_has = p_cache->HasResultData(n_id, p_qualifier);
    if (b_has)
        return true;
    for (const auto& row : kCMPRRows)
    {
        // A matching row settles the answer, whether true or false; the cases further down are not
        // tried.
        if (row[0] == n_id)
            return p_cache->HasResultData(row[1], p_qualifier) || p_cache->HasResultData(row[2], p_qualifier);
    }
    if (IsEFWItem(n_id))
        return p_cache->HasEFWResultData(n_id, p_qualifier);
    // Follicle values may be stored per sequence, so a miss on the plain qualifier is followed by
    // a probe of each index until one has data.
    if (p_qualifier != nullptr && IsFollicleItem(n_id))
    {
        for (int32_t i = 0; i < s_nSequenceCount; ++i)
        {
            // Going through CreateQualifierString gives the probe a text that includes the changed
            // position categories.
            const UMeasQualifier probe(SequenceQualifier(*p_qualifier, i).CreateQualifierString());
            if (p_cache->HasResultData(n_id, &probe))
                return true;
        }
        return false;
    }
    if (n_id == kItem100039)
    {
        // Without a definition there is nothing to ask about.
        auto* p_calc = dynamic_cast<UCalcItemDefEx*>(UMeasDefManagerEx::GetInstance()->GetItemById(n_id));
        if (p_calc == nullptr)
            return false;
        const int32_t n_count = p_calc->GetVariableCount();
        // Here data means that the inputs are complete: one variable without a result makes the
        // answer false. Patient information and variables without a definition are skipped, and if
        // nothing remains the answer is true.
        for (int32_t i = 0; i < n_count; ++i)
        {
            UBaseMeasItemDefEx* p_var =
                UMeasDefManagerEx::GetInstance()->GetItemById(p_calc->GetVariableByIndex(i).GetId());
            if (p_var == nullptr || (p_var->GetType() & UBaseMeasItemDefEx::ITEM_PAT_INFO) != 0)
                continue;
            if (!p_cache->HasResultData(p_var->GetNodeId(), p_qualifier))
                return false;
        }
        return true;
    }
    return false;
}

// Builds the caption from the inside out: the name of the node, then the HQE mark behind it, the
// qualifier texts in front, and a position at the end. Study, operation and item are tried in this
// order and the first definition found gives the name.
std::string UParseReportTemplate::MakeCaption(int32_t n_id, UMeasQualifier* p_qualifier)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    std::string str_caption;
    bool b_group = false;
    if (UBaseMeasRptStudyDef* p_study = p_defs->GetReportStudyDef(n_id))
    {
        b_group = true;
        str_caption = p_study->IsStandard() && UMeasDefFacade::IsElasRptStdStudyOrOp(n_id) ? p_study->GetFullName()
                                                                                           : p_study->GetCaption();
    }
    else if (UBaseMeasOpDef* p_op = p_defs->GetOpItemById(n_id))
    {
        b_group = true;
        str_caption = p_op->GetCaption();
        if ((p_op->GetOpType() & UBaseMeasOpDef::OP_MEAS) != 0 && *p_op->GetPrefix() != '\0')
            str_caption = std::string(p_op->GetPrefix()) + " " + str_caption;
    }
    else if (UBaseMeasItemDefEx* p_item = p_defs->GetItemById(n_id))
    {
        str_caption = p_item->GetCaptionWithoutPrefix();
    }
    if (b_group && p_qualifier != nullptr && p_qualifier->GetValueByCategory(QUAL_HQE) == kHQEOn)
        str_caption += "(HQE On)";
    // A private copy, so that the change made by CheckModifyQual shows in the caption only and the
    // caller's qualifier keeps its values.
    UMeasQualifier adjusted(p_qualifier != nullptr ? p_qualifier->GetQualifier() : std::string());
    adjusted.ParseQualifierString();
    if (p_qualifier != nullptr)
    {
        UMeasThyroidQualModify::CheckModifyQual(n_id, &adjusted);
        str_caption = MakeQualifierCaption(&adjusted) + str_caption;
    }
    int32_t n_position_item = -1;
    if (UMeasDefFacade::GetMassPositionId(n_id, n_position_item) && n_position_item > 0 && m_pDBInterface != nullptr)
    {
        UDBFloatData value;
        m_pDBInterface->GetMeasValueByIndex(value, n_position_item, 0, p_qualifier);
        // The value is cut to a whole number: 3.7 becomes 3 and is written as 3:00, while 0.5
        // becomes 0 and is left out.
        if (value.HasValue() && static_cast<int32_t>(value.GetValue()) != 0)
            str_caption += "  " + std::to_string(static_cast<int32_t>(value.GetValue())) + ":00";
    }
    if (b_group && HasCategory(p_qualifier, QUAL_SHELL))
    {
        const char* sz_shell = UMeasQualInfoWrapper::GetQualValueCaption(QUAL_SHELL,
                                                                         p_qualifier->GetValueByCategory(QUAL_SHELL));
        // Replaces the caption built so far, qualifier texts and position included, instead of
        // adding to it.
        str_caption = std::string("Shell  ") + (sz_shell != nullptr ? sz_shell : "") + "mm";
    }
    // Converted once, at the end, so the pieces above are joined before their encoding changes.
    return ToUtf8(str_caption);
}

std::string UParseReportTemplate::MakeQualifierCaption(UMeasQualifier* p_qualifier)
{
    std::string str_caption;
    if (p_qualifier == nullptr)
        return str_caption;
    AppendSpaced(str_caption, UMeasQualInfoWrapper::GetQualValueCaption(QUAL_LOC, p_qualifier->GetLocationQualifier()));
    AppendSpaced(str_caption,
                 UMeasQualInfoWrapper::GetQualValueCaption(QUAL_POLE, p_qualifier->GetValueByCategory(QUAL_POLE)));
    const int32_t n_property = p_qualifier->GetPositionPropertyQualifier();
    // The property needs a position beside it; one without a position is not written.
    if (HasCategory(p_qualifier, QUAL_POSITION) && n_property != kPositionPropertyNone)
        AppendSpaced(str_caption, UMeasQualInfoWrapper::GetQualValueCaption(QUAL_POSITION_PROPERTY, n_property));
    return str_caption;
}

void UParseReportTemplate::NotifyFixedUIType(const UReportTemplate* p_template)
{
    if (p_template == nullptr)
        return;
    static const char* const kEMIds[] = {"EM_FAST", "EM_OB", "EM_ABD", "EM_SF", "EM_VAS"};
    const std::string str_id = p_template->GetId();
    int32_t n_code = 0;
    // The place in the table is the code, so its order must not change: EM_FAST gives 1 and EM_VAS
    // gives 5. A match by id goes before breast analysis with 6 and the thyroid name with 7; 0
    // remains for the rest.
    const auto it = std::find(std::begin(kEMIds), std::end(kEMIds), str_id);
    if (it != std::end(kEMIds))
        n_code = static_cast<int32_t>(std::distance(std::begin(kEMIds), it)) + 1;
    else if (p_template->BreastAnalysisVisible())
        n_code = 6;
    else if (p_template->GetName() == Translate("Thyroid"))
        n_code = 7;
    UMeasReportData node;
    node.SetMeasItemType(kFixedUIKind);
    node.AddProperty("Fixed_UI_Type", std::to_string(n_code));
    NotifyReportData(&node);
}

void UParseReportTemplate::NotifyDiagnosis(const UReportTemplate* p_template, UDBInterface* p_store)
{
    if (p_template == nullptr)
        return;
    const std::string str_id = p_template->GetId();
    const bool b_by_id = UEMDefine::IsEMRptTemplateId(str_id.c_str()) || str_id == "IVFReportTemplate";
    // The store is asked by id for emergency and IVF templates and by name for the others. Writers
    // of the diagnosis have to use the same key for the text to be found here.
    const std::string str_key = b_by_id ? str_id : p_template->GetName();
    std::string str_text;
    if (p_store != nullptr)
    {
        UDBStrData value;
        p_store->GetDiagnoseData(0, value, str_key.c_str());
        // Text of blanks only counts as none. The node is sent in any case, with an empty value if
        // nothing was found or there is no store.
        if (value.HasValue() && !UStrConvertor::IsBlankString(value.GetValue()))
            str_text = value.GetValue();
    }
    UMeasReportData node;
    node.SetMeasId(kDiagnosisNodeId);
    node.SetMeasItemType(kDiagnosisKind);
    node.SetLevel(1);
    node.SetFinalValue(str_text);
    NotifyReportData(&node);
}

void UParseReportTemplate::ParseAssignedData(UDBInterface* p_store, const UReportTemplate* p_template,
                                             int32_t n_sub_module)
{
    if (p_store == nullptr || p_template == nullptr)
        return;
    // The provider takes a mutable pointer, so it gets a copy of the template. Declared first, the
    // copy is destroyed after the provider that points to it.
    UReportTemplate copy(*p_template);
    // The provider loads the assignments as it is made.
    const UAssignedDataRptProvider provider(p_store, &copy, n_sub_module);
    std::vector<UMeasDBAssignData> vec_data;
    provider.GetAssignedDataList(vec_data);
    if (vec_data.empty())
        return;
    // The group is not sent itself; it collects the nodes and goes out of scope with the method,
    // after the last of them was delivered.
    UMeasReportData group;
    group.SetNodeType(UMeasReportData::s_nGroupNode);
    for (const UMeasDBAssignData& assigned : vec_data)
    {
        const UMeasDBAssignData::Data& data = assigned.GetData();
        auto* p_node = new UMeasReportData();
        p_node->SetMeasItemType(kAssignedKind);
        p_node->SetNodeType(0);
        p_node->SetLevel(1);
        p_node->SetCaption(ToUtf8(data.m_strName));
        // Text that does not start with a number gives id 0, and anything behind the digits is
        // ignored: 112x gives 112.
        p_node->SetMeasId(static_cast<int32_t>(std::strtol(data.m_strRptName.c_str(), nullptr, 10)));
        p_node->SetFinalValue(data.m_strValue);
        p_node->SetMaxSavedTimes(0);
        const char* sz_unit = UUnitConverter::GetUnitName(data.m_nUnit);
        p_node->SetIndexValue({0, ToUtf8(sz_unit != nullptr ? sz_unit : ""), data.m_bEdit});
        group.AddSubItem(p_node);
        // Sent only after its fields are complete, since the receiver reads the node during this
        // call.
        NotifyReportData(p_node);
    }
}
