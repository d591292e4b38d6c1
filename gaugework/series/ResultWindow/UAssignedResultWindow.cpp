#include "UAssignedResultWindow.h"

#include "RudevUrudev.h"
#include "UAssignInfoExtractor.h"
#include "UBaseMeasOpDef.h"
#include "UButton.h"
#include "UChildMessage.h"
#include "UDBMeasManage.h"
#include "UException.h"
#include "UMatchHelperWrapper.h"
#include "UMeasControllerFinder.h"
#include "UMeasDBCalcHandlerBase.h"
#include "UMeasDataManager.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasResultAssignControl.h"
#include "UMeasResultAssignValueList.h"
#include "UMeasResultAssignValueListItem.h"
#include "UMeasResultAssignValueUI.h"
#include "UMessage.h"
#include "UResultGroupPanel.h"
#include "UResultGroupPanelFactory.h"
#include "UResultWindowMessages.h"
#include "UStepController.h"
#include "UTopmostLayer.h"
#include "UVolFlowStudyResultWindInfoFinder.h"

#include <algorithm>
#include <string>

using namespace UResultWindowMessages;

namespace
{
constexpr int kMsgMenuClosed = 0x1000051;
constexpr int kMsgMenuOther = 0x1000015;
constexpr int kMsgCanAssign = 26250;
constexpr int kMsgAssignCurrent = 26251;
constexpr int kMeasManagerId = UMeasResultAssignValueUI::s_nMeasManagerId;
constexpr const char* kVolumeFlowStudy = "SOPID.GEN.Volume.Flow";
// A general operation: parameter 1 holds this.
constexpr int32_t kGeneralRegion = 1;
constexpr int32_t kLockedStudyParam = 6;

const UMeasResultGroup* FirstOf(const std::vector<UMeasResultGroup>& vec_groups, int32_t n_group_id)
{
    for (const UMeasResultGroup& group : vec_groups)
        if (group.m_nGroupId == n_group_id)
            return &group;
    return nullptr;
}

bool IsStudy(const UBaseMeasOpDef* p_op) { return (p_op->GetOpType() & UBaseMeasOpDef::OP_STUDY) != 0; }

long long AsParam(const void* p) { return static_cast<long long>(reinterpret_cast<intptr_t>(p)); }
} // namespace

UAssignedResultWindow::UAssignedResultWindow(UObject* p_parent, short x, short y)
    : UResultWindow(p_parent, x, y), m_nListOwnerId(s_nResultWindowId)
{
    SubscribeMessage(kMsgMenuClosed);
    SubscribeMessage(kMsgMenuOther);
}

UAssignedResultWindow::~UAssignedResultWindow()
{
    m_pAssignUI.reset();
    DeletePinned();
    m_vecCurrent.clear();
    UnSubscribeMessage(kMsgMenuClosed);
    UnSubscribeMessage(kMsgMenuOther);
}

void UAssignedResultWindow::DeletePinned()
{
    if (m_pPinnedPanel != nullptr)
    {
        DeletePanel(m_pPinnedPanel);
        m_pPinnedPanel = nullptr;
    }
    m_pPinnedGroup.reset();
}

void UAssignedResultWindow::HandleSyncMessage(UMessage* p_msg)
{
    switch (p_msg->Message)
    {
    case s_nMsgResultsChanged:
        UResultWindow::HandleSyncMessage(p_msg);
        if (!mResults.empty())
            m_vecCurrent.assign(1, mResults.back());
        return;
    case s_nMsgAssignEnabled:
        m_nAssignEnabled = static_cast<int32_t>(p_msg->LParam);
        return;
    case kMsgCanAssign:
        p_msg->Result = CanAssign(AllGroups(), CurrentGroupId()) ? 1 : 0;
        return;
    case kMsgAssignCurrent:
        p_msg->Result = AssignCurrentGroup(static_cast<int32_t>(p_msg->LParam)) ? 1 : 0;
        return;
    case UMeasResultAssignValueList::s_nMsgChosen:
        OnAssignChoice(p_msg->LParam);
        return;
    case kMsgMenuClosed:
    case kMsgMenuOther:
    case 0x100200E:
    case 0x1002014:
        CloseAssignList();
        return;
    default:
        UResultWindow::HandleSyncMessage(p_msg);
    }
}

