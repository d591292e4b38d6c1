/*
 * Fills, places and acts on one opened value-assignment list. FillList narrows the candidates and
 * builds the entries, after which PlaceList can work from the list's size. AssignTo and
 * CreateNewItem hand the results to UMeasResultAssignControl, then post a close request to the
 * owner and send a refresh to the measurement manager. Both still read members after posting the
 * close, so they count on it not being handled at once.
 */
#include "UMeasResultAssignValueUI.h"

#include "NLSTranslate.h"
#include "RudevUrudev.h"
#include "UAssignInfoExtractor.h"
#include "UBaseMeasOpDef.h"
#include "UClearMeasControllerById.h"
#include "UCustomCreateItemData.h"
#include "UCustomNewItemDialog.h"
#include "UDBMeasManage.h"
#include "UException.h"
#include "ULayoutInfoFile.h"
#include "UMeasDataInfo.h"
#include "UMeasDataManager.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasFactory.h"
#include "UMeasOpResultTools.h"
#include "UMeasParamMng.h"
#include "UMeasResultAssignControl.h"
#include "UMeasResultAssignValueList.h"
#include "UMeasResultAssignValueListItem.h"
#include "UObject.h"
#include "USysLayer.h"
#include "UZufGuiDataExchangeCenter.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace
{
// A general operation with this node id makes ClearVolumeFlowSource clear the vessel area; any
// other qualifies only by the volume-flow study's name.
constexpr int32_t kRootStudyId = 101;
constexpr const char* kVolumeFlowStudy = "SOPID.GEN.Volume.Flow";
constexpr const char* kVesselArea = "B.MOPID.GEN.Vas.Area";

int LayoutKey(const char* sz_key) { return ULayoutInfoFile::GetInstance()->GetKeyValue(sz_key); }

// Messages whose sender does not matter go from an object of no parent.
long long SendToManager(int n_message, long long n_lparam)
{
    UObject sender(nullptr, 0);
    return sender.SendSyncMessage(UMeasResultAssignValueUI::s_nMeasManagerId, n_message, 0, n_lparam);
}

void PostToOwner(int32_t n_owner_id, int n_message)
{
    UObject sender(nullptr, 0);
    sender.PostMessage(n_owner_id, n_message, 0, 0);
}

// Gives null when there is no definition manager, so AssignTo has one null check for both that
// case and an operation not found.
UBaseMeasOpDef* OpById(int32_t n_id)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    return p_defs != nullptr ? p_defs->GetOpItemById(n_id) : nullptr;
}

// NLSTranslate takes a non-const pointer, hence the cast; the keys passed here are literals, which
// must not be written to.
const char* Translated(const char* sz_key) { return NLSTranslate(const_cast<char*>(sz_key)); }
} // namespace

UMeasResultAssignValueUI::UMeasResultAssignValueUI(int32_t n_owner_id,
                                                   std::unique_ptr<UAssignInfoExtractor> p_extractor,
                                                   AssignInfo info)
    : m_nOwnerId(n_owner_id), m_pExtractor(std::move(p_extractor)), m_Info(std::move(info))
{
}

// The list is held by a raw pointer and has to be destroyed by hand; the extractor goes with its
// unique_ptr.
UMeasResultAssignValueUI::~UMeasResultAssignValueUI() { CloseList(); }

void UMeasResultAssignValueUI::SetList(UMeasResultAssignValueList* p_list)
{
    // Setting the list already held must not delete it. Any other pointer, null included, destroys
    // the old list first.
    if (p_list != m_pList)
        CloseList();
    m_pList = p_list;
}

void UMeasResultAssignValueUI::CloseList()
{
    // Deleting null does nothing, and the pointer is reset afterwards, so repeated calls and the
    // later destructor do no harm.
    delete m_pList;
    m_pList = nullptr;
}

