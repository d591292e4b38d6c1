/*
 * Binds measurements to function keys: a package chooser and pages of measurement trees edit an
 * in-memory table that maps a function id to a chain of package, study and lower nodes. Load fills
 * that table through the study database service and Save writes chosen functions back; bindings
 * made or dropped in between change the table alone. The refresh message and Appear(true) both
 * lead to RefreshPage, which shows the current key's chain, while a bind request from a page
 * stores a new one and tells the parent. InitKeyFuncLibrary must have run before either path,
 * because the parent knows only key ids and the library turns them into function ids.
 */
#include "UFuncMeasPanel.h"

#include "UBaseMeasOpDef.h"
#include "UChildMessage.h"
#include "UComboBox.h"
#include "UException.h"
#include "UFunctionMeasPageBase.h"
#include "UMeasDefIterators.h"
#include "UMeasDefManagerEx.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasPackDefEx.h"
#include "UMeasPackageQuery.h"
#include "UMeasPresetMessages.h"
#include "UMeasShortkeyPair.h"
#include "UMeasStudyDBService.h"
#include "UMeasUtility4App.h"
#include "UMessage.h"
#include "UPageCtrl.h"

#include <algorithm>
#include <cstdint>

// Shared by all panels and read in the constructor alone, so assigning it later does not fill a
// panel that already exists.
UMeasPresetPageTools::ViewCreator UFuncMeasPanel::m_pViewCreator = nullptr;

namespace
{
// The definitions' general root operation, which no node kind check finds.
constexpr int kGeneralRootOpId = 101;
// Image view types a package may have a study for.
constexpr int kViewTypeCount = 11;
// The view types of the three pages, by place.
constexpr int kPageViewTypes[UFuncMeasPanel::kPageCount] = {0, 1, 3};

// BindMeas2FuncId takes a null answer as a refusal of the whole chain.
UBaseMeasOpDef* AllowedNode(int n_id)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    if (n_id == kGeneralRootOpId)
        return p_defs->CheckAutoCalcOp();
    return p_defs->GetOpItemById(n_id);
}

// Makes one link of a chain; level 0 is the package and the nodes below it count from 1. A null
// caption becomes an empty name, since a std::string must not be assigned from a null pointer.
UMeasShortkeyPair Entry(int n_func_id, int n_level, int n_meas_id, const char* sz_name)
{
    UMeasShortkeyPair pair;
    pair.m_Data.nFuncId = n_func_id;
    pair.m_Data.nLevel = n_level;
    pair.m_Data.nMeasId = n_meas_id;
    pair.m_Data.strName = sz_name != nullptr ? sz_name : "";
    return pair;
}

// For synchronous messages only: Load and Save pass the addresses of local vectors, which are gone
// once those functions return.
long long AsLParam(void* p) { return static_cast<long long>(reinterpret_cast<std::intptr_t>(p)); }
} // namespace

UFuncMeasPanel::UFuncMeasPanel(UObject* p_parent, int n_id, short n_x, short n_y, short n_width, short n_height)
    : UPanelCtrl(p_parent, n_id, n_x, n_y, n_width, n_height)
{
    // The host assigns the creator; until it does the panel stays empty and
    // has nothing to work on.
    if (m_pViewCreator != nullptr)
        m_pViewCreator(this);
    CreateChildMailQueue(kMailQueueSize);
    SubscribeMessage(kMsgRefresh);
    // Made after the creator has run, so the creator must not call panel methods that use the
    // bindings.
    m_pFunc2Meas = std::make_unique<UMeasFunc2Meas>();
}

UFuncMeasPanel::~UFuncMeasPanel()
{
    UnSubscribeMessage(kMsgRefresh);
    m_pFunc2Meas.reset();
    // The two widgets are only forgotten here, not deleted.
    m_pPageCtrl = nullptr;
    m_pPackageCombo = nullptr;
}

void UFuncMeasPanel::HandleChildMessage(UChildMessage* p_mail)
{
    if (p_mail != nullptr && m_pPackageCombo != nullptr && p_mail->ChildId == m_pPackageCombo->GetId() &&
        p_mail->Message == UComboBox::MAIL_ITEM_CHOSEN && OnPackageChanged(p_mail))
        return;
    UPanelCtrl::HandleChildMessage(p_mail);
}

void UFuncMeasPanel::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg != nullptr && p_msg->Message == kMsgRefresh)
    {
        RefreshPage();
        return;
    }
    UPanelCtrl::HandleSyncMessage(p_msg);
}