void UAssignedResultWindow::HandleChildRequest(UChildMessage* p_request)
{
    switch (p_request->Message)
    {
    case s_nReqAssignEnabled:
        p_request->Result = m_nAssignEnabled;
        return;
    case s_nReqCanAssign:
        p_request->Result = CanAssign(AllGroups(), static_cast<int32_t>(p_request->LParam)) ? 1 : 0;
        return;
    case s_nReqOpenAssignList:
    {
        auto* p_assign = reinterpret_cast<UAssignRequest*>(static_cast<intptr_t>(p_request->LParam));
        if (p_assign == nullptr)
            return;
        // A pinned group measured on a live Zuvavir image is not assigned.
        if (p_assign->nGroupId == s_nPinnedGroupId)
        {
            UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
            UGUID img_id(0);
            if (p_img != nullptr && p_img->GetCurrentMeasDImgId(img_id) && p_img->IsImgRealTime(img_id))
                return;
        }
        UPoint top_left;
        GetTopLeft(top_left);
        p_assign->nX = top_left.GetX();
        p_assign->nWidth = GetWidth();
        OpenAssignList(*p_assign);
        return;
    }
    default:
        UResultWindow::HandleChildRequest(p_request);
    }
}

short UAssignedResultWindow::GetMaxWidth()
{
    int n_width = 0;
    if (m_pPinnedPanel != nullptr)
    {
        m_pPinnedPanel->SetOthersPresent(!DockChildren().empty());
        m_pPinnedPanel->UpdateWidget();
        n_width = m_pPinnedPanel->GetMaxWidth();
    }
    if (!IsExpanded())
        return static_cast<short>(std::max(n_width, 0));
    return static_cast<short>(std::max<int>(n_width, UDockWidget::GetMaxWidth()));
}

void UAssignedResultWindow::SetExpanded(bool b_expanded)
{
    UResultWindow::SetExpanded(b_expanded);
    if (!b_expanded)
        CloseAssignList();
}

bool UAssignedResultWindow::IsEmpty() const
{
    return mResults.empty() && (m_pPinnedGroup == nullptr || m_pPinnedGroup->m_vecItem.empty());
}

bool UAssignedResultWindow::HasPinnedGroup() const
{
    return m_pPinnedPanel != nullptr && m_pPinnedGroup != nullptr && m_pPinnedGroup->m_bState;
}

void UAssignedResultWindow::CloseAssignList()
{
    if (m_pAssignUI != nullptr)
        m_pAssignUI->CloseList();
}

void UAssignedResultWindow::CloseAssignListOf(int32_t n_group_id)
{
    if (m_pAssignUI != nullptr && m_pAssignUI->GetInfo().request.nGroupId == n_group_id)
        m_pAssignUI->CloseList();
}

int32_t UAssignedResultWindow::CurrentGroupId() const
{
    return m_vecCurrent.empty() ? -1 : m_vecCurrent.front().m_nGroupId;
}

