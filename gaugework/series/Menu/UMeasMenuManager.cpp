/*
 * Opens the measurement menu for a study, keeps its entries' highlight, check and enabled state up
 * to date, and turns a pressed entry into a start request. Messages drive all of it:
 * HandleSyncMessage unpacks them and calls the matching handler, and answers go out again as
 * synchronous messages to other objects. Paths in these messages run from the item outwards, and
 * GetFuncId turns the first two ids into the function id that the UI messages need. The last
 * highlight and jump paths are kept in members so that UpdateState can apply them to a menu opened
 * later. The menu is owned here, while the study description is a borrowed pointer that is dropped
 * but not deleted.
 */
#include "UMeasMenuManager.h"

#include "NLSTranslate.h"
#include "RudevUrudev.h"
#include "UBaseMeasOpDef.h"
#include "UCascadingMenuData.h"
#include "UCmdSelectableItemData.h"
#include "UCmdMultiButtonSpec.h"
#include "UElemData.h"
#include "UElemPackagetData.h"
#include "UException.h"
#include "UExpandItemData.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasIdConvertAccessor.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasMenuFuncDel.h"
#include "UMeasMenuFuncPackage.h"
#include "UMeasMenuSpecFactory.h"
#include "UMeasParamFormatters.h"
#include "UMeasParamMng.h"
#include "UMeasSoftKeyLayoutMng.h"
#include "UMeasStartInfo.h"
#include "UMeasStudyDesc.h"
#include "UMenuResApplicant.h"
#include "UMessage.h"
#include "UMultiButtonPackageSpec.h"
#include "UMultiButtonResApplicant.h"
#include "UParamMultiButtonSpec.h"
#include "UTitleData.h"

#include <array>
#include <iterator>
#include <list>

namespace
{
// Object ids come first, message numbers after them. MENU_MSG_ITEM to MENU_MSG_POSITION are the
// six command kinds, 26146 to 26151, that UMeasMenuFuncPackage accepts for menu entries.
enum : int
{
    MENU_ID_LAYER = 2469,
    MENU_ID_MANAGER = 2471,
    MENU_ID_TOUCH_BUILDER = 2484,
    MENU_ID_UI_CENTRE = 0x1000002,
    MENU_ID_MULTI_BUTTON_MANAGER = 0x1001038,

    MENU_MSG_MEAS_LEFT = 5372,
    MENU_MSG_PARAM_5 = 5395,
    MENU_MSG_TOP_STUDY = 5415,
    MENU_MSG_GET_MENU = 5416,
    MENU_MSG_START_INFO = 5417,
    MENU_MSG_CHECKED = 5450,
    MENU_MSG_BEGIN_END = 5451,
    MENU_MSG_ENABLED = 5452,
    MENU_MSG_FUNC_ID = 5453,
    MENU_MSG_JUMP = 5454,
    MENU_MSG_SCROLL = 5455,
    MENU_MSG_IS_MEASURING = 26120,
    MENU_MSG_START_MEAS = 26139,
    MENU_MSG_GET_DESC = 26140,
    MENU_MSG_START_STUDY = 26141,
    MENU_MSG_START_TREE_NODE = 26143,
    MENU_MSG_ITEM = 26146,
    MENU_MSG_SUB_STUDY = 26147,
    MENU_MSG_RULER = 26148,
    MENU_MSG_ANGLE = 26149,
    MENU_MSG_HR_CYCLE = 26150,
    MENU_MSG_POSITION = 26151,
    MENU_MSG_TREE_NODE = 26152,
    MENU_MSG_LAYER_RULER = 26162,
    MENU_MSG_STOP_ITEM = 26163,
    MENU_MSG_CPP_ENDED = 26183,
    MENU_MSG_TOUCH_FORWARD = 26191,
    MENU_MSG_TOUCH_SOFT_KEYS = 26237,
    MENU_MSG_MENU_FLAG = 26244,
    MENU_MSG_LAYER_JUMPED = 26259,
    MENU_MSG_SHORT_KEY = 26299,
    MENU_MSG_LAYER_BUSY = 26302,
    MENU_MSG_FINISH_STATE = 26350,
    MENU_MSG_SET_DISABLED = 16781346,
    MENU_MSG_SET_OFF = 16781347,
    MENU_MSG_SET_CHECKED = 16781355,
    MENU_MSG_UNUSED_A = 16781399,
    MENU_MSG_UNUSED_B = 16781518,
};

// The two wParam values of MENU_MSG_SET_OFF: the low byte is 1 in both, and the byte above it is 1
// for off.
constexpr int16_t kMenuSetOn = 0x0001;
constexpr int16_t kMenuSetOff = 0x0101;
// The function id of the button that CreateMultiSpec puts where a place has none.
constexpr int32_t kMenuEmptyPlace = 999;
constexpr int32_t kMenuNoFunc = -10;
// With this wParam MENU_MSG_MENU_FLAG sets m_bEnabled from lParam; with any other it asks for the
// flag.
constexpr int16_t kMenuFlagWParam = 4;
constexpr int32_t kMenuVisibleItems = 16;

struct MenuKeyPair
{
    int32_t nMeasId;
    int32_t nKeyFuncId;
};

// The short and soft keys of the items that have one, searched in order.
constexpr std::array<MenuKeyPair, 20> kMenuKeyTable = {{
    {110552, 1000838}, {110554, 1000839}, {110556, 1000840}, {110561, 1000841}, {110560, 1000842},
    {110555, 1000843}, {110566, 1000844}, {110564, 1000845}, {100040, 1000846}, {100210, 1001279},
    {100035, 1000847}, {112422, 1000848}, {100010, 1000796}, {113993, 1000797}, {113994, 1000798},
    {100001, 1000808}, {100064, 1000810}, {100066, 1000811}, {100011, 1000812}, {100067, 1000809},
}};

// Unique names of the operations whose highlight OnChecked sets again after a check mark.
const char* const kMenuElasHighlightOps[] = {"MOPID.ABD.LSM.Elas", "B.MOPID.GEN.TSM.Elas"};

// Pointers travel as the lParam number of a message, and MenuFromParam is the way back. Nothing
// checks the type, so sender and receiver have to agree on it for each message.
long long MenuParam(const void* p_value) { return static_cast<long long>(reinterpret_cast<intptr_t>(p_value)); }

template <class T>
T* MenuFromParam(long long n_param)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(n_param));
}