void UFuncMeasPanel::HandleChildRequest(UChildMessage* p_request)
{
    if (p_request == nullptr)
        return;
    if (p_request->Message == MSG_PRESET_GET_VIEW_TYPE)
    {
        const int n_place = UMeasPresetPageTools::IndexOfPage(m_pPageCtrl, p_request->ChildId);
        // The answer is a study's node id, or -1 when no package is chosen or the package has no
        // study for that view type.
        p_request->Result = TopStudyOf(CurrentPackageId(), ViewTypeOfPage(n_place));
        return;
    }
    if (p_request->Message == MSG_PRESET_BIND_MEAS_CHAIN)
    {
        const auto* p_chain = reinterpret_cast<const std::list<int64_t>*>(static_cast<std::intptr_t>(p_request->LParam));
        // Set before the checks, so that a null chain or a failed binding is answered with 0.
        p_request->Result = 0;
        if (p_chain == nullptr)
            return;
        // The tree gives the chosen node first and the study last.
        std::list<int> lst_ids;
        // Pushing to the front reverses the order: {30, 20, 10} becomes {10, 20, 30}, with the
        // study first as BindMeas2FuncId needs it for level 1.
        for (int64_t n_id : *p_chain)
            lst_ids.push_front(static_cast<int>(n_id));
        if (BindMeas2FuncId(GetCurFuncId(), lst_ids))
        {
            p_request->Result = 1;
            RequestToParent(UMeasUtility4App::GetMeasSelItemChangedMsgId(), 0, 0);
        }
        return;
    }
    UPanelCtrl::HandleChildRequest(p_request);
}

void UFuncMeasPanel::Appear(bool b_show)
{
    // Refreshed before the widgets are shown, so they come up with the binding of the current key.
    if (b_show)
        RefreshPage();
    for (UGraphObject* p_widget : {static_cast<UGraphObject*>(m_pPageCtrl), static_cast<UGraphObject*>(m_pPackageCombo)})
    {
        if (p_widget == nullptr)
            continue;
        if (b_show)
        {
            p_widget->SetVisible(true);
            p_widget->Show();
        }
        else
        {
            p_widget->Hide();
            p_widget->SetVisible(false);
        }
    }
}

// Replaces the whole library: places past the given pairs hold {0, 0}, and pairs beyond
// kKeyFuncCount are dropped.
void UFuncMeasPanel::InitKeyFuncLibrary(const KeyFunc* p_pairs, int n_count)
{
    m_arrKeyFuncLibrary.fill(KeyFunc{0, 0});
    if (p_pairs == nullptr || n_count <= 0)
        return;
    const int n_taken = std::min(n_count, kKeyFuncCount);
    std::copy(p_pairs, p_pairs + n_taken, m_arrKeyFuncLibrary.begin());
}

// Refills the chooser, with each package's node id as the entry's data, which CurrentPackageId
// reads back. The user's earlier choice is lost: the default package of the exam mode is selected,
// or the first entry when the default is not listed.
void UFuncMeasPanel::Init()
{
    if (m_pPackageCombo == nullptr)
        return;
    m_pPackageCombo->Clear();
    UGUID exam_mode;
    if (UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface())
        exam_mode = p_img->GetCurExamMode();
    const int n_default = UMeasPackageQuery(exam_mode).GetDefaultMeasPack(true);
    int n_select = -1;
    UMeasPackIterator it(0, false);
    while (it.Next())
    {
        UMeasPackDefEx* p_pack = it.Current();
        if (p_pack == nullptr)
            continue;
        const int n_index = m_pPackageCombo->InsertString(p_pack->GetCaption(), -1, p_pack->GetNodeId());
        if (p_pack->GetNodeId() == n_default && n_select < 0)
            n_select = n_index;
    }
    if (n_select < 0 && m_pPackageCombo->GetCount() > 0)
        n_select = 0;
    if (n_select >= 0)
        m_pPackageCombo->SetCurSel(n_select);
}

// The service has to fill the rows within the call, because they are handed to the table right
// after it.
void UFuncMeasPanel::Load()
{
    UMeasFunc2Meas::Chain vec_rows;
    SendSyncMessage(kServiceId, UMeasStudyDBService::MSG_ASK_ALL_FUNC_KEYS, 0, AsLParam(&vec_rows));
    m_pFunc2Meas->Retrive(vec_rows);
}