void UAssignedResultWindow::OnResultGroup(const UMeasResultGroup* p_group)
{
    if (p_group == nullptr || p_group->m_nGroupId != s_nPinnedGroupId)
    {
        UResultWindow::OnResultGroup(p_group);
        if (p_group != nullptr && !mResults.empty())
            m_vecCurrent.assign(1, mResults.back());
        return;
    }
    if (m_pPinnedGroup != nullptr && p_group->m_nMeasId == s_nRootStudyId &&
        m_pPinnedGroup->m_nMeasId != s_nRootStudyId)
        DeletePinned();
    if (m_pPinnedPanel == nullptr)
    {
        if (!p_group->m_bState)
            return;
        m_pPinnedGroup = std::make_unique<UMeasResultGroup>(*p_group);
        m_pPinnedPanel = UResultGroupPanelFactory::CreateGroupPanel(this, p_group->m_nGroupId, p_group->m_nMeasId);
        m_pPinnedPanel->SetBgColor(GetBgColor());
        m_pPinnedPanel->ApplyGroup(*m_pPinnedGroup);
        m_pPinnedPanel->Show();
    }
    else if (p_group->m_bState)
    {
        MergeGroup(*m_pPinnedGroup, *p_group);
        m_pPinnedPanel->ApplyGroup(*m_pPinnedGroup);
    }
    else
    {
        CloseAssignListOf(s_nPinnedGroupId);
        m_vecCurrent.erase(std::remove_if(m_vecCurrent.begin(), m_vecCurrent.end(),
                                          [](const UMeasResultGroup& g) { return g.m_nGroupId == s_nPinnedGroupId; }),
                           m_vecCurrent.end());
        DeletePinned();
        if (IsEmpty())
            SetHeight(0);
        UpdateWidget();
        return;
    }
    UpdateWidget();
    m_vecCurrent.assign(1, *m_pPinnedGroup);
}

void UAssignedResultWindow::RemoveGroup(int32_t n_group_id)
{
    CloseAssignListOf(n_group_id);
    m_vecCurrent.erase(std::remove_if(m_vecCurrent.begin(), m_vecCurrent.end(),
                                      [n_group_id](const UMeasResultGroup& g) { return g.m_nGroupId == n_group_id; }),
                       m_vecCurrent.end());
    UResultWindow::RemoveGroup(n_group_id);
}

int UAssignedResultWindow::ComputeHeight(int n_available)
{
    int n_start = m_pTitleBar->GetHeight();
    if (m_pPinnedPanel != nullptr)
    {
        m_pPinnedPanel->PopToTop();
        n_start += m_pPinnedPanel->GetMaxHeight();
    }
    if (!IsExpanded())
        return n_start;
    const int n_used = LayoutPanels(n_available, n_start);
    const auto& mDockChildren = DockChildren();
    ZUF_ASSERT(mDockChildren.size() == mLayoutDatas.size());
    return std::min(n_available, n_used);
}

void UAssignedResultWindow::PlacePanels()
{
    if (GetHeight() <= 0)
        return;
    int y = m_pTitleBar->GetHeight();
    if (m_pPinnedPanel != nullptr)
    {
        m_pPinnedPanel->SetWidth(GetWidth());
        m_pPinnedPanel->SetHeight(m_pPinnedPanel->GetMaxHeight());
        m_pPinnedPanel->SetPosi(0, static_cast<short>(y));
        m_pPinnedPanel->PopToTop();
        m_pPinnedPanel->UpdateWidget();
        y += m_pPinnedPanel->GetHeight();
    }
    for (const LayoutRecord& record : mLayoutDatas)
    {
        record.pPanel->SetWidth(GetWidth());
        record.pPanel->SetHeight(record.nHeight);
        record.pPanel->SetPosi(0, static_cast<short>(y));
        record.pPanel->UpdateWidget();
        y += record.nHeight;
    }
}

std::vector<UMeasResultGroup*> UAssignedResultWindow::SearchOrder()
{
    std::vector<UMeasResultGroup*> groups = UResultWindow::SearchOrder();
    if (m_pPinnedGroup != nullptr)
        groups.insert(groups.begin(), m_pPinnedGroup.get());
    return groups;
}

std::vector<UMeasResultGroup> UAssignedResultWindow::AllGroups() const
{
    std::vector<UMeasResultGroup> vec_groups(mResults.begin(), mResults.end());
    if (m_pPinnedGroup != nullptr)
        vec_groups.push_back(*m_pPinnedGroup);
    return vec_groups;
}