UMeasIdConvertAccessor* MenuConvert() { return UMeasIdConvertAccessorMng::Instance()->GetAccessor(); }

// The accessor changes the id in place, here a copy, so the caller's value stays. Without an
// accessor the id is returned as it came.
int32_t MenuToExternal(int32_t n_id)
{
    if (UMeasIdConvertAccessor* p_convert = MenuConvert())
        p_convert->ConvertMeasFuncId2External(n_id);
    return n_id;
}

int32_t MenuToMeas(int32_t n_id)
{
    if (UMeasIdConvertAccessor* p_convert = MenuConvert())
        p_convert->ConvertExternalFuncId2Meas(n_id);
    return n_id;
}

// A short-lived object without parent does the sending, so static methods and free functions can
// use it too. Callers pass addresses of locals, which works because the call returns only after
// the message has been handled.
long long MenuSend(int n_dest, int n_message, int16_t n_wparam, long long n_lparam)
{
    UObject sender(nullptr, 0);
    return sender.SendSyncMessage(n_dest, n_message, n_wparam, n_lparam);
}

// Copies the route into a vector, the container that the receivers of the two study messages are
// sent. The pressed entry comes first.
std::vector<int32_t> MenuRouteOf(int32_t n_func_id)
{
    std::list<int32_t> lst_route;
    UMeasMenuFuncPackage::GetInstance()->GetRouteByFuncId(n_func_id, lst_route);
    return {lst_route.begin(), lst_route.end()};
}
} // namespace

UMeasMenuManager::UMeasMenuManager(UObject* p_parent, int n_id)
    : UObject(p_parent, n_id),
      m_pMenuApplicant(new UMenuResApplicant(this, nullptr)),
      m_pMultiButtonApplicant(new UMultiButtonResApplicant(this, MENU_ID_MULTI_BUTTON_MANAGER))
{
    m_pMenuApplicant->SetMenuLayer(1);
    m_pMenuApplicant->ResetSuperApplicant(RudevUrudev::GetSysSuperMenuResApp());
    // Each of these seven has a case in HandleSyncMessage.
    for (int n_message : {MENU_MSG_TOP_STUDY, MENU_MSG_MEAS_LEFT, MENU_MSG_BEGIN_END, MENU_MSG_CHECKED,
                          MENU_MSG_ENABLED, MENU_MSG_JUMP, MENU_MSG_FUNC_ID})
        SubscribeMessage(n_message);
}

UMeasMenuManager::~UMeasMenuManager()
{
    // Comes first, so that no subscribed message reaches a handler whose members are already
    // deleted.
    UnSubscribeAll();
    // The applicant was handed the menu's pointer in OpenMenu, so it goes before the menu does.
    delete m_pMenuApplicant;
    delete m_pMultiButtonApplicant;
    delete m_pMenu;
}