void UMeasResultAssignValueUI::FilterCandidates()
{
    const std::vector<UMeasResultItem> vec_items = m_pExtractor->GetItems();
    const int32_t n_channel = m_pExtractor->GetChannel();
    std::vector<UBaseMeasOpDef*>& vec = m_Info.vecCandidates;
    // remove_if keeps the remaining candidates in their old order, which is the order of the
    // entries. Only pointers are dropped, since the definitions are not owned.
    vec.erase(std::remove_if(vec.begin(), vec.end(),
                             [&](UBaseMeasOpDef* p_candidate) {
                                 return !UMeasResultAssignControl::CanExecuteAssignAction(
                                     m_Info.request.nGroupId, n_channel, vec_items, m_Info.pGeneralOp, p_candidate);
                             }),
              vec.end());
}

void UMeasResultAssignValueUI::FillList()
{
    if (m_pList == nullptr)
        return;
    // Filtering comes first because an entry is made for each candidate still in the vector.
    // Nothing here removes entries, so the method expects a list that has not been filled yet.
    FilterCandidates();
    for (UBaseMeasOpDef* p_candidate : m_Info.vecCandidates)
    {
        auto* p_entry = new UMeasResultAssignValueListItem(m_pList);
        p_entry->SetCode(p_candidate->GetNodeId());
        std::string str_caption = p_candidate->GetFullName();
        const char* sz_prefix = p_candidate->GetPrefix();
        // A measurement with a non-empty prefix reads as prefix, blank, caption: "A" and "Area"
        // give "A Area". Everything else keeps its full name.
        if ((p_candidate->GetOpType() & UBaseMeasOpDef::OP_MEAS) != 0 && sz_prefix != nullptr && *sz_prefix != '\0')
            str_caption = std::string(sz_prefix) + " " + p_candidate->GetCaption();
        p_entry->SetCaption(str_caption.c_str());
        m_pList->AddEntry(p_entry);
    }
    // These two carry fixed codes where the candidates carry node ids, so an entry's code tells
    // the kinds of choice apart.
    const std::pair<const char*, int32_t> last[] = {{"New", UMeasResultAssignValueListItem::s_nCodeNew},
                                                    {"Cancel", UMeasResultAssignValueListItem::s_nCodeCancel}};
    for (const auto& [sz_key, n_code] : last)
    {
        auto* p_entry = new UMeasResultAssignValueListItem(m_pList);
        p_entry->SetCode(n_code);
        p_entry->SetCaption(Translated(sz_key));
        m_pList->AddEntry(p_entry);
    }
}

void UMeasResultAssignValueUI::PlaceList()
{
    if (m_pList == nullptr)
        return;
    // Width and height are brought within the layout's limits before any position is worked out,
    // because the side, the centring and the overflow tests all use the final size.
    const UAssignRequest& anchor = m_Info.request;
    const int m = m_pList->GetMenuItemHeight();
    int w = m_pList->GetWidth();
    const int n_min_width = LayoutKey("ResultWindows_PopupMenu_MinWidth");
    if (w < n_min_width)
    {
        m_pList->SetWidth(static_cast<short>(n_min_width));
        w = n_min_width;
    }
    int h = m_pList->GetHeight();
    const int n_max_height = LayoutKey("ResultWindows_PopupMenu_MaxHeight");
    if (n_max_height < h)
    {
        m_pList->SetHeight(static_cast<short>(n_max_height));
        h = n_max_height;
    }
    ZufLayoutInfo* p_screen = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    const int n_screen_width = p_screen != nullptr ? p_screen->GetScreenWidth() : 0;
    const int n_screen_height = p_screen != nullptr ? p_screen->GetScreenHeight() : 0;
    // With the anchor at 600, 200 wide, and a list 150 wide, x is 800. On a screen 900 wide the
    // right edge of 950 is too far, so the list goes to the left side at 600 - 150 = 450.
    int x = anchor.nX + anchor.nWidth;
    if (n_screen_width < w + anchor.nX + anchor.nWidth)
        x = anchor.nX - w;
    // Centres the list on the middle of a row of height m: with m 30, nY 100 and h 90, y is 15 +
    // 100 - 45 = 70, so the list's middle lies at 115.
    int y = m / 2 + anchor.nY - h / 2;
    int ay = anchor.nY;
    // Past the lower screen edge the list is lined up by the anchor's whole height. With nY 500,
    // nHeight 100, m 30, h 200 and a screen of 600, y is 415 and the bottom 615, so y becomes 315
    // and ay 400.
    if (n_screen_height < h + y)
    {
        y += anchor.nHeight - h;
        ay += anchor.nHeight - h;
    }
    // Only y is clamped; ay keeps its value for the anchor point set below.
    y = std::max(y, 0);
    m_pList->SetPosi(static_cast<short>(x), static_cast<short>(y));
    m_pList->SetAnchor(UPoint(static_cast<int16_t>(x), static_cast<int16_t>(ay)));
    // The distance from the list's top to the middle of the anchor's row: in the centred case with
    // y 70, nY 100 and m 30 it is 30 + 15 = 45.
    m_pList->ShowCallout(std::abs(y - anchor.nY) + m / 2);
}

