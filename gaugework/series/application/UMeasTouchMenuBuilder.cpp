#include "UMeasTouchMenuBuilder.h"

#include "UCascadingMenuData.h"
#include "UCascadingShadowData.h"
#include "UElemData.h"
#include "UElemPackagetData.h"
#include "UException.h"
#include "UMeasIdConvertAccessor.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasMainTouchPadPageAssistant.h"
#include "UMeasMenuCreateInfo.h"
#include "UMeasMenuSpecFactory.h"
#include "UMeasParamMng.h"
#include "UMeasSoftKeyLayoutMng.h"
#include "UMeasStudyDesc.h"
#include "UMeasTouchPadPagesAssistant.h"
#include "UMeasTouchPadShadowAssistant.h"
#include "UMeasTouchPageExtend.h"
#include "UMeasTouchPageRequest.h"
#include "UMeasTouchSupport.h"
#include "UMeasTouchWidget.h"
#include "UMessage.h"
#include "UTitleData.h"
#include "UTouchMeasItemPackageSpec.h"
#include "UTouchPadPagesManager.h"

namespace
{
constexpr int kIdMenuManager = 2474;
constexpr int kIdMeasManager = 2471;
constexpr int kIdMeasLayer = 2469;
constexpr int kIdGuiCentre = 0x1000002;
constexpr int kIdMultiButtons = 0x100103B;
constexpr int kMsgMenuFlag = 26244;
constexpr short kMenuFlagQuery = 9;
constexpr int kMsgIsMeasuring = 26120;
constexpr int kMsgViewMask = 26132;
constexpr int kMsgStudyDesc = 26140;
constexpr int kMsgGetMenu = 5416;
constexpr int kMsgSetOff = 16781347;
constexpr int kMsgClearMultiButtons = 0x1001125;
constexpr int kElastoTypeExcluded = 2;
constexpr long long kAutoEFKeys = 1;

long long Param(const void* p) { return static_cast<long long>(reinterpret_cast<intptr_t>(p)); }

template <class T> T* FromParam(long long n) { return reinterpret_cast<T*>(static_cast<intptr_t>(n)); }

UMeasIdConvertAccessor* IdConvert() { return UMeasIdConvertAccessorMng::Instance()->GetAccessor(); }

UMeasStudyDesc* StudyDescOf(int32_t n_study_id)
{
    const std::vector<int32_t> vec_path = {n_study_id};
    return FromParam<UMeasStudyDesc>(meastouch::AskObject(kIdMeasManager, kMsgStudyDesc, 0, Param(&vec_path)));
}

bool IsMeasuring() { return meastouch::AskObject(kIdMeasManager, kMsgIsMeasuring, 0, 0) != 0; }
} // namespace

UMeasTouchMenuBuilder::UMeasTouchMenuBuilder(UObject* parent, int id) : UObject(parent, id)
{
    for (int n_msg : {MSG_TOP_STUDY, MSG_MEAS_LEFT, MSG_TOUCH_PAGE_EVENT, MSG_BEGIN_END, MSG_JUMP, MSG_POWER_OFF,
                      MSG_RULER_CREATED})
        SubscribeMessage(n_msg);
    InitTouchPadPagesAssistant();
    for (int32_t n_kind : {UMeasTouchPadPagesAssistant::PAGE_FLC, UMeasTouchPadPagesAssistant::PAGE_PELVIC,
                           UMeasTouchPadPagesAssistant::PAGE_VMAPPING})
    {
        if (m_ExtraPages.count(n_kind) != 0)
            continue;
        UMeasTouchPageBuildInfo info;
        info.pAssistant = new UMeasTouchPadPagesAssistant(n_kind);
        info.nAssistantId = UTouchPadPagesManager::Instance()->RegisterTouchPadPagesAssistant(info.pAssistant);
        info.bClosed = true;
        m_ExtraPages[n_kind] = info;
    }
}

// The assistants stay with the pages manager.
UMeasTouchMenuBuilder::~UMeasTouchMenuBuilder()
{
    delete m_pPackageSpec;
    m_pPackageSpec = nullptr;
}

