/*
 * Creates custom measurements through UCustomMeasItemGenerator and finds existing ones that
 * already serve. After a creation, the package's dependent graph is initialised again, the new
 * results are offered to the report template of the current exam, and a change message goes out.
 * The search rebuilds the full name a creation would give, looks for an op of that name and has
 * the match helper compare it with the source. The names composed here must therefore follow the
 * rules of the generator. Both ways read the source op id from the caller's creation record, which
 * must be set beforehand.
 */
#include "UCustomNewItemProcessor.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UCustomCreateItemData.h"
#include "UCustomMeasItemGenerator.h"
#include "UEMDefine.h"
#include "UException.h"
#include "UMatchHelperWrapper.h"
#include "UMeasBasicUtils.h"
#include "UMeasCodes.h"
#include "UMeasDefIterators.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDependentGraph.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasOpResultTools.h"
#include "UMeasPackDefEx.h"
#include "UObject.h"
#include "UReportTemplate.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
constexpr int32_t kProcParamRegion = 1;
constexpr int32_t kProcGeneralRegion = 1;
constexpr int32_t kProcMeaningAngle = 69;

UMeasDefManagerEx* ProcDefs() { return UMeasDefManagerEx::GetInstance(); }

UBaseMeasOpDef* ProcSourceOp(int32_t n_op_id)
{
    if (n_op_id == UMeasDefManagerEx::s_nAutoCalcOpId)
        return ProcDefs()->CheckAutoCalcOp();
    return ProcDefs()->GetOpItemById(n_op_id);
}

// Pointers travel as message parameters in a long long, and ProcAnswer turns a result back into a
// pointer. The object behind the pointer must live until the synchronous send returns.
long long ProcParam(const void* p_value) { return static_cast<long long>(reinterpret_cast<intptr_t>(p_value)); }

template <class T> T* ProcAnswer(long long n_result)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(n_result));
}

bool ProcIsOpNode(int32_t n_type)
{
    return (n_type >= 10 && n_type <= 12) || (n_type >= 30 && n_type <= 33) || (n_type >= 40 && n_type <= 42);
}

bool ProcIsItemNode(int32_t n_type) { return n_type >= 20 && n_type <= 27; }

// The ids of a calculation op's usable sub ops, read before anything may
// change the op.
std::vector<int32_t> ProcUsableSubOps(UCalcOpDef* p_calc)
{
    std::vector<int32_t> vec_subs;
    UMeasCompositeOpDef::SubOpIterator it(p_calc);
    while (it.Next())
    {
        if (it.Current() != nullptr)
            vec_subs.push_back(it.Current()->GetNodeId());
    }
    return vec_subs;
}

// The parameter is a flag and not a count: 0 follows the creation of an op, and 1 tells that the
// report template received items, however many.
void ProcNotify(short n_items_added)
{
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(UCustomNewItemProcessor::s_nNotifyId, UCustomNewItemProcessor::s_nMsgCustomItemChanged, 1,
                           n_items_added);
}
} // namespace

int32_t UCustomNewItemProcessor::GenerateCustomItem(const char* sz_name, int32_t n_pack_id, UCustomCreateItemData& data,
                                                    UMeasQualifier* p_qualifier)
{
    data.m_nPackId = n_pack_id;
    UCustomMeasItemGenerator generator(data);
    UBaseMeasOpDef* p_op = generator.Create(sz_name, n_pack_id, data.m_nSrcOpId, p_qualifier);
    // Nothing was created, so neither the template nor the listeners hear of it.
    if (p_op == nullptr)
        return -1;
    const int32_t n_new_id = p_op->GetNodeId();
    // Initialised after the creation, so that the graph is built with the new definitions in
    // place.
    if (UMeasDependentGraph* p_graph = UMeasDependentGraphManager::GetInstance()->GetMeasDependentGraph(n_pack_id))
        p_graph->Init(n_pack_id);
    const bool b_imt = ProcDefs()->GetUniqueNameById(data.m_nSrcOpId) != nullptr &&
                       std::strstr(ProcDefs()->GetUniqueNameById(data.m_nSrcOpId), ".IMT") != nullptr;
    // The template comes before the message below, so a receiver finds it up to date. One creation
    // can send two messages: first 1 from the template step, then 0 from here.
    AppendToReportTemplate(n_new_id, data.m_nSrcOpId, b_imt);
    ProcNotify(0);
    return n_new_id;
}

