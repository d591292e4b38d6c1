/*
 * Keeps an exam mode's general custom package as plain values, in one slot per view, and turns
 * those values back into studies of the definition graph. InitialData finds or creates the package
 * and fills the slots; ProcessRequest then reads and changes the slots alone, without touching a
 * study. UpdateAllStudyItem writes the slots into the package's studies, so edits reach the graph
 * only when it runs. InitialData has to come first, since it supplies the package id that the
 * write looks up.
 */
#include "UMeasGenPresetPageController.h"

#include "UBaseMeasOpDef.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UMeasCodes.h"
#include "UMeasDAG.h"
#include "UMeasDefIterators.h"
#include "UMeasDefManagerEx.h"
#include "UMeasIdGenerator.h"
#include "UMeasPackDefEx.h"
#include "UMeasPresetPanelCotrollerBase.h"
#include "UPresetModelUtil.h"

namespace
{
constexpr int32_t kGeneralCustomPacks = UMeasPackIterator::FILTER_GENERAL | UMeasPackIterator::FILTER_CUSTOM;
constexpr int32_t kGeneralRegion = 1;
// Every kind of sub-op.
constexpr int32_t kAllKinds = 47;
constexpr int32_t kDefaultStudyOrder = 2;

UMeasDefManagerEx* Defs() { return UMeasDefManagerEx::GetInstance(); }
} // namespace

// The slots do not follow the order of the table: M maps to 2 and C to 1, so callers must use this
// lookup instead of counting views. An unlisted view gives -1, which must not be used as an index.
int32_t UMeasGenPresetPageController::ViewType2Index(int32_t n_view)
{
    static const int32_t kSlots[][2] = {{MEAS_VIEW_B, 0}, {MEAS_VIEW_M, 2}, {MEAS_VIEW_C, 1}, {MEAS_VIEW_D, 3}};
    for (const auto& pair : kSlots)
        if (pair[0] == n_view)
            return pair[1];
    return -1;
}

void UMeasGenPresetPageController::InitialData(const UGUID& exam_mode)
{
    for (auto& vec_ops : m_arrOpList)
        vec_ops.clear();
    m_ExamMode = exam_mode;
    UMeasPackIterator it(exam_mode, kGeneralCustomPacks, false);
    if (it.Next() && it.Current() != nullptr)
    {
        m_nGenPack = it.Current()->GetNodeId();
        SetPack(it.Current());
    }
    // These values must be in place before CreatEmptyPackage runs, because CreatStudy copies the
    // slots into each new study: order 2, no default op and, with the lists cleared above, no
    // operations. For a package that was found they also overwrite the order SetPack has read,
    // which the last loop reads again.
    for (int32_t i = 0; i < s_nSlotCount; ++i)
    {
        m_arrStudyOrder[i] = kDefaultStudyOrder;
        m_arrDefaultOp[i] = -1;
    }
    if (m_nGenPack == -1)
        CreatEmptyPackage(exam_mode);
    UMeasPackDefEx* p_pack = Defs()->GetPackDef(m_nGenPack);
    if (p_pack == nullptr)
        return;
    for (MEAS_VIEW_TYPE e_view : UMeasPresetPanelCotrollerBase::m_sViewType)
        if (UMeasStudyDefEx* p_study = p_pack->GetStudy4Image(e_view))
        {
            const int32_t n_slot = ViewType2Index(e_view);
            m_arrStudyOrder[n_slot] = p_study->getParameter(5);
            m_arrDefaultOp[n_slot] = p_study->GetDefaultId();
        }
}

void UMeasGenPresetPageController::SetPack(UMeasPackDefEx* p_pack)
{
    if (p_pack == nullptr)
        return;
    for (int32_t n_view : {MEAS_VIEW_B, MEAS_VIEW_M, MEAS_VIEW_C, MEAS_VIEW_D})
    {
        UMeasStudyDefEx* p_study = p_pack->GetStudy4Image(n_view);
        if (p_study == nullptr)
            continue;
        const int32_t n_slot = ViewType2Index(n_view);
        m_arrStudyOrder[n_slot] = p_study->getParameter(5);
        std::vector<int32_t>& vec_ops = m_arrOpList[n_slot];
        vec_ops.clear();
        UMeasCompositeOpDef::SubOpIterator sub(p_study, kAllKinds, false);
        while (sub.Next())
            vec_ops.push_back(sub.Current()->GetNodeId());
    }
}

int32_t UMeasGenPresetPageController::CreatEmptyPackage(const UGUID& exam_mode)
{
    UMeasIdGenerator* p_ids = Defs()->GetIdGenerator();
    const int32_t n_id = p_ids != nullptr ? p_ids->Generate(UMeasIdGenerator::ID_NS_PACK) : -1;
    if (n_id < 0)
        return -1;
    auto* p_pack = new UMeasPackDefExCustom(n_id, UPresetModelUtil::Translate("").c_str());
    p_pack->SetAppRegion(kGeneralRegion);
    for (MEAS_VIEW_TYPE e_view : UMeasPresetPanelCotrollerBase::m_sViewType)
    {
        const int32_t n_study = p_ids->Generate(UMeasIdGenerator::ID_NS_STUDY);
        // A view whose study id cannot be generated is left out; the package is still made with
        // the others.
        if (n_study < 0)
            continue;
        if (Defs()->GetStudyDef(n_study) != nullptr)
            UException::Assert("UMeasDefManagerEx::GetInstance()->GetStudyDef(id) == NULL", "", __FILE__, __LINE__);
        if (UMeasStudyDefExCustom* p_study = CreatStudy(n_study, e_view, exam_mode))
            p_pack->SetStudy4Image(e_view, p_study);
    }
    // The studies are already in the graph through CreatStudy; the package joins them before it is
    // applied to the exam mode.
    Defs()->GetDAG()->AttachNode(p_pack);
    Defs()->ApplyPackToExam(exam_mode, p_pack, false, false);
    m_nGenPack = n_id;
    return n_id;
}