void UMeasTouchMenuBuilder::InitTouchPadPagesAssistant()
{
    if (m_nMainAssistantId >= 0)
        return;
    auto* p_assistant = new UMeasMainTouchPadPageAssistant;
    p_assistant->SetTargetTabFuncId(0);
    p_assistant->SetCanBeEnterSuspendState(true);
    m_pMainAssistant = p_assistant;
    m_nMainAssistantId = UTouchPadPagesManager::Instance()->RegisterTouchPadPagesAssistant(p_assistant);
}

const UMeasTouchPageBuildInfo* UMeasTouchMenuBuilder::GetBuildInfo(int32_t kind) const
{
    const auto it = m_ExtraPages.find(kind);
    return it != m_ExtraPages.end() ? &it->second : nullptr;
}

void UMeasTouchMenuBuilder::HandleSyncMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case MSG_TOP_STUDY:
        OnTopStudy(msg->WParam, msg->LParam);
        break;
    case MSG_MEAS_LEFT:
        OnMeasLeft();
        break;
    case MSG_TOUCH_PAGE_EVENT:
        if (msg->WParam == EVENT_PAGE_REQUEST)
            OnPageRequest(msg->LParam);
        else
            OfferToExtraPages(msg);
        break;
    case MSG_RULER_CREATED:
        OfferToExtraPages(EVENT_RULER_CREATED, msg->LParam);
        break;
    case MSG_BEGIN_END:
        if (msg->WParam == 0)
            m_CurrentItemPath.clear();
        else if (const Path* p_path = FromParam<const Path>(msg->LParam))
            m_CurrentItemPath = *p_path;
        break;
    case MSG_JUMP:
        if (const Path* p_path = FromParam<const Path>(msg->LParam))
            m_JumpPath = *p_path;
        break;
    case MSG_POWER_OFF:
        OfferToExtraPages(EVENT_PAGES_OPENING, 0);
        break;
    case MSG_SOFT_KEY_REFRESH:
        OnSoftKeyRefresh(msg->LParam);
        break;
    case MSG_NEW_SOFT_KEYS:
        OnNewSoftKeys(msg->LParam);
        break;
    default:
        break;
    }
}

void UMeasTouchMenuBuilder::OnTopStudy(short w_param, long long l_param)
{
    const auto* p_info = FromParam<const UMeasMenuCreateInfo>(l_param);
    if (p_info == nullptr)
        return;
    if (meastouch::AskObject(kIdMenuManager, kMsgMenuFlag, kMenuFlagQuery, 0) == 0 || !IsMeasuring())
        return;
    const auto n_mask = static_cast<int32_t>(meastouch::AskObject(kIdMeasLayer, kMsgViewMask, 0, 0));
    const Path vec_highlight = GetCurrHighlightStudy();

    delete m_pPackageSpec;
    m_pPackageSpec =
        new UTouchMeasItemPackageSpec(p_info->m_nStudyId, n_mask, p_info->m_eViewType, p_info->m_bAppMeas, false);
    UMeasStudyDesc* p_desc = StudyDescOf(p_info->m_nStudyId);

    std::map<int32_t, int32_t> map_keys;
    UMeasSoftKeyLayoutMng::QueryKeys(p_info->m_bAppMeas, p_desc, map_keys);
    m_pPackageSpec->SoftKeyLayout() = map_keys;

    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    const bool b_elasto = p_img != nullptr && p_img->IsElastoOn() && p_img->GetElastoType() != kElastoTypeExcluded;
    if (p_desc != nullptr)
    {
        m_pPackageSpec->m_bStrain = b_elasto && p_desc->HasStrainMeas();
        if (m_pPackageSpec->m_bStrain)
        {
            UMeasParamMng* p_params = UMeasParamMng::GetInstance();
            p_params->SetRulerShadowState(p_params->GetStrainShadowState());
        }
        m_pPackageSpec->m_bElasExport = b_elasto && p_desc->HasElasExportMeas();
        m_pPackageSpec->m_bCPPExport = p_desc->HasCPPExportMeas();
        m_pPackageSpec->m_bHasSubStudy = p_desc->HasSubStudy();
        m_pPackageSpec->m_bMethodPanel =
            p_desc->HasPositionMeas() || p_desc->HasSelMethodMeas() || p_desc->HasIMTMeas();
    }

    if (!m_CurrentItemPath.empty())
    {
        m_pPackageSpec->Navigate(m_CurrentItemPath, true, false);
    }
    else if (!m_JumpPath.empty())
    {
        if (!m_pPackageSpec->Navigate(m_JumpPath, true, true) && !vec_highlight.empty())
        {
            m_JumpPath = vec_highlight;
            m_pPackageSpec->Navigate(m_JumpPath, true, true);
        }
    }

    auto* p_menu = FromParam<UCascadingMenuData>(meastouch::AskObject(kIdMenuManager, kMsgGetMenu, 0, 0));
    if (p_menu != nullptr)
    {
        p_menu->SetHeaderSpec(UMeasMenuSpecFactory::CreateTouchTitleData(p_desc));
        ConvertMenuSpecId2External(p_menu);
    }

    OfferToExtraPages(EVENT_PAGES_OPENING, 0);
    OpenMenu(m_pPackageSpec, p_menu, w_param != 0);
    OfferToExtraPages(EVENT_PAGES_OPENING, 1);
    HighlightItem(m_CurrentItemPath, true);
}