// Offers the new op to the current template, and an IMT op to the IMT template as well. The IMT
// template takes the op itself; other templates take the single result items.
void UCustomNewItemProcessor::AppendToReportTemplate(int32_t n_new_op_id, int32_t n_src_op_id, bool b_imt)
{
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    const UGUID exam_mode = p_img != nullptr ? p_img->GetCurExamMode() : UGUID(0);
    UObject sender(nullptr, 0);
    // The service keeps the current template; the caller does not own it.
    auto* p_template =
        ProcAnswer<UReportTemplate>(sender.SendSyncMessage(s_nStudyDBServiceId, s_nMsgTemplateOfExam, 1, ProcParam(&exam_mode)));
    if (p_template == nullptr)
        return;
    const std::string str_id = p_template->GetId();
    // With the IMT template current, an op of another kind adds nothing and the work ends here.
    if (str_id == s_szIMTTemplate)
    {
        if (b_imt)
            p_template->AddOneItem(n_new_op_id);
        return;
    }
    if (b_imt)
    {
        // A template asked for by id belongs to the caller.
        std::unique_ptr<UReportTemplate> p_imt(ProcAnswer<UReportTemplate>(
            sender.SendSyncMessage(s_nStudyDBServiceId, s_nMsgTemplateById, 0, ProcParam(s_szIMTTemplate))));
        if (p_imt != nullptr)
            p_imt->AddOneItem(n_new_op_id);
    }
    // A template with a single report study must have a custom study to receive items; any other
    // single study is left as it is.
    const bool b_single = !p_template->IsRptStudyListUsed();
    if (b_single && dynamic_cast<UMeasRptStudyDefCustom*>(p_template->GetRptStudy()) == nullptr)
        return;
    if (UEMDefine::IsEMRptTemplateId(str_id.c_str()) || str_id == s_szIVFTemplate)
        return;

    std::vector<int32_t> vec_items;
    const std::string str_src = ProcDefs()->GetUniqueNameById(n_src_op_id);
    // These two ops list their results through GetResultList, which also descends into sub ops.
    // For the others the angle result is looked up separately and added when there is one.
    if (str_src == "D.COPID_GEN.RatioVel" || str_src == "D.COPID_GEN.RatioVTI")
    {
        GetResultList(n_new_op_id, vec_items);
    }
    else
    {
        UMeasOpResultTools::GetAllResultList(n_new_op_id, vec_items);
        const int32_t n_angle = GetAngleResult(n_new_op_id);
        if (n_angle != -1)
            vec_items.push_back(n_angle);
    }
    // A template of several report studies receives no items.
    if (!b_single)
        return;
    bool b_added = false;
    for (int32_t n_item : vec_items)
    {
        if (p_template->IsItemExist(n_item))
            continue;
        // Lets through custom items alone: the node must be an item, and items of the general
        // region stay out.
        UPersistDAGData* p_node = ProcDefs()->SearchNode(n_item);
        auto* p_def = dynamic_cast<UMeasDAGNode*>(p_node);
        if (p_def == nullptr || !ProcIsItemNode(p_def->GetNodeType()) ||
            p_def->getParameter(kProcParamRegion) == kProcGeneralRegion)
            continue;
        p_template->AddOneItem(n_item);
        b_added = true;
    }
    if (b_added)
        ProcNotify(1);
}

// A name hit is not enough. For a calculation op the candidate may come from one of its sub ops,
// so the match helper compares it with the source op itself, and a mismatch gives -1 just like no
// hit.
int32_t UCustomNewItemProcessor::GetExsitingMeasItem(const char* sz_name, int32_t /*n_pack_id*/,
                                                    UCustomCreateItemData& data)
{
    UBaseMeasOpDef* p_std_def = ProcSourceOp(data.m_nSrcOpId);
    ZUF_ASSERT(p_std_def);
    if (p_std_def == nullptr)
        return -1;
    UBaseMeasOpDef* p_candidate = FindNameRepeatOp(sz_name, data.m_nSrcOpId);
    if (p_candidate == nullptr)
        return -1;
    return UMatchHelperWrapper::IsMatch(p_std_def, p_candidate, {}) ? p_candidate->GetNodeId() : -1;
}

// Builds the name the generator would give. A measure op called "Dist" with three results and the
// name "A" is searched as "A Dist", and with one result as "A"; a calculation op always gets the
// composed form. If a calculation op's own name is not found, its sub ops are tried in turn.
UBaseMeasOpDef* UCustomNewItemProcessor::FindNameRepeatOp(const char* sz_name, int32_t n_src_op_id)
{
    UBaseMeasOpDef* p_src = ProcSourceOp(n_src_op_id);
    if (p_src == nullptr || sz_name == nullptr)
        return nullptr;
    const std::string str_full_src = p_src->GetFullName();
    std::string str_full;
    if (p_src->IsMeasOp())
    {
        // 255 is the meaning CreateMeasOp passes for the op's own name; another value could
        // compose a different name here.
        str_full = UCustomMeasItemGenerator::GetNewName(p_src, 255, sz_name, str_full_src.c_str());
    }
    else
    {
        str_full = sz_name;
        UCustomMeasItemGenerator::CompositName(str_full, str_full_src.c_str());
    }
    if (UBaseMeasOpDef* p_found = FindMeasOpBy(str_full.c_str()))
        return p_found;
    auto* p_calc = dynamic_cast<UCalcOpDef*>(p_src);
    if (p_calc == nullptr || !p_src->IsCalcOp())
        return nullptr;
    const std::vector<int32_t> vec_subs = ProcUsableSubOps(p_calc);
    for (int32_t n_sub : vec_subs)
    {
        if (UBaseMeasOpDef* p_found = FindNameRepeatOp(sz_name, n_sub))
            return p_found;
    }
    return nullptr;
}