UMeasStudyDefExCustom* UMeasGenPresetPageController::CreatStudy(int32_t n_id, int32_t n_view, const UGUID&)
{
    // The standard study of the same view lends its caption and its node id; when the package or
    // the study is missing, -1 is passed in place of the id.
    UMeasPackDefEx* p_std_pack = Defs()->GetPackDef(s_nStandardGeneralPack);
    UMeasStudyDefEx* p_std = p_std_pack != nullptr ? p_std_pack->GetStudy4Image(n_view) : nullptr;
    auto* p_study = new UMeasStudyDefExCustom(n_id, kGeneralRegion, p_std != nullptr ? p_std->GetCaption() : "",
                                              p_std != nullptr ? p_std->GetNodeId() : -1);
    Defs()->GetDAG()->AttachNode(p_study);
    UpdateStudyItem(p_study, n_view);
    return p_study;
}

void UMeasGenPresetPageController::UpdateStudyItem(UMeasStudyDefEx* p_study, int32_t n_view)
{
    const int32_t n_slot = ViewType2Index(n_view);
    if (p_study == nullptr || n_slot < 0)
        return;
    // The study is emptied first so that the slot's list replaces its operations rather than
    // adding to them. Ids that resolve to no operation are skipped.
    p_study->RemoveAll(false);
    for (int32_t n_op : m_arrOpList[n_slot])
        if (UBaseMeasOpDef* p_op = Defs()->GetOpItemById(n_op))
            p_study->AddSubOp(p_op);
    p_study->setParameter(5, m_arrStudyOrder[n_slot]);
    p_study->SetDataChanged(true);
    // A default id that resolves to no operation removes the study's default instead of leaving
    // the old one.
    if (UBaseMeasOpDef* p_default = Defs()->GetOpItemById(m_arrDefaultOp[n_slot]))
        p_study->SetDefault(p_default);
    else
    {
        p_study->RemoveDefaultInfo();
        p_study->SetDataChanged(true);
    }
}

void UMeasGenPresetPageController::UpdateAllStudyItem()
{
    UMeasPackDefEx* gen_pack = Defs()->GetPackDef(m_nGenPack);
    ZUF_ASSERT(NULL != gen_pack);
    if (gen_pack == nullptr)
        return;
    for (MEAS_VIEW_TYPE e_view : UMeasPresetPanelCotrollerBase::m_sViewType)
        UpdateStudyItem(gen_pack->GetStudy4Image(e_view), e_view);
}

bool UMeasGenPresetPageController::ProcessRequest(UChildMessage* p_msg)
{
    if (p_msg == nullptr)
        return false;
    const int32_t n_slot = ViewType2Index(p_msg->WParam);
    const bool b_known = p_msg->Message == REQ_SET_OP_LIST || p_msg->Message == REQ_GET_OP_LIST ||
                         p_msg->Message == REQ_GET_STUDY_ORDER || p_msg->Message == REQ_SET_STUDY_ORDER ||
                         p_msg->Message == REQ_SET_DEFAULT_OP || p_msg->Message == REQ_GET_DEFAULT_OP;
    if (!b_known || n_slot < 0)
        return false;
    // LParam is a pointer for the two list requests and a plain number for the other two setters,
    // so p_vector may be dereferenced only in the list cases.
    auto* p_vector = UPresetModelUtil::Pointer<std::vector<int32_t>>(p_msg->LParam);
    switch (p_msg->Message)
    {
    case REQ_SET_OP_LIST:
        if (p_vector != nullptr)
            m_arrOpList[n_slot] = *p_vector;
        break;
    case REQ_GET_OP_LIST:
        // Appends, so a caller that wants just this slot's list must pass an empty vector: one
        // holding 7 comes back as 7 followed by the slot's ids.
        if (p_vector != nullptr)
            p_vector->insert(p_vector->end(), m_arrOpList[n_slot].begin(), m_arrOpList[n_slot].end());
        break;
    case REQ_GET_STUDY_ORDER: p_msg->Result = m_arrStudyOrder[n_slot]; break;
    case REQ_SET_STUDY_ORDER: m_arrStudyOrder[n_slot] = static_cast<int32_t>(p_msg->LParam); break;
    case REQ_SET_DEFAULT_OP: m_arrDefaultOp[n_slot] = static_cast<int32_t>(p_msg->LParam); break;
    case REQ_GET_DEFAULT_OP: p_msg->Result = m_arrDefaultOp[n_slot]; break;
    default: break;
    }
    return true;
}