// Nothing is changed until the dialog returns OK. If no dialog is made or it is cancelled, the
// results stay as they are and no close is posted.
void UMeasResultAssignValueUI::CreateNewItem()
{
    // Declared before the dialog, which receives its address, and therefore destroyed after it.
    UCustomCreateItemData data;
    data.m_nSrcOpId = m_pExtractor->GetMeasId();
    const short n_width = m_pList != nullptr ? m_pList->GetWidth() : 0;
    const short n_height = m_pList != nullptr ? m_pList->GetHeight() : 0;
    std::unique_ptr<UCustomNewItemDialog> p_dialog(UMeasFactory::Instance()->CreateAssignDialog(
        RudevUrudev::GetSysLayer(), s_nNewItemDialogId, 0, 0, n_width, n_height, &data));
    if (p_dialog == nullptr)
        return;
    const UAssignRequest& anchor = m_Info.request;
    auto y = static_cast<int16_t>(anchor.nY);
    // The dialog has to end above the footer: with a screen of 1000, a footer of 100 and a dialog
    // 300 high, y 700 is moved up to 600.
    const int n_bottom = LayoutKey("ZUF_SCREEN_HEIGHT") - LayoutKey("Footer_Height");
    if (y + p_dialog->GetHeight() > n_bottom)
        y = static_cast<int16_t>(n_bottom - p_dialog->GetHeight());
    int x = anchor.nX + anchor.nWidth;
    if (anchor.nX + anchor.nWidth + p_dialog->GetWidth() > LayoutKey("ZUF_SCREEN_WIDTH"))
        x = anchor.nX - p_dialog->GetWidth();
    p_dialog->SetPosi(static_cast<short>(x), y);
    p_dialog->SetTitle(Translated("New"));
    if (p_dialog->DoModal() != UBaseDialog::RTN_ID_OK)
        return;
    // A null name is passed on as an empty one. The dialog still exists while the name is used.
    const char* sz_name = p_dialog->GetName();
    UMeasResultAssignControl::Rename(m_Info.request.nGroupId, m_pExtractor->GetChannel(), m_pExtractor->GetItems(),
                                     m_Info.pGeneralOp, sz_name != nullptr ? sz_name : "");
    PostToOwner(m_nOwnerId, s_nMsgCloseList);
    SendToManager(s_nMsgRefreshMeasured, 0);
}