// The first hit wins: the custom top package is searched before the studies of the packages, and
// those in the order B, M, D. In the top package the custom mark is trimmed before comparing,
// while in the studies the full name must be equal as it stands.
UBaseMeasOpDef* UCustomNewItemProcessor::FindMeasOpBy(const char* sz_full_name)
{
    if (sz_full_name == nullptr)
        return nullptr;
    if (UMeasPackDefEx* p_top = ProcDefs()->GetCustomOpTopPack())
    {
        for (int32_t i = 0; i < p_top->GetChildsNum(); ++i)
        {
            auto* p_op = dynamic_cast<UBaseMeasOpDef*>(p_top->GetChildData(i));
            if (p_op != nullptr && ProcIsOpNode(p_op->GetNodeType()) &&
                UMeasBasicUtils::TrimCustomMark(p_op->GetFullName().c_str()) == sz_full_name)
                return p_op;
        }
    }
    UMeasPackIterator it(0, true);
    while (it.Next())
    {
        UMeasPackDefEx* p_pack = it.Current();
        if (p_pack == nullptr)
            continue;
        for (int n_view : {MEAS_VIEW_B, MEAS_VIEW_M, MEAS_VIEW_D})
        {
            if (UBaseMeasOpDef* p_found = FindMeasOpByNameInStudy(sz_full_name, p_pack->GetStudy4Image(n_view)))
                return p_found;
        }
    }
    return nullptr;
}

// Goes through nested studies depth first. A study is searched but is never itself the answer. The
// sub ops are gathered first, so the iterator is gone before the search descends.
UBaseMeasOpDef* UCustomNewItemProcessor::FindMeasOpByNameInStudy(const char* sz_full_name, UMeasStudyDefEx* p_study)
{
    if (sz_full_name == nullptr || p_study == nullptr)
        return nullptr;
    std::vector<UBaseMeasOpDef*> vec_subs;
    {
        UMeasCompositeOpDef::SubOpIterator it(p_study, 47, true);
        while (it.Next())
            vec_subs.push_back(it.Current());
    }
    for (UBaseMeasOpDef* p_sub : vec_subs)
    {
        if (p_sub == nullptr)
            continue;
        if ((p_sub->IsMeasOp() || p_sub->IsCalcOp()) && !p_sub->IsStudyOp() && p_sub->GetFullName() == sz_full_name)
            return p_sub;
        if (p_sub->IsStudyOp())
        {
            if (UBaseMeasOpDef* p_found = FindMeasOpByNameInStudy(sz_full_name, dynamic_cast<UMeasStudyDefEx*>(p_sub)))
                return p_found;
        }
    }
    return nullptr;
}

// The first angle result with a target counts. -1 stands for no such result and is also the answer
// for an op that is not a measure op.
int32_t UCustomNewItemProcessor::GetAngleResult(int32_t n_op_id)
{
    UBaseMeasOpDef* p_op_def = ProcDefs()->GetOpItemById(n_op_id);
    ZUF_ASSERT(p_op_def);
    if (p_op_def == nullptr || !p_op_def->IsMeasOp())
        return -1;
    UMeasOpDef::OpResult it(p_op_def);
    while (it.Next())
    {
        if (it.CurrentType() == kProcMeaningAngle && it.CurrTarget() != nullptr)
            return it.CurrTarget()->GetNodeId();
    }
    return -1;
}

// For a calculation op the results of its sub ops come first, then its own items.
void UCustomNewItemProcessor::GetResultList(int32_t n_op_id, std::vector<int32_t>& vec_items)
{
    UBaseMeasOpDef* p_op_def = ProcDefs()->GetOpItemById(n_op_id);
    ZUF_ASSERT(p_op_def);
    if (p_op_def == nullptr)
        return;
    if (p_op_def->IsMeasOp())
    {
        UMeasOpDef::OpResult it(p_op_def);
        while (it.Next())
        {
            if (it.CurrTarget() == nullptr)
                continue;
            const int32_t n_item = it.CurrTarget()->GetNodeId();
            // An item already in the list moves to the end instead of appearing twice: 4, 7, 9
            // with result 7 becomes 4, 9, 7.
            vec_items.erase(std::remove(vec_items.begin(), vec_items.end(), n_item), vec_items.end());
            vec_items.push_back(n_item);
        }
        return;
    }
    auto* p_calc = dynamic_cast<UCalcOpDef*>(p_op_def);
    if (p_calc == nullptr || !p_op_def->IsCalcOp())
        return;
    const std::vector<int32_t> vec_subs = ProcUsableSubOps(p_calc);
    for (int32_t n_sub : vec_subs)
        GetResultList(n_sub, vec_items);
    // Sub ops are children as well; the cast skips them here because their results were gathered
    // above.
    for (int32_t i = 0; i < p_calc->GetChildsNum(); ++i)
    {
        if (auto* p_item = dynamic_cast<UBaseMeasItemDefEx*>(p_calc->GetChildData(i)))
            vec_items.push_back(p_item->GetNodeId());
    }
}