bool UMeasMenuManager::IsMeasuring() { return MenuSend(MENU_ID_MANAGER, MENU_MSG_IS_MEASURING, 0, 0) != 0; }

// Takes path[0] as the measurement and path[1] as the study holding it, and ignores the rest: {7,
// 5, 3} finds the entry for 7 in study 5. A shorter path is reported; the result -1 also stands
// for an entry that is not registered.
int32_t UMeasMenuManager::GetFuncId(const Path& path)
{
    if (path.size() < 2)
    {
        ZUF_ASSERT(false);
        return -1;
    }
    return UMeasMenuFuncPackage::GetInstance()->GetFuncIdForMeasId(path[0], path[1], -1);
}

int32_t UMeasMenuManager::GetMeasId(const Path& path)
{
    if (path.size() < 2)
    {
        ZUF_ASSERT(false);
        return -1;
    }
    return path[0];
}

// Looks one level further out than GetFuncId: {7, 5, 3} gives the entry for 5 in study 3. A path
// of two ids has no outer study and gives -1 without a report.
int32_t UMeasMenuManager::GetAutoBladderFuncId(const Path& path)
{
    if (path.size() <= 2)
        return -1;
    return UMeasMenuFuncPackage::GetInstance()->GetFuncIdForMeasId(path[1], path[2], -1);
}

// A measurement without a key gives -1, which both highlight methods take as nothing to send.
int32_t UMeasMenuManager::KeyFuncIdOf(int32_t n_meas_id)
{
    for (const MenuKeyPair& pair : kMenuKeyTable)
    {
        if (pair.nMeasId == n_meas_id)
            return pair.nKeyFuncId;
    }
    return -1;
}

// Switches a highlight on as well as off, despite the name. The id travels by address here, unlike
// in the checked and disabled messages, which carry it as the lParam itself.
void UMeasMenuManager::SendSetOff(int32_t n_func_id, bool b_on)
{
    int32_t n_id = n_func_id;
    MenuSend(MENU_ID_UI_CENTRE, MENU_MSG_SET_OFF, b_on ? kMenuSetOn : kMenuSetOff, MenuParam(&n_id));
}