void UMeasTouchMenuBuilder::OnMeasLeft()
{
    UTouchPadPagesManager::Instance()->RequestExit(m_nMainAssistantId, true);
    delete m_pPackageSpec;
    m_pPackageSpec = nullptr;
    m_CurrentItemPath.clear();
    m_JumpPath.clear();
}

void UMeasTouchMenuBuilder::OnPageRequest(long long l_param)
{
    auto* p_request = FromParam<UMeasTouchPageRequest>(l_param);
    if (p_request == nullptr)
        return;
    const auto it = m_ExtraPages.find(p_request->nPageKind);
    if (it == m_ExtraPages.end())
    {
        UException::Assert("pBuildInfo", "", __FILE__, __LINE__);
    }
    else if (it->second.bClosed != !p_request->bShow)
    {
        UMeasTouchPageBuildInfo& info = it->second;
        info.bClosed = !p_request->bShow;
        if (p_request->bShow)
        {
            info.pAssistant->PrepareEntry();
            UTouchPadPagesManager::Instance()->RequestEntry(info.nAssistantId, ShareDisplayMode);
        }
        else
        {
            UTouchPadPagesManager::Instance()->RequestExit(info.nAssistantId, true);
        }
    }
    if (!p_request->bKeep)
        delete p_request;
}

void UMeasTouchMenuBuilder::OfferToExtraPages(UMessage* event)
{
    for (auto& [n_kind, info] : m_ExtraPages)
    {
        if (info.bClosed)
            continue;
        if (event->WParam == EVENT_RESET)
        {
            info.bClosed = true;
            UTouchPadPagesManager::Instance()->RequestExit(info.nAssistantId, true);
            continue;
        }
        if (UMeasTouchPadPagesAssistant::GetPageExtend(info.pAssistant)->HandleMessage(event))
            break;
    }
}

void UMeasTouchMenuBuilder::OfferToExtraPages(short w_param, long long l_param)
{
    UMessage event{};
    event.Message = MSG_TOUCH_PAGE_EVENT;
    event.WParam = w_param;
    event.LParam = l_param;
    OfferToExtraPages(&event);
}

void UMeasTouchMenuBuilder::OpenMenu(UTouchMeasItemPackageSpec* spec, UCascadingMenuData* menu, bool)
{
    if (spec == nullptr)
        UException::Assert("p_spec", "", __FILE__, __LINE__);
    if (m_pMainAssistant == nullptr)
        return;
    UTouchPadPagesManager* p_pages = UTouchPadPagesManager::Instance();
    {
        // The mirrored menu carries no soft-key buttons.
        UCascadingShadowData shadow(menu, nullptr, true);
        p_pages->RegisterTouchPadShadowAssistant(m_nMainAssistantId, new UMeasTouchPadShadowAssistant(shadow.Clone()));
    }
    p_pages->RequestExit(m_nMainAssistantId, true);
    m_pMainAssistant->SetDisplayStyle(MultiTab_HideBar);
    m_pMainAssistant->SetTargetTabFuncId(0);
    p_pages->RequestEntry(m_nMainAssistantId, UnShareDisplayMode);
    if (UMeasTouchWidget* p_widget = m_pMainAssistant->GetPageWidget())
        p_widget->OpenMeasPages(spec);
}

void UMeasTouchMenuBuilder::CloseMenu() { UTouchPadPagesManager::Instance()->RequestExit(m_nMainAssistantId, true); }