// Replaces the stored rows of the given functions only. With {3, 7} and a chain for 3 alone,
// deletion is requested for both and rows are sent for 3, so 7 ends up unbound in the store too.
// The deletion must come first, or it would take the new rows with it.
void UFuncMeasPanel::Save(const std::set<int>& set_func_ids)
{
    UMeasFunc2Meas::Chain vec_all;
    m_pFunc2Meas->GetPairForSave(vec_all);
    UMeasFunc2Meas::Chain vec_kept;
    for (const UMeasShortkeyPair& pair : vec_all)
        if (set_func_ids.count(pair.m_Data.nFuncId) != 0)
            vec_kept.push_back(pair);
    // Ascending: the set's own order.
    std::vector<int32_t> vec_ids(set_func_ids.begin(), set_func_ids.end());
    SendSyncMessage(kServiceId, UMeasStudyDBService::MSG_DELETE_FUNC_KEYS, 0, AsLParam(&vec_ids));
    SendSyncMessage(kServiceId, UMeasStudyDBService::MSG_SET_FUNC_KEYS, 0, AsLParam(&vec_kept));
}

// The old function's chain is dropped, not moved, and only when the new function has none; if both
// are bound, both stay.
void UFuncMeasPanel::OnKey2FuncIdChanged(int n_old_func_id, int n_new_func_id)
{
    if (n_old_func_id != n_new_func_id && m_pFunc2Meas->IsBind(n_old_func_id) && !m_pFunc2Meas->IsBind(n_new_func_id))
        m_pFunc2Meas->Remove(n_old_func_id);
}

void UFuncMeasPanel::GetAllFuncIds(std::map<int, std::string>& map_names) const
{
    m_pFunc2Meas->GetFuncIdAndName(map_names);
}

void UFuncMeasPanel::GetAllFuncIds(std::vector<int>& vec_ids) const { m_pFunc2Meas->GetFuncId(vec_ids); }

const char* UFuncMeasPanel::GetItemName(int n_func_id) const { return m_pFunc2Meas->GetItemName(n_func_id); }

int UFuncMeasPanel::GetFuncMeasPageType()
{
    return static_cast<int>(RequestToParent(UMeasUtility4App::GetMeasAskCurPageTypeMsgId(), 0, 0));
}

// Package 5 with the ids {10, 20} gives the levels 0, 1 and 2. The chain is completed before it
// goes to the table, so an unknown node halfway leaves the existing binding as it was.
bool UFuncMeasPanel::BindMeas2FuncId(int n_func_id, const std::list<int>& lst_ids)
{
    const int n_pack_id = CurrentPackageId();
    UMeasPackDefEx* p_pack = n_pack_id >= 0 ? UMeasDefManagerEx::GetInstance()->GetPackDef(n_pack_id) : nullptr;
    if (p_pack == nullptr)
        return false;
    UMeasFunc2Meas::Chain chain;
    chain.push_back(Entry(n_func_id, 0, n_pack_id, p_pack->GetCaption()));
    int n_level = 1;
    for (int n_id : lst_ids)
    {
        UBaseMeasOpDef* p_node = AllowedNode(n_id);
        if (p_node == nullptr)
        {
            UException::Assert("false", "a chain through a node that is no study or operation", __FILE__, __LINE__);
            return false;
        }
        chain.push_back(Entry(n_func_id, n_level++, n_id, p_node->GetCaption()));
    }
    return m_pFunc2Meas->Bind(n_func_id, chain);
}

bool UFuncMeasPanel::OnPackageChanged(UChildMessage*)
{
    RefreshActivePage();
    // True marks the mail as handled, which keeps it from the base class.
    return true;
}

void UFuncMeasPanel::RefreshPage()
{
    if (m_pPageCtrl == nullptr || m_pPackageCombo == nullptr)
        return;
    // Puts the chooser on the default package; a valid binding then moves it to its own package.
    Init();
    const int n_func_id = GetCurFuncId();
    UMeasFunc2Meas::Chain chain;
    if (m_pFunc2Meas->Get(n_func_id, chain))
    {
        if (UMeasFunc2Meas::CheckItemsChain(chain))
        {
            RefreshPageWithBindItem(n_func_id);
            return;
        }
        // A chain that fails the check is removed from the table, and the parent is told because
        // the key has lost its measurement. The plain tree is shown instead.
        m_pFunc2Meas->Remove(n_func_id);
        RequestToParent(UMeasUtility4App::GetMeasSelItemChangedMsgId(), 0, 0);
    }
    RefreshActivePage();
}