void UMeasMenuManager::HandleSyncMessage(UMessage* p_msg)
{
    const int16_t n_wparam = p_msg->WParam;
    const long long n_lparam = p_msg->LParam;
    // Meaningful only where lParam is an id; the cases that carry a pointer use the full n_lparam,
    // which this cast would cut short.
    const int32_t n_func_id = static_cast<int32_t>(n_lparam);
    switch (p_msg->Message)
    {
    case MENU_MSG_TOP_STUDY:
        if (IsMeasuring() && m_bEnabled)
        {
            if (const auto* p_info = MenuFromParam<const UMeasMenuCreateInfo>(n_lparam))
            {
                // Copied, since the message only lends its structure.
                m_CreateInfo = *p_info;
                OpenMenu(m_CreateInfo);
                // Follows OpenMenu because the remembered highlight and jump are meant for the
                // menu just opened.
                UpdateState();
            }
        }
        break;
    case MENU_MSG_MEAS_LEFT:
        OnMeasLeft();
        break;
    case MENU_MSG_GET_MENU:
        p_msg->Result = MenuParam(m_pMenu);
        break;
    case MENU_MSG_CHECKED:
        if (const auto* p_path = MenuFromParam<const Path>(n_lparam))
            OnChecked(n_wparam != 0, *p_path);
        break;
    case MENU_MSG_BEGIN_END:
        if (const auto* p_path = MenuFromParam<const Path>(n_lparam))
            OnBeginEnd(n_wparam != 0, *p_path);
        break;
    case MENU_MSG_ENABLED:
        if (auto* p_path = MenuFromParam<Path>(n_lparam))
            OnEnabled(n_wparam != 0, *p_path);
        break;
    case MENU_MSG_FUNC_ID: {
        const auto* p_path = MenuFromParam<const Path>(n_lparam);
        // A missing path is answered with -1, the same as an entry that is not found.
        p_msg->Result = p_path != nullptr ? GetFuncId(*p_path) : -1;
        break;
    }
    case MENU_MSG_JUMP:
        if (const auto* p_path = MenuFromParam<const Path>(n_lparam))
            OnJump(*p_path);
        break;
    case MENU_MSG_SCROLL:
        OnScrollRequest(n_func_id);
        break;
    case MENU_MSG_ITEM:
    // Both kinds share a handler, which tells them apart by the message number.
    case MENU_MSG_RULER:
        OnItemPressed(p_msg->Message, n_wparam, n_func_id);
        break;
    case MENU_MSG_SUB_STUDY: {
        const std::vector<int32_t> vec_route = MenuRouteOf(n_func_id);
        MenuSend(MENU_ID_MANAGER, MENU_MSG_START_STUDY, 0, MenuParam(&vec_route));
        break;
    }
    case MENU_MSG_ANGLE:
        OnAngleChosen(n_wparam, n_func_id);
        break;
    case MENU_MSG_HR_CYCLE:
        OnHRCycleChosen(n_wparam, n_func_id);
        break;
    case MENU_MSG_POSITION:
        OnPositionChosen(n_wparam, n_func_id);
        break;
    case MENU_MSG_TREE_NODE: {
        const std::vector<int32_t> vec_route = MenuRouteOf(n_func_id);
        MenuSend(MENU_ID_MANAGER, MENU_MSG_START_TREE_NODE, 0, MenuParam(&vec_route));
        break;
    }
    case MENU_MSG_TOUCH_FORWARD:
        p_msg->Result = MenuSend(MENU_ID_TOUCH_BUILDER, MENU_MSG_TOUCH_FORWARD, n_wparam, n_lparam);
        break;
    case MENU_MSG_MENU_FLAG:
        // While the flag is false, MENU_MSG_TOP_STUDY opens no menu. OnMeasLeft sets it back to
        // true.
        if (n_wparam == kMenuFlagWParam)
            m_bEnabled = n_lparam != 0;
        else
            p_msg->Result = m_bEnabled ? 1 : 0;
        break;
    case MENU_MSG_SHORT_KEY:
        // The old key's highlight has to go before the new id is stored, because
        // SetShortkeyHighlight acts only on the id in m_nShortKeyMeasId and then sets that member
        // to -1.
        SetShortkeyHighlight(m_nShortKeyMeasId, false);
        m_nShortKeyMeasId = n_func_id;
        break;
    case MENU_MSG_UNUSED_A:
    case MENU_MSG_UNUSED_B:
        ZUF_ASSERT(false);
        break;
    default:
        UObject::HandleSyncMessage(p_msg);
        break;
    }
}

// Releases the screen resources and forgets all state tied to the measurement. The menu object
// itself stays until the next OpenMenu or the destructor, so MENU_MSG_GET_MENU still returns it.
void UMeasMenuManager::OnMeasLeft()
{
    m_pMenuApplicant->ReleaseRes();
    m_pMultiButtonApplicant->ReleaseRes();
    m_pStudyDesc = nullptr;
    m_bEnabled = true;
    m_vecHighlightPath.clear();
    m_vecJumpPath.clear();
}

// Replaces the ids in place and descends into the body of each expandable entry's submenu. A
// package should pass through once only, since a second pass would convert ids that are already
// the host's.
void UMeasMenuManager::ConvertPackage(UElemPackagetData* p_package)
{
    if (p_package == nullptr)
        return;
    for (int i = 0; i < p_package->GetChildCount(); ++i)
    {
        UElemData* p_elem = p_package->GetChildAt(i);
        if (p_elem == nullptr)
            continue;
        p_elem->SetItemId(MenuToExternal(static_cast<int32_t>(p_elem->GetItemId())));
        // A choice entry is pressed through its choices' function ids, so
        // they are the host's too.
        if (auto* p_select = dynamic_cast<UCmdSelectableItemData*>(p_elem))
        {
            for (int n_choice = 0; n_choice < p_select->GetNum(); ++n_choice)
                p_select->SetFuncIdAt(n_choice, MenuToExternal(p_select->GetFuncIds()[n_choice]));
        }
        if (auto* p_expand = dynamic_cast<UExpandItemData*>(p_elem); p_expand != nullptr && p_expand->GetChildPackage())
            ConvertPackage(p_expand->GetChildPackage()->GetBodySpec());
    }
}