UBaseMeasOpDef* UAssignedResultWindow::ResolveGeneralOperation(const std::vector<UMeasResultGroup>& vec_groups,
                                                               int32_t n_group_id)
{
    const UMeasResultGroup* p_group = FirstOf(vec_groups, n_group_id);
    int32_t n_meas_id = p_group != nullptr ? p_group->m_nMeasId : -1;
    static const char* const s_aVolumeFlowParts[] = {"B.MOPID.GEN.Vas.Area", "D.MOPID.GEN.D.Trace.TAMEAN",
                                                     "D.MOPID.GEN.D.Trace.TAMAX"};
    if (UMeasDefFacade::IsUniqueNameMatched(n_meas_id, s_aVolumeFlowParts, 3))
    {
        // A part of a volume-flow study stands for the whole study.
        UVolFlowStudyResultWindInfoFinder finder(n_group_id);
        SendSyncMessage(kMeasManagerId, UMeasResultAssignValueUI::s_nMsgTravelTree, 0, AsParam(&finder));
        if (finder.m_nStudyId > 0)
            n_meas_id = finder.m_nStudyId;
    }
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    return p_defs != nullptr ? p_defs->GetOpItemById(n_meas_id) : nullptr;
}

bool UAssignedResultWindow::CanAssign(const std::vector<UMeasResultGroup>& vec_groups, int32_t n_group_id)
{
    UBaseMeasOpDef* p_op = ResolveGeneralOperation(vec_groups, n_group_id);
    if (p_op == nullptr)
        return false;
    const UMeasResultGroup* p_group = FirstOf(vec_groups, n_group_id);
    if (p_op->getParameter(1) == kGeneralRegion && (p_group == nullptr || !p_group->m_bLoaded) &&
        !(IsStudy(p_op) && p_op->HasParameter(kLockedStudyParam)))
        return true;
    return IsStudy(p_op) && std::string(p_op->GetUniqueName()) == kVolumeFlowStudy;
}

void UAssignedResultWindow::CollectQualifierTerms(int32_t n_group_id, const std::vector<UMeasResultGroup>& vec_groups,
                                                  std::vector<UMeasResultItemProperty>& vec_terms)
{
    const UMeasResultGroup* p_group = FirstOf(vec_groups, n_group_id);
    if (p_group == nullptr || p_group->m_vecItem.empty())
        return;
    const std::vector<UMeasResultItemProperty>& vec_first = p_group->m_vecItem.front().m_vecProperty;
    vec_terms.insert(vec_terms.end(), vec_first.begin(), vec_first.end());
}

void UAssignedResultWindow::OpenAssignList(const UAssignRequest& request)
{
    m_pAssignUI.reset();
    const std::vector<UMeasResultGroup> vec_groups = AllGroups();
    UBaseMeasOpDef* p_general = ResolveGeneralOperation(vec_groups, request.nGroupId);
    // The diameter and area of a vessel are no items of their own to match.
    std::vector<int32_t> vec_item_ids;
    static const char* const s_aVesselParts[] = {"B.GEN.Vas.Diam", "B.GEN.Vas.Area"};
    for (const UMeasResultGroup& group : vec_groups)
    {
        if (group.m_nGroupId != request.nGroupId)
            continue;
        for (const UMeasResultItem& item : group.m_vecItem)
        {
            const int32_t n_item = item.GetItemId();
            if (!UMeasDefFacade::IsUniqueNameMatched(n_item, s_aVesselParts, 2))
                vec_item_ids.push_back(n_item);
        }
    }
    std::vector<UMeasResultItemProperty> vec_terms;
    CollectQualifierTerms(request.nGroupId, vec_groups, vec_terms);
    if (p_general == nullptr)
        return;
    UMeasResultAssignValueUI::AssignInfo info;
    info.request = request;
    info.pGeneralOp = p_general;
    UMatchHelperWrapper::GetMatchedList(p_general, info.vecCandidates, vec_terms, vec_item_ids);
    info.vecTerms = vec_terms;
    m_pAssignUI = std::make_unique<UMeasResultAssignValueUI>(
        m_nListOwnerId, std::make_unique<UAssignInfoExtractor>(request.nGroupId, this), std::move(info));
    auto* p_list = new UMeasResultAssignValueList(RudevUrudev::GetTopmostLayer(), m_nListOwnerId);
    m_pAssignUI->SetList(p_list);
    m_pAssignUI->FillList();
    m_pAssignUI->PlaceList();
    p_list->SetBgColor(0x202020);
    p_list->SetFgColor(0xAAAAAA);
    p_list->SetTransparentToParent(true);
    p_list->SetBorderStyle(0, 1);
    p_list->Show();
}