// The first pair with the parent's key id wins; a key missing from the library asserts and gives
// -1.
int UFuncMeasPanel::GetCurFuncId()
{
    const int n_key_id = static_cast<int>(RequestToParent(UMeasUtility4App::GetAskMeasCurKeyIdMsgId(), 0, 0));
    for (const KeyFunc& pair : m_arrKeyFuncLibrary)
        if (pair.first == n_key_id)
            return pair.second;
    UException::Assert("There is no avaliable FuncId for the KeyId", "", __FILE__, __LINE__);
    return -1;
}

int UFuncMeasPanel::CurrentPackageId() const
{
    if (m_pPackageCombo == nullptr || m_pPackageCombo->GetCurSel() < 0)
        return -1;
    return static_cast<int>(m_pPackageCombo->GetData(m_pPackageCombo->GetCurSel()));
}

// Places and view types differ from the third page on: place 2 stands for view type 3.
int UFuncMeasPanel::ViewTypeOfPage(int n_place)
{
    // A widget that is none of the pages asks for the first kind.
    return n_place >= 0 && n_place < kPageCount ? kPageViewTypes[n_place] : kPageViewTypes[0];
}

// Null without a page control, and also when the active page is of another class.
UFunctionMeasPageBase* UFuncMeasPanel::ActivePage() const
{
    return m_pPageCtrl != nullptr ? dynamic_cast<UFunctionMeasPageBase*>(m_pPageCtrl->GetActivePage()) : nullptr;
}

void UFuncMeasPanel::RefreshActivePage()
{
    if (UFunctionMeasPageBase* p_page = ActivePage())
        p_page->Refresh();
}

// Needs at least three entries: package, study and one node below. The order matters: package,
// then page, then refresh, and the expansion last, on the tree of the page just refreshed.
void UFuncMeasPanel::RefreshPageWithBindItem(int n_func_id)
{
    UMeasFunc2Meas::Chain chain;
    if (!m_pFunc2Meas->Get(n_func_id, chain) || chain.size() < 3 || m_pPackageCombo == nullptr)
        return;
    const int n_pack_id = chain[0].m_Data.nMeasId;
    int n_entry = -1;
    for (int i = 0; i < m_pPackageCombo->GetCount() && n_entry < 0; ++i)
        if (m_pPackageCombo->GetData(i) == n_pack_id)
            n_entry = i;
    // A package the chooser does not offer cannot be shown; the chooser
    // keeps its choice and the page its plain tree.
    if (n_entry < 0)
    {
        RefreshActivePage();
        return;
    }
    m_pPackageCombo->SetCurSel(n_entry);
    int n_view = -1;
    // The chain does not hold the view type, so it is found by asking which type's top study is
    // the chain's second entry; the lowest match wins. Type 3 leads to place 2, while type 5 has
    // no page.
    for (int v = 0; v < kViewTypeCount && n_view < 0; ++v)
        if (TopStudyOf(n_pack_id, v) == chain[1].m_Data.nMeasId)
            n_view = v;
    // A study of another image kind is shown on the page that is active.
    const std::vector<UAbstractPage*> vec_pages = UMeasPresetPageTools::PagesOf(m_pPageCtrl);
    for (int n_place = 0; n_place < kPageCount && n_view >= 0; ++n_place)
        if (kPageViewTypes[n_place] == n_view && n_place < static_cast<int>(vec_pages.size()))
            m_pPageCtrl->SetActivePage(vec_pages[static_cast<size_t>(n_place)]);
    UFunctionMeasPageBase* p_page = ActivePage();
    if (p_page == nullptr)
        return;
    p_page->Refresh();
    std::list<int> lst_ids;
    // Starts at 1 because entry 0 is the package, which the chooser shows: {5, 10, 20} expands
    // {10, 20}.
    for (size_t i = 1; i < chain.size(); ++i)
        lst_ids.push_back(chain[i].m_Data.nMeasId);
    p_page->ExpandNode(lst_ids);
}

// No package, an unknown package and a package without such a study all give -1.
int UFuncMeasPanel::TopStudyOf(int n_pack_id, int n_view_type) const
{
    if (n_pack_id < 0)
        return -1;
    UMeasPackDefEx* p_pack = UMeasDefManagerEx::GetInstance()->GetPackDef(n_pack_id);
    UMeasStudyDefEx* p_study = p_pack != nullptr ? p_pack->GetStudy4Image(n_view_type) : nullptr;
    return p_study != nullptr ? p_study->GetNodeId() : -1;
}