void UMeasMenuManager::OpenMenu(const UMeasMenuCreateInfo& info)
{
    delete m_pMenu;
    m_pMenu = nullptr;
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    if (p_img != nullptr && p_img->IsElastoOn() && p_img->GetElastoType() == 1)
    {
        // The parameter takes 1 for on and 2 for off, not 1 and 0.
        const int n_hqe = p_img->IsElasHQEOn() ? 1 : 2;
        UMeasParamMng::GetInstance()->SetElasHQEParam(static_cast<QUAL_ELAS_HQE_STATE_NUM>(n_hqe));
    }

    m_pMenu = CreateMenuSpec(info);
    // The entries get the host's ids before the menu is handed to the applicant. Both the study
    // menu and the plain one from CreateMenuSpec come through here.
    if (m_pMenu->HasHeader())
    {
        ConvertPackage(m_pMenu->GetHeaderSpec()->GetNaviPks());
        ConvertPackage(m_pMenu->GetBodySpec());
    }
    // A resource already in use only has its menu exchanged; otherwise it is captured together
    // with the new menu.
    if (m_pMenuApplicant->CapturingResStatus() == RES_USING)
        m_pMenuApplicant->ChangeMenuEx(m_pMenu, kMenuNoFunc, false);
    else
        m_pMenuApplicant->CaptureMenuResEx(m_pMenu, PRIORITY_NORMAL, kMenuNoFunc, false);
}

// The caller owns the result; OpenMenu keeps it in m_pMenu. A study id without a definition still
// gives a menu, one with a title and an empty footer.
UCascadingMenuData* UMeasMenuManager::CreateMenuSpec(const UMeasMenuCreateInfo& info)
{
    UCascadingMenuData* p_menu = nullptr;
    if (UMeasDefManagerEx::GetInstance()->GetOpItemById(info.m_nStudyId) != nullptr)
    {
        const std::vector<int32_t> vec_path{info.m_nStudyId};
        // The description comes back as the message's result and stays the sender's. It may be
        // null, which UpdateMenuDesc checks for.
        m_pStudyDesc =
            MenuFromParam<UMeasStudyDesc>(MenuSend(MENU_ID_MANAGER, MENU_MSG_GET_DESC, 0, MenuParam(&vec_path)));
        p_menu = UMeasMenuSpecFactory::CreateMenuData(info.m_nStudyId, m_pStudyDesc, info.m_bAppMeas, info.m_bAppMeas);
    }
    else
    {
        const char* sz_caption = NLSTranslate(const_cast<char*>("Measurement"));
        p_menu = new UCascadingMenuData(sz_caption, kMenuVisibleItems);
        p_menu->SetHeaderSpec(new UTitleData(sz_caption));
        p_menu->SetFooterSpec(new UElemPackagetData());
    }
    // Set for both kinds of menu. Through this delegate the menu learns which entries stand for
    // the same measurement.
    p_menu->SetFuncDel(UMeasMenuFuncDel::GetInstance());
    return p_menu;
}

void UMeasMenuManager::ScrollTo(int32_t n_func_id, bool b_move_cursor)
{
    m_pMenuApplicant->ScrollToAppointedMenuItem(n_func_id, b_move_cursor);
}

// Applies each remembered path once. Both are cleared even if the new menu lacks the entry, so a
// path does not carry over to the menu after it.
void UMeasMenuManager::UpdateState()
{
    if (!m_vecHighlightPath.empty())
    {
        HighlightItem(m_vecHighlightPath, true);
        m_vecHighlightPath.clear();
    }
    if (!m_vecJumpPath.empty())
    {
        const int32_t n_func_id = GetFuncId(m_vecJumpPath);
        // A jump takes the cursor along, whereas HighlightItem scrolls and leaves the cursor where
        // it is.
        if (n_func_id != -1)
            ScrollTo(n_func_id, true);
        m_vecJumpPath.clear();
    }
}

// An entry that is not registered is passed over silently, but a path of fewer than two ids is
// reported by GetFuncId.
void UMeasMenuManager::HighlightItem(const Path& path, bool b_on)
{
    const int32_t n_func_id = GetFuncId(path);
    if (n_func_id == -1)
        return;
    SendSetOff(n_func_id, b_on);
    ScrollTo(n_func_id, false);
}

void UMeasMenuManager::OnChecked(bool b_flag, const Path& path)
{
    if (path.size() < 2)
    {
        ZUF_ASSERT(false);
        return;
    }
    const int32_t n_func_id = GetFuncId(path);
    if (n_func_id == -1)
        return;
    // This message carries the state in wParam and the id itself in lParam.
    MenuSend(MENU_ID_UI_CENTRE, MENU_MSG_SET_CHECKED, b_flag ? 1 : 0, n_func_id);
    // For the listed operations the highlight is sent again after the check mark, provided the
    // entry is the one remembered in m_vecHighlightPath. The size test comes before GetFuncId,
    // which would report an empty path.
    if (b_flag && m_vecHighlightPath.size() >= 2 && GetFuncId(m_vecHighlightPath) == n_func_id &&
        UMeasDefFacade::IsUniqueNameMatched(path[0], kMenuElasHighlightOps,
                                            static_cast<int32_t>(std::size(kMenuElasHighlightOps))))
        HighlightItem(path, true);
}