void UAssignedResultWindow::OnAssignChoice(long long n_index)
{
    if (m_pAssignUI != nullptr)
    {
        UMeasResultAssignValueList* p_list = m_pAssignUI->GetList();
        UMeasResultAssignValueListItem* p_entry =
            n_index >= 0 && p_list != nullptr ? p_list->GetEntry(static_cast<int>(n_index)) : nullptr;
        if (p_entry != nullptr)
        {
            const int32_t n_code = p_entry->GetCode();
            if (n_code == UMeasResultAssignValueListItem::s_nCodeCancel)
                PostMessage(m_pAssignUI->GetOwnerId(), UMeasResultAssignValueUI::s_nMsgCloseList, 0, 0);
            else if (n_code == UMeasResultAssignValueListItem::s_nCodeNew)
                m_pAssignUI->CreateNewItem();
            else
                m_pAssignUI->AssignTo(n_code);
            // Whatever was chosen, the stored data are checked again.
            if (UDBMeasManage* p_store = UMeasDataManager::Instance()->GetCurMeasDB())
            {
                p_store->CheckRptCustomDataValidity();
                if (UMeasDBCalcHandlerBase* p_calc = p_store->GetCalculator())
                    p_calc->CheckCalcMethodChange(true);
                p_store->CheckSWEIMeasDataValidity();
            }
            PostMessage(kMeasManagerId, UMeasResultAssignValueUI::s_nMsgRefreshMeasured, 0, 0);
        }
        SendSyncMessage(s_nResultWindowId, s_nMsgActivePanel, 0, 0);
    }
    PublishMessage(s_nMsgAssignChosen, 0, 0);
}

bool UAssignedResultWindow::AssignCurrentGroup(int32_t n_op_id)
{
    const int32_t n_group_id = CurrentGroupId();
    const std::vector<UMeasResultGroup> vec_groups = AllGroups();
    UBaseMeasOpDef* p_general = ResolveGeneralOperation(vec_groups, n_group_id);
    std::vector<UMeasResultItemProperty> vec_terms;
    CollectQualifierTerms(n_group_id, vec_groups, vec_terms);
    if (p_general == nullptr)
        return false;
    const UAssignInfoExtractor extractor(n_group_id, this);
    const bool b_saved = AssignGeneralToApplication(extractor, p_general, n_op_id, vec_terms);
    UBaseMeasController* p_controller = UMeasControllerFinder::GetControllerByGroupId(n_group_id);
    if (p_controller != nullptr && p_controller->GetMeasId() != s_nRootStudyId)
        if (auto* p_step = dynamic_cast<UStepController*>(p_controller))
            p_step->ChangeRulerColor(1);
    CloseAssignList();
    return b_saved;
}

bool UAssignedResultWindow::AssignGeneralToApplication(const UAssignInfoExtractor& extractor,
                                                       UBaseMeasOpDef* p_general, int32_t n_app_op_id,
                                                       const std::vector<UMeasResultItemProperty>& vec_terms)
{
    if (p_general == nullptr)
    {
        UException::Assert("NULL != p_gen_item", "", __FILE__, __LINE__);
        return false;
    }
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    UBaseMeasOpDef* p_app = p_defs != nullptr ? p_defs->GetOpItemById(n_app_op_id) : nullptr;
    if (p_app == nullptr)
    {
        UException::Assert("NULL != p_app_meas_op", "", __FILE__, __LINE__);
        return false;
    }
    if (!UMatchHelperWrapper::IsMatch(p_general, p_app, vec_terms))
        return false;
    const bool b_saved = UMeasResultAssignControl::SaveResult(extractor.GetGroupId(), extractor.GetChannel(),
                                                              extractor.GetItems(), p_general, p_app, vec_terms);
    SendSyncMessage(s_nResultWindowId, s_nMsgActivePanel, 0, 0);
    return b_saved;
}