void UMeasTouchMenuBuilder::ShowSoftKeys(const std::map<int32_t, int32_t>& keys)
{
    SendSyncMessage(kIdMultiButtons, kMsgClearMultiButtons, 0, 0);
    if (m_pMainAssistant != nullptr)
        if (UMeasTouchWidget* p_widget = m_pMainAssistant->GetPageWidget())
            p_widget->ShowSoftKeys(keys);
}

void UMeasTouchMenuBuilder::UpdateSoftKeys(const std::map<int32_t, int32_t>& keys) { ShowSoftKeys(keys); }

void UMeasTouchMenuBuilder::OnNewSoftKeys(long long l_param)
{
    if (const auto* p_keys = FromParam<const std::map<int32_t, int32_t>>(l_param))
        ShowSoftKeys(*p_keys);
}

void UMeasTouchMenuBuilder::OnSoftKeyRefresh(long long l_param)
{
    if (!IsMeasuring() || m_pPackageSpec == nullptr || !m_pPackageSpec->IsApplicationPackage())
        return;
    UMeasStudyDesc* p_desc = StudyDescOf(m_pPackageSpec->GetMeasId());
    std::map<int32_t, int32_t> map_keys;
    if (l_param == kAutoEFKeys)
        UMeasSoftKeyLayoutMng::QueryAutoEFKeys(p_desc, map_keys);
    else
        UMeasSoftKeyLayoutMng::QueryKeys(true, p_desc, map_keys);
    m_pPackageSpec->SoftKeyLayout() = map_keys;
    if (UMeasIdConvertAccessor* p_convert = IdConvert())
        p_convert->ConvertTouchPadSoftKey2External(map_keys);
    ShowSoftKeys(map_keys);
}

int32_t UMeasTouchMenuBuilder::GetFuncId(const Path& path)
{
    if (path.size() < 2)
    {
        UException::Assert("false", "", __FILE__, __LINE__);
        return -1;
    }
    return meastouch::FuncIdFor(path[0], path[1], -1);
}

void UMeasTouchMenuBuilder::HighlightItem(const Path& path, bool on)
{
    if (path.empty())
        return;
    int32_t n_func = GetFuncId(path);
    if (n_func == -1)
        return;
    const auto w_param = static_cast<short>(((on ? 0 : 1) << 8) | 1);
    SendSyncMessage(kIdGuiCentre, kMsgSetOff, w_param, Param(&n_func));
}

UMeasTouchMenuBuilder::Path UMeasTouchMenuBuilder::GetCurrHighlightStudy() const
{
    Path vec_path;
    UTouchMeasItemBase* p_node = m_pPackageSpec;
    while (p_node != nullptr && p_node->IsStudy())
    {
        auto* p_study = static_cast<UTouchStudyItem*>(p_node);
        vec_path.insert(vec_path.begin(), p_study->GetMeasId());
        p_study->EnsureChildren();
        const int32_t n_current = p_study->GetCurrentChildId();
        if (n_current == -1)
            break;
        p_node = p_study->ChildOf(n_current);
    }
    return vec_path;
}

void UMeasTouchMenuBuilder::LoopPackageItem2ExternalFuncId(UElemPackagetData* package)
{
    UMeasIdConvertAccessor* p_convert = IdConvert();
    if (package == nullptr || p_convert == nullptr)
        return;
    for (int i = 0; i < package->GetChildCount(); ++i)
    {
        UElemData* p_elem = package->GetChildAt(i);
        if (p_elem == nullptr)
            continue;
        auto n_id = static_cast<int32_t>(p_elem->GetItemId());
        p_convert->ConvertMeasFuncId2External(n_id);
        p_elem->SetItemId(n_id);
    }
}

void UMeasTouchMenuBuilder::ConvertMenuSpecId2External(UCascadingMenuData* menu)
{
    if (menu == nullptr || !menu->HasHeader() || menu->GetHeaderSpec() == nullptr)
        return;
    if (UElemPackagetData* p_navi = menu->GetHeaderSpec()->GetNaviPks())
        LoopPackageItem2ExternalFuncId(p_navi);
    if (UElemPackagetData* p_body = menu->GetBodySpec())
        LoopPackageItem2ExternalFuncId(p_body);
}