void UMeasMenuManager::OnBeginEnd(bool b_flag, const Path& path)
{
    HighlightItem(path, b_flag);
    // On begin the path is kept for OnChecked and for a menu opened later; on end it is dropped,
    // whichever item it belonged to.
    if (b_flag)
        m_vecHighlightPath = path;
    else
        m_vecHighlightPath.clear();
    const int32_t n_meas_id = GetMeasId(path);
    // The short key reacts only if it was the one used for this measurement, while the soft key
    // follows any measurement that is in the key table.
    SetShortkeyHighlight(n_meas_id, b_flag);
    SetSoftkeyHighlight(n_meas_id, b_flag);
    OnMeasItemEvent(n_meas_id, b_flag);
}

// Sets the entry's state for every operation; what follows the first half concerns only operations
// that IsSWEIRACOp accepts, and only while measuring. The path is not const because the study
// branch empties it.
void UMeasMenuManager::OnEnabled(bool b_flag, Path& path)
{
    const int32_t n_func_id = GetFuncId(path);
    if (n_func_id == -1)
        return;
    // The message sets the disabled state, so the flag is turned round: enabled sends 0.
    MenuSend(MENU_ID_UI_CENTRE, MENU_MSG_SET_DISABLED, b_flag ? 0 : 1, n_func_id);
    // An entry that gets disabled loses its highlight as well.
    if (!b_flag)
        SendSetOff(n_func_id, false);
    if (!IsMeasuring() || path.empty() || !UMeasDefFacade::IsSWEIRACOp(path.front()))
        return;
    const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(path.front());
    if (p_op == nullptr)
        return;
    if (p_op->IsStudyOp())
    {
        // The study wants its route from the top down: the path is handed
        // over reversed, and the message's own path is left empty.
        Path vec_route(path.rbegin(), path.rend());
        path.clear();
        MenuSend(MENU_ID_MANAGER, MENU_MSG_GET_DESC, 0, MenuParam(&vec_route));
    }
    else if (!b_flag)
    {
        // Disabling a single item also asks the manager to stop it, by node id. Enabling one sends
        // nothing further.
        MenuSend(MENU_ID_MANAGER, MENU_MSG_STOP_ITEM, 0, p_op->GetNodeId());
    }
}

// The path is kept for UpdateState at the next opening. For a menu already open the scroll is
// posted, so it runs after this call and not inside it; an id of -1 is posted too and dropped by
// OnScrollRequest.
void UMeasMenuManager::OnJump(const Path& path)
{
    m_vecJumpPath = path;
    const int32_t n_func_id = GetFuncId(path);
    PostMessage(s_nObjectId, MENU_MSG_SCROLL, static_cast<short>(0), static_cast<long long>(n_func_id));
}

void UMeasMenuManager::OnScrollRequest(int32_t n_func_id)
{
    // A nonzero answer from the layer cancels the jump without a retry.
    if (n_func_id == -1 || MenuSend(MENU_ID_LAYER, MENU_MSG_LAYER_BUSY, 0, 0) != 0)
        return;
    ScrollTo(n_func_id, true);
    // Tells the layer about the jump, after the scroll has been asked for.
    MenuSend(MENU_ID_LAYER, MENU_MSG_LAYER_JUMPED, 0, 1);
}

// The caller must have added its parameter to info already: UpdateMenuDesc reads both the chain
// and the parameter, and the same object then goes to the manager by address.
void UMeasMenuManager::RequestStart(UMeasStartInfo& info, int32_t n_func_id)
{
    std::list<int32_t> lst_route;
    UMeasMenuFuncPackage::GetInstance()->GetRouteByFuncId(n_func_id, lst_route);
    info.m_lstItemChain = lst_route;
    UpdateMenuDesc(info);
    MenuSend(MENU_ID_MANAGER, MENU_MSG_START_MEAS, 0, MenuParam(&info));
}

void UMeasMenuManager::OnItemPressed(int n_message, int16_t n_wparam, int32_t n_func_id)
{
    MenuSend(MENU_ID_LAYER, MENU_MSG_LAYER_RULER, 0, 0);
    UMeasStartInfo info(false);
    // Without a positive wParam no Ruler parameter is added, and UpdateMenuDesc then has no ruler
    // to store.
    if (n_wparam > 0)
        info.AddParam("Ruler", n_wparam);
    info.SetRulerSwitched(n_message == MENU_MSG_RULER);
    RequestStart(info, n_func_id);
}