void UMeasResultAssignValueUI::AssignTo(int32_t n_op_id)
{
    // Items, channel and terms are copied before saving, so the save works on values that do not
    // change under it.
    const std::vector<UMeasResultItem> vec_items = m_pExtractor->GetItems();
    const int32_t n_channel = m_pExtractor->GetChannel();
    UBaseMeasOpDef* p_meas_op = OpById(n_op_id);
    // The code below copes with the assert returning: a null operation skips the save and the
    // clearing, but the list is still closed and the refresh still sent.
    if (p_meas_op == nullptr)
        UException::Assert("p_meas_op", "", __FILE__, __LINE__);
    const std::vector<UMeasResultItemProperty> vec_terms = m_Info.vecTerms;
    // Nothing is saved under no operation.
    const bool b_saved = p_meas_op != nullptr &&
                         UMeasResultAssignControl::SaveResult(m_Info.request.nGroupId, n_channel, vec_items,
                                                              m_Info.pGeneralOp, p_meas_op, vec_terms);
    PostToOwner(m_nOwnerId, s_nMsgCloseList);
    // UResultGroupPanel::GetGroupHeight asks this set about IMT groups; one found in it no longer
    // gets the additional row for an unassigned group.
    if (!UMeasDefFacade::IsIMTOp(m_pExtractor->GetMeasId()))
        UMeasParamMng::GetInstance()->InsertToAssignedSet(m_Info.request.nGroupId);
    // The source's values are deleted only once they live under the target:
    // after a failed save they are all that is left of the measurement.
    if (b_saved)
        ClearVolumeFlowSource();
    // Sent last, so that the refresh comes after the source's values and controllers have been
    // dealt with.
    SendToManager(s_nMsgRefreshMeasured, 0);
}

// Results assigned from the root study or the general volume-flow study
// now live under the target: the source's stored values and controllers go.
void UMeasResultAssignValueUI::ClearVolumeFlowSource()
{
    UBaseMeasOpDef* p_general = m_Info.pGeneralOp;
    if (p_general == nullptr)
        return;
    const bool b_root = p_general->GetNodeId() == kRootStudyId;
    // Wrapping the name in std::string compares the characters; comparing the two pointers would
    // compare addresses.
    if (!b_root && std::string(p_general->GetUniqueName()) != kVolumeFlowStudy)
        return;
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    // For the root study the source is the vessel area rather than the root itself. Without a
    // definition manager the id is -1.
    const int32_t n_source = p_defs != nullptr ? p_defs->GetIdByUniqueName(b_root ? kVesselArea : kVolumeFlowStudy) : -1;
    std::vector<int32_t> vec_results;
    UMeasOpResultTools::GetAllResultList(n_source, vec_results);
    // With no current store only the stored values are skipped; the controllers are still visited
    // below.
    if (UDBMeasManage* p_store = UMeasDataManager::Instance()->GetCurMeasDB())
    {
        for (int32_t n_item : vec_results)
        {
            UMeasDataInfo info;
            info.m_nItemId = n_item;
            info.m_nDataItemId = 0;
            info.m_nIndex = UMeasDataInfo::ANY_INDEX;
            p_store->ClearDataItem(&info);
        }
    }
    std::vector<int32_t> vec_ids;
    // The root case names one operation. The study case names its direct sub-operations instead,
    // because the visitor is given a list of operation ids to match.
    if (b_root)
    {
        vec_ids.push_back(n_source);
    }
    else if (auto* p_study = dynamic_cast<UMeasCompositeOpDef*>(p_general))
    {
        const int32_t n_subs = p_study->GetSubOpCount(false);
        for (int32_t i = 0; i < n_subs; ++i)
            if (UBaseMeasOpDef* p_sub = p_study->GetChildOpByIndex(i))
                vec_ids.push_back(p_sub->GetNodeId());
    }
    // The visitor lives on this stack frame and travels as an integer, so the message must be
    // handled before this method returns: it is sent synchronously, not posted.
    UClearMeasControllerById visitor(vec_ids, false);
    SendToManager(s_nMsgTravelTree, static_cast<long long>(reinterpret_cast<intptr_t>(&visitor)));
}