// Takes the steps of RequestStart one by one, because the start info has to be published between
// the update of the description and the start itself. The chosen angle is published after the
// start, and the finish message comes last.
void UMeasMenuManager::OnAngleChosen(int16_t n_wparam, int32_t n_func_id)
{
    UMeasStartInfo info(false);
    info.AddParam("Angle", n_wparam);
    std::list<int32_t> lst_route;
    UMeasMenuFuncPackage::GetInstance()->GetRouteByFuncId(n_func_id, lst_route);
    info.m_lstItemChain = lst_route;
    UpdateMenuDesc(info);
    PublishMessage(MENU_MSG_START_INFO, 0, MenuParam(&info));
    MenuSend(MENU_ID_MANAGER, MENU_MSG_START_MEAS, 0, MenuParam(&info));
    PublishMessage(MENU_MSG_PARAM_5, 25, n_wparam);
    MenuSend(MENU_ID_MANAGER, MENU_MSG_FINISH_STATE, 0, 0);
}

// The cycle travels in the start info only; UpdateMenuDesc does not look at HRCycle, so the study
// description stays as it is.
void UMeasMenuManager::OnHRCycleChosen(int16_t n_wparam, int32_t n_func_id)
{
    UMeasStartInfo info(false);
    info.AddParam("HRCycle", n_wparam);
    RequestStart(info, n_func_id);
}

void UMeasMenuManager::OnPositionChosen(int16_t n_wparam, int32_t n_func_id)
{
    MenuSend(MENU_ID_LAYER, MENU_MSG_LAYER_RULER, 0, 0);
    UMeasStartInfo info(false);
    info.AddParam("Position", n_wparam);
    RequestStart(info, n_func_id);
    // Sent after the start request, so it concerns the measurement just started.
    MenuSend(MENU_ID_MANAGER, MENU_MSG_FINISH_STATE, 0, 0);
}

// Writes the chosen ruler, position or angle into the study description, so that the choice
// outlasts the start info. Without a description or a route there is nothing to update.
void UMeasMenuManager::UpdateMenuDesc(const UMeasStartInfo& info)
{
    if (m_pStudyDesc == nullptr || info.m_lstItemChain.empty())
        return;
    // Routes list the pressed entry first, so the front is the measurement and not one of its
    // studies.
    int32_t n_meas_id = info.m_lstItemChain.front();
    if (const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_meas_id))
    {
        // A pseudo measurement stands for its context, so the change is made under the context's
        // id.
        if (p_op->IsMeasOp() && p_op->IsPseudoOp())
            n_meas_id = p_op->GetContextId();
    }
    int32_t n_value = 0;
    std::vector<UMeasItemInfo>& vec_items = *m_pStudyDesc->GetMenuItemList();
    // The first parameter found decides, in the order ruler, position, angle; the others are then
    // not looked at.
    if (info.GetParam("Ruler", n_value))
    {
        for (UMeasItemInfo& item : vec_items)
            item.ChangeRuler(n_meas_id, static_cast<RULER_TYPE>(n_value));
    }
    else if (info.GetParam("Position", n_value))
    {
        for (UMeasItemInfo& item : vec_items)
            item.ChangePosition(n_meas_id, static_cast<QUAL_POSITION_PROPERTY_ENUM>(n_value));
    }
    else if (info.GetParam("Angle", n_value))
    {
        for (UMeasItemInfo& item : vec_items)
            item.ChangeAngle(n_meas_id, n_value);
    }
}

// Acts only for the measurement last named by MENU_MSG_SHORT_KEY. Switching off also forgets it,
// so a second off sends nothing. When both ids are -1 the key table has no match and nothing is
// sent either.
void UMeasMenuManager::SetShortkeyHighlight(int32_t n_meas_id, bool b_on)
{
    if (n_meas_id != m_nShortKeyMeasId)
        return;
    const int32_t n_key = KeyFuncIdOf(n_meas_id);
    if (n_key > 0)
        SendSetOff(n_key, b_on);
    if (!b_on)
        m_nShortKeyMeasId = -1;
}

// Keeps no state: measurement 110552, for example, switches key 1000838 on at its begin and off at
// its end, whether or not a short key started it.
void UMeasMenuManager::SetSoftkeyHighlight(int32_t n_meas_id, bool b_on)
{
    const int32_t n_key = KeyFuncIdOf(n_meas_id);
    if (n_key != -1)
        SendSetOff(n_key, b_on);
}

void UMeasMenuManager::OnMeasItemEvent(int32_t n_meas_id, bool b_begun)
{
    const bool b_copy = UMeasDefFacade::IsCppCopyOp(n_meas_id);
    // Other measurements leave the touch pad's soft keys alone.
    if (!UMeasDefFacade::IsCppEllipseOp(n_meas_id) && !UMeasDefFacade::IsCppTraceOp(n_meas_id) &&
        !UMeasDefFacade::IsCppRectangleOp(n_meas_id) && !b_copy)
        return;
    std::map<int32_t, int32_t> map_keys;
    // The layout is worked out anew at begin and at end alike, from the current study description,
    // which may be null here.
    UMeasSoftKeyLayoutMng::CalcLayout(UMeasSoftKeyLayoutMng::s_GeneralLayout,
                                      static_cast<int32_t>(std::size(UMeasSoftKeyLayoutMng::s_GeneralLayout)),
                                      map_keys, m_pStudyDesc);
    // Changes the map in place, so it has to come after the layout is filled and before the map is
    // sent.
    if (UMeasIdConvertAccessor* p_convert = MenuConvert())
        p_convert->ConvertTouchPadSoftKey2External(map_keys);
    MenuSend(MENU_ID_TOUCH_BUILDER, MENU_MSG_TOUCH_SOFT_KEYS, 0, MenuParam(&map_keys));
    // The end is reported for ellipse, trace and rectangle, but not for an operation that counts
    // as a copy.
    if (!b_begun && !b_copy)
        MenuSend(MENU_ID_MANAGER, MENU_MSG_CPP_ENDED, 0, 0);
}

// Builds one button for each place from 0 to the highest key, since a button's position follows
// from the order of appending. The map {0: 103, 3: 112} gives four buttons, the middle two being
// empty places. The caller takes over the returned package.
UMultiButtonPackageSpec* UMeasMenuManager::CreateMultiSpec(const std::map<int32_t, int32_t>& map_keys)
{
    auto* p_spec = new UMultiButtonPackageSpec();
    if (!map_keys.empty())
    {
        // The map is ordered by key, so its last element holds the highest place.
        const int32_t n_last = map_keys.rbegin()->first;
        for (int32_t n_place = 0; n_place <= n_last; ++n_place)
        {
            auto it = map_keys.find(n_place);
            if (it == map_keys.end())
            {
                p_spec->Append(new UCmdMultiButtonSpec(kMenuEmptyPlace));
                continue;
            }
            const int32_t n_value = it->second;
            // The formatter is looked up by the id as given, whereas the link and the progress
            // flag below go by the converted n_meas.
            const UParamToStr* p_to_str = UMeasMenuSpecFactory::GetParamToStr(n_value);
            const int32_t n_meas = MenuToMeas(n_value);
            // Two parameters have a partner: 112 is linked with 130 and 114 with 131. These are
            // measurement ids, so each is converted to the host's before use.
            int32_t n_linked = MenuToExternal(kMenuNoFunc);
            if (n_meas == 112)
                n_linked = MenuToExternal(130);
            else if (n_meas == 114)
                n_linked = MenuToExternal(131);
            // An id without a formatter has no value to show and becomes a plain command button,
            // without link or progress.
            if (p_to_str == nullptr)
            {
                p_spec->Append(new UCmdMultiButtonSpec(n_value));
                continue;
            }
            bool b_flag = false;
            meas_param_formatters::Find(n_meas, &b_flag);
            // Three outcomes are possible: without the flag PROGRESS_NOT_ASKED stays, with it the
            // four listed ids get PROGRESS_ASKED and the others 0.
            int32_t n_progress = UCurProgressParam::PROGRESS_NOT_ASKED;
            if (b_flag)
                n_progress = (n_value == 103 || n_value == 112 || n_value == 125 || n_value == 126)
                                 ? UCurProgressParam::PROGRESS_ASKED
                                 : 0;
            p_spec->Append(new UParamMultiButtonSpec(n_value, p_to_str,
                                                     static_cast<UCurProgressParam::ProgressType>(n_progress),
                                                     n_linked, nullptr, true, true));
        }
    }
    // The package has at least one button: an empty map, or one with negative keys only, gives a
    // single empty place.
    if (p_spec->GetChildCount() == 0)
        p_spec->Append(new UCmdMultiButtonSpec(kMenuEmptyPlace));
    return p_spec;
}
