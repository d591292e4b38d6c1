#include "UMeasLayer.h"

#include "NLSTranslate.h"
#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UBasicControllerInterface.h"
#include "UChannelMng.h"
#include "UChildMessage.h"
#include "UCursor.h"
#include "UCursorToolButtonSpec.h"
#include "UException.h"
#include "UFrmRulerData.h"
#include "UMeasFactory.h"
#include "UMeasFactoryImpBase.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasLayerUIProxy.h"
#include "UMeasParamMng.h"
#include "UBMeasView.h"
#include "UMeasView.h"
#include "UMeasViewParser.h"
#include "UMeasViewUIProxy.h"
#include "UMessage.h"
#include "UMouseResApplicant.h"
#include "UResultView.h"
#include "URuler.h"
#include "URulerInfo.h"
#include "USelectionPromptManager.h"
#include "UString.h"
#include "UTouchPadClickResApplicant.h"
#include "UTouchPadPanResApplicant.h"
#include "UTouchPadShadowActionManager.h"

#include <algorithm>
#include <iterator>
#include <list>
#include <vector>

namespace
{
constexpr int kManagerId = 2471;
constexpr int kResultViewId = 2476;
constexpr int kMouseManagerId = 16781322;
constexpr int kClickManagerId = 16781383;
constexpr int kPanManagerId = 16781384;
constexpr int32_t kTypeFollicle = 182;
constexpr int32_t kTypeAutoFHR = 166;

template <typename T> T* FromParam(long long n_param)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(n_param));
}

template <typename T> long long ToParam(T* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}

int LabelOf(const URuler* p_ruler)
{
    return p_ruler->GetRulerInfo().m_nRulerId;
}

const char* Translate(const char* sz_text)
{
    return NLSTranslate(const_cast<char*>(sz_text));
}

void InformationBox(const char* sz_text)
{
    ZufMessageBox(Translate(sz_text), Translate("Information"));
}

// Sends from an object of no place in the tree, as the manager expects
// for these questions.
long long AskManager(int n_msg, short n_wparam, long long n_lparam)
{
    UObject asker(nullptr, 0);
    return asker.SendSyncMessage(kManagerId, n_msg, n_wparam, n_lparam);
}

bool IsLive(UMeasView* p_view)
{
    return p_view->IsRealView() && p_view->IsImgActive();
}

// A color record of message 26185.
struct RulerColorRecord
{
    int32_t nLabel;
    RULER_COLOR_TYPE eColor;
};

// The record of message 26297.
struct RulerEndsRecord
{
    UPoint start;
    UPoint end;
};
} // namespace

UMeasLayer::UMeasLayer(UObject* p_parent, int n_id)
    : UObject(p_parent, n_id),
      m_pMouseApplicant(new UMouseResApplicant(this, kMouseManagerId)),
      m_pClickApplicant(new UTouchPadClickResApplicant(this, kClickManagerId)),
      m_pPanApplicant(new UTouchPadPanResApplicant(this, kPanManagerId)),
      m_pChannels(new ChannelManagers)
{
    SubscribeMessage(5372);
    SubscribeMessage(5365);
    SubscribeMessage(5570);
}

UMeasLayer::~UMeasLayer()
{
    UnSubscribeAll();
    delete m_pMouseApplicant;
    delete m_pClickApplicant;
    delete m_pPanApplicant;
    delete m_pChannels->pComm;
    delete m_pChannels->pHistProf;
    delete m_pChannels;
}

UMeasImgInterface* UMeasLayer::GetImgInterface()
{
    if (m_pMeasImgInterface == nullptr)
        m_pMeasImgInterface = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    ZUF_ASSERT(m_pMeasImgInterface);
    return m_pMeasImgInterface;
}

template <typename Act> void UMeasLayer::ForEachView(bool b_merged_only_while_merged, Act act)
{
    if (!b_merged_only_while_merged || m_bMerged)
    {
        if (m_bMerged)
            ZUF_ASSERT(m_pMergedView);
        if (m_pMergedView != nullptr)
            act(m_pMergedView);
    }
    if (m_pAnatomyMView != nullptr)
        act(m_pAnatomyMView);
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view != nullptr)
            act(p_view);
    }
}

void UMeasLayer::SetUIProxy(UMeasLayerUIProxy* p_port)
{
    if (p_port == nullptr)
        return;
    m_pUIProxy = p_port;
    p_port->SetMeasLayer(this);
}

void UMeasLayer::PopToTop()
{
    UObject::PopToTop();
    if (m_pUIProxy != nullptr)
        m_pUIProxy->PopLayerToTop();
}

void UMeasLayer::PushToBottom()
{
    UObject::PushToBottom();
    if (m_pUIProxy != nullptr)
        m_pUIProxy->PushLayerToBottom();
}

void UMeasLayer::ReAllocateMouse()
{
    if (m_pUIProxy != nullptr)
        m_pUIProxy->ReAllocateMouse();
}

bool UMeasLayer::PreprocessMessage(UMessage* /*p_msg*/)
{
    return false;
}

bool UMeasLayer::CanProcessGesture(UMessage* /*p_msg*/)
{
    return false;
}

// --- measuring -----------------------------------------------------------------------

void UMeasLayer::EnterMeasure()
{
    m_nMeasureState = 1;
    if (m_pMergedView != nullptr)
        m_pMergedView->ResetFinishedRulersParent(m_bRulerEdit);
    PrepareResultView();
    // Switching the result window on tells the manager (5361) itself.
    UMeasParamMng* p_params = UMeasParamMng::GetInstance();
    if (!p_params->GetResultWinState())
        p_params->SetResultWinState(true);
    PopToTop();
    SetMeasViewTransparent(false);
    SetInGroupPtnTransparent(m_bRulerEdit);
}

void UMeasLayer::ExitMeasure()
{
    m_nMeasureState = 0;
    m_bPanelEncoder = false;
    if (m_pMergedView != nullptr)
    {
        for (URuler* p_ruler : UMeasView::GetRulerList())
        {
            if (p_ruler->IsFinished() && p_ruler->IsRulerCanbeEdit())
                m_pMergedView->RequestToParent(26313, 0, ToParam(p_ruler));
        }
    }
    SetMeasViewTransparent(true);
    SetInGroupPtnTransparent(false);
}

void UMeasLayer::PrepareRes()
{
    UCursorToolButtonSpec spec(16781342, "MeasStaffGuage", nullptr, -1);
    m_pMouseApplicant->CaptureMouseRes(true, true, PRIORITY_NORMAL, true, &spec, true, nullptr, 0, nullptr);
    m_pClickApplicant->CaptureClickRes(PRIORITY_NORMAL, MSG_DEST_MAIN_SCREEN);
    m_pPanApplicant->CapturePanRes(PRIORITY_NORMAL, MSG_DEST_MAIN_SCREEN, UString(""), true);
    PublishMessage(5362, 0, 0);
}

void UMeasLayer::ReleaseRes()
{
    PublishMessage(5363, 0, 0);
    m_pMouseApplicant->ReleaseRes();
    m_pClickApplicant->ReleaseRes();
    m_pPanApplicant->ReleaseRes();
    if (UAbstractScreen* p_second = RudevUrudev::GetSecondScreen())
        p_second->HideLocatedWidget();
}

void UMeasLayer::PrepareResultView()
{
    UMeasFactory* p_factory = UMeasFactory::Instance();
    if (m_pResultView == nullptr)
    {
        const bool b_flag = AskManager(26622, 0, 0) == 1;
        m_pResultView = p_factory->CreateResultView(this, kResultViewId, 0, 0, b_flag);
        if (m_pResultView != nullptr)
            m_pResultView->CreateResultWindows();
        ZUF_ASSERT(m_pResultView);
    }
    if (m_pResultView != nullptr)
        m_pResultView->PopResultViewToTop();
    if (m_pMeasResultView == nullptr)
    {
        m_pMeasResultView = p_factory->CreateMeasResultViewProcess(this);
        ZUF_ASSERT(m_pMeasResultView);
    }
}

// --- messages ------------------------------------------------------------------------

void UMeasLayer::HandleSubscribedMessage(UMessage* p_msg)
{
    switch (p_msg->Message)
    {
    case 5365:
        ReleaseRes();
        break;
    case 5372:
        ExitMeasure();
        break;
    case 5570:
        if (p_msg->WParam < 0 && p_msg->LParam != 0 && AskManager(26120, 0, 0) != 0)
        {
            const float f_width = *FromParam<float>(p_msg->LParam);
            ForEachView(true, [&](UMeasView* p_view) {
                if (URuler* p_active = p_view->GetActiveRuler())
                    p_active->SetDrawerPenLineWidth(f_width);
            });
        }
        break;
    default:
        UObject::HandleSubscribedMessage(p_msg);
        break;
    }
}

UChannelMng* UMeasLayer::ChannelMng(int n_index)
{
    UChannelMng*& p_mng = n_index == 0 ? m_pChannels->pComm : m_pChannels->pHistProf;
    if (p_mng == nullptr)
        p_mng = n_index == 0 ? new UChannelMng(16, 1) : new UChannelMng(2, 1);
    return p_mng;
}

void UMeasLayer::HandleSyncMessage(UMessage* p_msg)
{
    switch (p_msg->Message)
    {
    case 5364:
        PrepareRes();
        return;
    case 5365:
        ReleaseRes();
        return;
    case 5372:
        ExitMeasure();
        return;
    case 5429:
        EnterMeasure();
        return;
    case 26176:
        m_bAutoStart = p_msg->LParam != 0;
        return;
    case 26177:
        p_msg->Result = m_bAutoStart ? 1 : 0;
        return;
    case 26182:
        OnCursorMemory(p_msg->WParam);
        return;
    case 26254:
        p_msg->Result = 1;
        return;
    case 26317:
        p_msg->Result = ToParam(this);
        return;
    case 26508:
        p_msg->Result = m_bRulerEdit ? 1 : 0;
        return;
    case 26509:
        if (p_msg->LParam != 0)
        {
            SetInGroupPtnTransparent(p_msg->WParam != 0);
            return;
        }
        m_bRulerEdit = p_msg->WParam != 0;
        SetInGroupPtnTransparent(m_bRulerEdit);
        if (m_pMergedView != nullptr)
            m_pMergedView->ResetFinishedRulersParent(m_bRulerEdit);
        ChangeEditMode(m_bRulerEdit);
        return;
    case 26513:
        if (p_msg->WParam == 0)
            UTouchPadShadowActionManager::Instance()->PauseShadow();
        else if (p_msg->WParam == 1)
            UTouchPadShadowActionManager::Instance()->ResumeShadow();
        return;
    case 26186:
        p_msg->Result = ToParam(ChannelMng(0));
        return;
    case 26187:
        p_msg->Result = ToParam(ChannelMng(1));
        return;
    case 26190:
        if (p_msg->LParam != 0)
            ZufErrorBox(FromParam<const char>(p_msg->LParam));
        return;
    case 5476:
        InformationBox("No follicle is detected. Please add manually");
        return;
    case 26319:
        InformationBox("Automatic recognition failure.Please using manual method or change image and retry.");
        return;
    case 26320:
        InformationBox("Automatic recognition is not supoort image rotation, flip or zoom state.Please using manual "
                       "method or change image and retry.");
        return;
    case 26132:
        p_msg->Result = OnMsgAskImgTypes();
        return;
    case 26133:
        if (auto* p_types = FromParam<std::vector<MEAS_VIEW_TYPE>>(p_msg->LParam))
        {
            if (p_msg->WParam != 0)
                UMeasViewParser::GetStudyViewTypesFromMask(OnMsgAskImgTypes(), *p_types);
            else
                UMeasViewParser::GetNativeViewTypesFromMask(OnMsgAskImgTypes(), *p_types);
        }
        return;
    case 26175:
        if (UMeasView* p_view = GetViewByRulerId(p_msg->WParam))
            p_msg->Result = ToParam(p_view->GetImgIdPtr());
        else
            p_msg->Result = 0;
        return;
    case 26188:
        p_msg->Result = GetVelScope(FromParam<float>(p_msg->LParam)) ? 1 : 0;
        return;
    case 26189:
        if (auto* p_images = FromParam<std::vector<UGUID>>(p_msg->LParam))
        {
            if (UMeasImgInterface* p_img = GetImgInterface())
            {
                for (UMeasView* p_view : m_apMeasView)
                {
                    if (p_view != nullptr && static_cast<int>(p_img->GetImgType(p_view->GetImgId())) == 2)
                        p_images->push_back(p_view->GetImgId());
                }
            }
        }
        return;
    case 26247:
        p_msg->Result = OnQueryImageIsFrozen() ? 1 : 0;
        return;
    case 26304:
        PrepareResultView();
        return;
    case 26357:
        ForEachView(true, [](UMeasView* p_view) {
            if (p_view->IsNeedRulerImgFollowOnFrmChanged())
                p_view->ChangeRulerVisibleOnFrmChanged();
        });
        return;
    default:
        break;
    }
    if (HandleRulerMessage(p_msg) || HandleResultViewMessage(p_msg))
        return;
    UObject::HandleSyncMessage(p_msg);
}

bool UMeasLayer::HandleRulerMessage(UMessage* p_msg)
{
    const long long n_param = p_msg->LParam;
    switch (p_msg->Message)
    {
    case 26126:
        ChangeAllRulerVisible(n_param != 0);
        return true;
    case 26127:
        ChangeAllRulerChangeAnchor(n_param != 0);
        return true;
    case 26161:
        FinishCurMeas(p_msg->WParam > 0);
        return true;
    case 26170:
        p_msg->Result = IsRulerAllVisible(static_cast<int>(n_param)) ? 1 : 0;
        return true;
    case 26171:
        p_msg->Result = ToParam(OnRecoverRuler(FromParam<UFrmRulerData>(n_param)));
        return true;
    case 26172:
        OnSaveRuler(FromParam<UFrmRulerData>(n_param));
        return true;
    case 26181: {
        const URuler* p_ruler = OnFindRuler(static_cast<int>(n_param));
        p_msg->Result = (p_ruler != nullptr && p_ruler->IsFinished()) ? 1 : 0;
        return true;
    }
    case 26185:
        if (const auto* p_record = FromParam<RulerColorRecord>(n_param))
        {
            ForEachView(false,
                        [&](UMeasView* p_view) { p_view->ChangeRulerColor(p_record->nLabel, p_record->eColor); });
        }
        return true;
    case 26219:
        if (URuler* p_ruler = OnFindRuler(static_cast<int>(n_param)))
        {
            p_ruler->SetCanBeVisible(p_msg->WParam != 0);
            if (p_msg->WParam != 0)
                p_ruler->Show();
            else
                p_ruler->Hide();
        }
        return true;
    case 26246:
        p_msg->Result = UMeasView::GetRulerState(static_cast<int>(n_param));
        return true;
    case 26248:
        DeleteRuler(static_cast<int>(n_param), p_msg->WParam != 0);
        return true;
    case 26256:
        p_msg->Result = ToParam(OnFindRuler(static_cast<int>(n_param)));
        return true;
    case 26257:
        if (const auto* p_label = FromParam<int32_t>(n_param))
        {
            if (URuler* p_ruler = OnFindRuler(*p_label))
            {
                UMessage empty{};
                p_ruler->SimulateMouseRBDown(&empty);
            }
        }
        return true;
    case 26267:
        p_msg->Result = CreateRuler(FromParam<URulerInfo>(n_param)) ? 1 : 0;
        return true;
    case 26297:
        if (const auto* p_query = FromParam<std::pair<std::vector<int32_t>*, RulerEndsRecord*>>(n_param))
        {
            const std::list<URuler*> rulers = UMeasView::GetRulerList();
            for (auto it = rulers.rbegin(); it != rulers.rend() && p_query->first != nullptr; ++it)
            {
                const std::vector<int32_t>& labels = *p_query->first;
                if (std::find(labels.begin(), labels.end(), LabelOf(*it)) == labels.end())
                    continue;
                if (p_query->second != nullptr)
                {
                    p_query->second->start = (*it)->GetStartPos();
                    p_query->second->end = (*it)->GetEndPos();
                }
                p_msg->Result = 1;
                break;
            }
        }
        return true;
    case 26347:
        RemoveAllRuler();
        return true;
    case 26354:
        for (URuler* p_ruler : UMeasView::GetRulerList())
        {
            if (static_cast<int32_t>(p_ruler->GetRulerType()) == kTypeAutoFHR)
            {
                p_ruler->ExeCommand();
                break;
            }
        }
        return true;
    case 26356:
    case 26476:
        for (UMeasView* p_view : m_apMeasView)
        {
            if (p_view == nullptr)
                continue;
            for (URuler* p_ruler : UMeasView::GetRulerList())
            {
                if (p_msg->Message == 26356)
                    p_ruler->UpdateRuler(p_msg->WParam);
                else if (static_cast<int32_t>(p_ruler->GetRulerType()) == kTypeFollicle)
                    p_ruler->DeleteRulerData(static_cast<int>(n_param));
            }
        }
        return true;
    case 26511:
        if (URuler* p_ruler = OnFindRuler(static_cast<int>(n_param)))
        {
            p_ruler->SetAllInGroupPtnMouseTransparent(p_msg->WParam == 0);
            p_ruler->setCanbeEdit(p_msg->WParam != 0);
        }
        return true;
    case 26512:
        if (p_msg->WParam == 1)
            p_msg->Result = HasFLCRuler() ? 0 : 1;
        return true;
    default:
        return false;
    }
}

bool UMeasLayer::HandleResultViewMessage(UMessage* p_msg)
{
    switch (p_msg->Message)
    {
    case 26340:
        p_msg->Result = m_pResultView != nullptr ? 1 : 0;
        return true;
    case 26268:
    case 26272:
    case 26310:
    case 26321:
    case 26323:
    case 26346:
        if (m_pResultView != nullptr)
            p_msg->Result = SendSyncMessage(kResultViewId, p_msg->Message, p_msg->WParam, p_msg->LParam);
        return true;
    case 26351:
        if (m_pResultView != nullptr)
            p_msg->Result = SendSyncMessage(kResultViewId, 26351, 0, p_msg->LParam);
        return true;
    case 26303:
        if (m_pResultView != nullptr)
            m_pResultView->UpdateGraphWindowElastoMap(p_msg);
        return true;
    case 26322:
        if (m_pResultView != nullptr)
            m_pResultView->SetResultWindowFlag(p_msg->LParam != 0);
        return true;
    case 26334:
        if (m_pResultView != nullptr)
            m_pResultView->PlaceResultWindow(p_msg);
        return true;
    case 26335:
        if (m_pResultView != nullptr)
            m_pResultView->ClearAllResults();
        return true;
    case 26339:
        if (m_pResultView != nullptr)
            m_pResultView->OnCopyResult(p_msg);
        return true;
    default:
        return false;
    }
}

void UMeasLayer::OnCursorMemory(short n_what)
{
    if (n_what == 16)
    {
        m_bRestorePending = false;
        UAbstractScreen* p_screen = RudevUrudev::GetScreen();
        UCursor* p_cursor = p_screen != nullptr ? p_screen->GetCursor() : nullptr;
        m_bCursorWasVisible = p_cursor != nullptr && p_cursor->IsShown();
        return;
    }
    if (n_what != 17 || !m_bCursorWasVisible)
        return;
    m_bCursorWasVisible = false;
    if (m_bRestorePending)
    {
        m_bRestorePending = false;
        SendSyncMessage(m_nRestoreRequester, 26182, 17, m_nRestoreValue);
    }
}

void UMeasLayer::ChangeStatus(bool b_restore)
{
    OnCursorMemory(b_restore ? 17 : 16);
}

void UMeasLayer::HandleChildRequest(UChildMessage* p_request)
{
    if (OnChildRequest(p_request))
        return;
    if (m_pUIProxy != nullptr && m_pUIProxy->OnChildRequest(p_request))
        return;
    UObject::HandleChildRequest(p_request);
}

bool UMeasLayer::OnChildRequest(UChildMessage* p_request)
{
    switch (p_request->Message)
    {
    case 26182:
        if (p_request->WParam == 18)
            p_request->Result = m_bCursorWasVisible ? 1 : 0;
        else if (p_request->WParam == 19)
        {
            m_bRestorePending = true;
            m_nRestoreRequester = p_request->ChildId;
            m_nRestoreValue = static_cast<int32_t>(p_request->LParam);
        }
        else if (p_request->WParam == 20)
            m_bRestorePending = false;
        return true;
    case 26312: {
        p_request->Result = 0;
        const auto* p_point = FromParam<UPoint>(p_request->LParam);
        if (p_point == nullptr)
            return true;
        for (UMeasView* p_view : m_apMeasView)
        {
            if (p_view == nullptr || p_view->GetUIProxy() == nullptr)
                continue;
            const URect bound = p_view->GetBoundRect();
            if (p_point->GetX() >= bound.Left() && p_point->GetX() < bound.Right() &&
                p_point->GetY() >= bound.Top() && p_point->GetY() < bound.Bottom())
            {
                p_request->Result = ToParam(p_view->GetImgIdPtr());
                break;
            }
        }
        return true;
    }
    case 26542: {
        bool b_doing = false;
        ForEachView(true, [&](UMeasView* p_view) { b_doing = b_doing || p_view->HasDoingRuler(); });
        p_request->Result = b_doing ? 1 : 0;
        return true;
    }
    case 26550:
        p_request->Result = ToParam(GetNewParent(FromParam<URuler>(p_request->LParam)));
        return true;
    case 27076: {
        UMeasView* p_view = FromParam<UMeasView>(p_request->LParam);
        if (p_view != nullptr && p_view == m_pMergedView)
            p_view = GetActiveView();
        if (p_view != nullptr && p_view->GetUIProxy() != nullptr)
            p_request->Result = ToParam(&p_view->GetUIProxy()->GetViewBound());
        return true;
    }
    default:
        return false;
    }
}

// --- views ---------------------------------------------------------------------------

UMeasView* UMeasLayer::GetActiveView()
{
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view != nullptr && p_view->IsImgActive())
            return p_view;
    }
    return nullptr;
}

UMeasView* UMeasLayer::GetPWActiveView()
{
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view != nullptr && p_view->GetMeasViewType() == MEAS_VIEW_D && p_view->IsImgActive())
            return p_view;
    }
    return nullptr;
}

UMeasView* UMeasLayer::GetNewParent(URuler* p_ruler)
{
    if (m_pMergedView == nullptr || p_ruler == nullptr || !p_ruler->GetRulerInfo().m_bMerge)
        return nullptr;
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view == nullptr || p_view == p_ruler->Parent() || p_view->GetUIProxy() == nullptr)
            continue;
        if (p_ruler->IsInRect(p_view->GetUIProxy()->GetViewBound()))
            return p_view;
    }
    return nullptr;
}

UMeasView* UMeasLayer::FindMatchedMeasView(const UGUID& img)
{
    const int n_index = GetMatchedMeasViewIndex(img);
    return n_index < 0 ? nullptr : m_apMeasView[n_index];
}

int UMeasLayer::GetMatchedMeasViewIndex(const UGUID& img)
{
    for (int i = 0; i < WIN_NUM; ++i)
    {
        if (m_apMeasView[i] != nullptr && m_apMeasView[i]->GetImgId() == img)
            return i;
    }
    return -1;
}

bool UMeasLayer::HasMeasView()
{
    return std::any_of(std::begin(m_apMeasView), std::end(m_apMeasView), [](UMeasView* p) { return p != nullptr; });
}

bool UMeasLayer::HasImgView()
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return false;
    std::vector<UGUID> images;
    images = p_img->GetGlobalImgList(images);
    return !images.empty();
}

bool UMeasLayer::IsSingleBView()
{
    UMeasImgInterface* p_img = GetImgInterface();
    int n_count = 0;
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view == nullptr)
            continue;
        const MEAS_VIEW_TYPE e_type = p_view->GetMeasViewType();
        if ((e_type == MEAS_VIEW_B || e_type == MEAS_VIEW_C) && p_img != nullptr &&
            p_img->IsSupportMeas(p_view->GetImgId()))
            ++n_count;
    }
    return n_count == 1;
}

bool UMeasLayer::GetVelScope(float* p_range)
{
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view == nullptr || p_view->GetMeasViewType() != MEAS_VIEW_C)
            continue;
        // The colour view answers its velocity range as it does for rulers.
        UChildMessage request{0, 27062, 0, ToParam(p_range), 0};
        if (p_range != nullptr)
            p_view->OnChildRequest(&request);
        return true;
    }
    return false;
}

UMeasView* UMeasLayer::GetViewByRulerId(int n_label)
{
    URuler* p_ruler = OnFindRuler(n_label);
    if (p_ruler == nullptr)
        return nullptr;
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view != nullptr && p_view == p_ruler->Parent())
            return p_view;
    }
    if (m_pAnatomyMView != nullptr && m_pAnatomyMView == p_ruler->Parent())
        return m_pAnatomyMView;
    if (m_pMergedView != nullptr && m_pMergedView == p_ruler->Parent())
        return m_pMergedView;
    return nullptr;
}

int UMeasLayer::OnMsgAskImgTypes()
{
    int n_mask = 0;
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view != nullptr && p_view->GetMeasViewType() < UNDEF_MEAS_VIEW)
            n_mask |= 1 << p_view->GetMeasViewType();
    }
    return n_mask;
}

bool UMeasLayer::OnQueryImageIsFrozen()
{
    if (m_bMerged && m_pMergedView != nullptr)
        return !IsLive(m_pMergedView);
    UMeasView* p_reference = m_pAnatomyMView;
    for (int i = 0; p_reference == nullptr && i < WIN_NUM; ++i)
        p_reference = m_apMeasView[i];
    return p_reference != nullptr && !IsLive(p_reference);
}

void UMeasLayer::ResetRulersParent()
{
    if (m_pMergedView != nullptr)
        m_pMergedView->ResetFinishedRulersParent(m_bRulerEdit);
}

// --- rulers --------------------------------------------------------------------------

bool UMeasLayer::CreateRuler(URulerInfo* p_info)
{
    if (p_info == nullptr)
    {
        UException::Assert("pRulerInfo", "", __FILE__, __LINE__);
        return false;
    }
    if (m_nMeasureState == 0)
        return false;
    // The view that takes the ruler is the active image's; the placement
    // rules of each start refine the choice.
    UMeasView* p_view = GetActiveView();
    return p_view != nullptr && p_view->CreateRuler(*p_info);
}

URuler* UMeasLayer::OnFindRuler(int n_label)
{
    return UMeasView::GetRuler(n_label);
}

void UMeasLayer::SetMeasViewTransparent(bool b_transparent)
{
    ForEachView(true, [&](UMeasView* p_view) { p_view->SetMouseTransparent(b_transparent); });
}

void UMeasLayer::SetInGroupPtnTransparent(bool b_transparent)
{
    ForEachView(true, [&](UMeasView* p_view) { p_view->SetFinishedRulerMouseTransparent(!b_transparent); });
}

void UMeasLayer::ChangeEditMode(bool b_edit)
{
    ForEachView(true, [&](UMeasView* p_view) { p_view->ChangeEditMode(b_edit); });
}

bool UMeasLayer::HasFLCRuler()
{
    bool b_view = false;
    ForEachView(true, [&](UMeasView*) { b_view = true; });
    if (!b_view)
        return false;
    const std::list<URuler*> rulers = UMeasView::GetRulerList();
    return std::any_of(rulers.begin(), rulers.end(), [](const URuler* p) {
        return static_cast<int32_t>(p->GetRulerType()) == kTypeFollicle;
    });
}

void UMeasLayer::FinishCurMeas(bool b_finish)
{
    ForEachView(true, [&](UMeasView* p_view) { p_view->FinishDoingRuler(b_finish); });
}

void UMeasLayer::DeleteRuler(int n_label, bool b_finished)
{
    ForEachView(false, [&](UMeasView* p_view) { p_view->DeleteRuler(n_label, b_finished); });
}

void UMeasLayer::RemoveAllRuler()
{
    ForEachView(false, [](UMeasView* p_view) { p_view->RemoveAllRuler(false, true, false); });
}

void UMeasLayer::OnSaveRuler(UFrmRulerData* p_data)
{
    if (p_data == nullptr)
        return;
    if (m_pMergedView != nullptr && m_pMergedView->SaveRuler(*p_data))
    {
        URuler* p_ruler = OnFindRuler(p_data->m_nLabel);
        UMeasView* p_new = p_ruler != nullptr && p_ruler->IsNeedImgFollow() ? GetNewParent(p_ruler) : nullptr;
        p_data->m_imageId = p_new != nullptr ? p_new->GetImgId() : UFrmRulerData::MERGE_VIEW_ID;
    }
    if (m_pAnatomyMView != nullptr && m_pAnatomyMView->SaveRuler(*p_data))
        p_data->m_imageId = UFrmRulerData::ANATOMY_MVIEW_ID;
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view != nullptr)
            p_view->SaveRuler(*p_data);
    }
}

URuler* UMeasLayer::OnRecoverRuler(UFrmRulerData* p_data)
{
    if (p_data == nullptr)
        return nullptr;
    URuler* p_ruler = nullptr;
    if (p_data->m_imageId == UFrmRulerData::MERGE_VIEW_ID)
    {
        if (m_pMergedView != nullptr)
            p_ruler = m_pMergedView->ReCreateRuler(*p_data);
    }
    else
    {
        if (UMeasView* p_view = FindMatchedMeasView(p_data->m_imageId))
            p_ruler = p_view->ReCreateRuler(*p_data);
        if (m_pAnatomyMView != nullptr && p_data->m_imageId == UFrmRulerData::ANATOMY_MVIEW_ID)
            p_ruler = m_pAnatomyMView->ReCreateRuler(*p_data);
    }
    SetInGroupPtnTransparent(false);
    return p_ruler;
}

bool UMeasLayer::IsRulerAllVisible(int n_label)
{
    URuler* p_ruler = OnFindRuler(n_label);
    auto* p_view = p_ruler != nullptr ? dynamic_cast<UMeasView*>(static_cast<UObjectData*>(p_ruler->Parent())) : nullptr;
    return p_view != nullptr && p_view->IsRulerAllVisible(n_label);
}

void UMeasLayer::ChangeAllRulerVisible(bool b_visible)
{
    UMeasView::ChangeAllRulerVisible(b_visible);
}

void UMeasLayer::ChangeAllRulerChangeAnchor(bool b_can)
{
    UMeasView::ChangeAllRulerChangeAnchor(b_can);
}

void UMeasLayer::OnImageHide(const UGUID& img)
{
    const int n_index = GetMatchedMeasViewIndex(img);
    if (n_index < 0)
        return;
    delete m_apMeasView[n_index];
    m_apMeasView[n_index] = nullptr;
}

void UMeasLayer::OnClearAllView()
{
    for (UMeasView*& p_view : m_apMeasView)
    {
        delete p_view;
        p_view = nullptr;
    }
}

void UMeasLayer::OnImgActiveChanged(const UGUID& img)
{
    UMeasView* p_view = FindMatchedMeasView(img);
    if (p_view == nullptr)
        return;
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return;
    p_view->SetImgActive(p_img->IsImgActive(img));
}

void UMeasLayer::OnRealTimeChanged(const UGUID& img)
{
    UMeasView* p_view = FindMatchedMeasView(img);
    if (p_view == nullptr)
        return;
    UMeasImgInterface* p_img = GetImgInterface();
    const bool b_real = p_img != nullptr && p_img->IsImgRealTime(img);
    p_view->SetRealView(b_real);
    if (m_bMerged && m_pMergedView != nullptr)
        m_pMergedView->SetRealView(b_real);
    if (m_pAnatomyMView != nullptr)
        m_pAnatomyMView->SetRealView(b_real);
}

void UMeasLayer::OnImageFrameChanged(const UGUID& img)
{
    UMeasView* p_view = FindMatchedMeasView(img);
    if (p_view == nullptr)
        return;
    p_view->OnCineChanged(img);
    // A merged ruler spans images whose frames no longer match.
    if (m_bMerged && m_pMergedView != nullptr)
        m_pMergedView->RemoveAllRuler(false, true, true);
    if (m_pAnatomyMView != nullptr)
        m_pAnatomyMView->OnCineChanged(img);
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img != nullptr && p_img->GetImgType(img) == 4)
        p_view->RemoveAllRuler(false, true, false);
}

void UMeasLayer::RemoveMergedViewRulers()
{
    if (m_pMergedView != nullptr)
        m_pMergedView->RemoveAllRuler(false, true, false);
}

template <typename Set> void UMeasLayer::OnGeometryChanged(const UGUID& img, Set set)
{
    RemoveMergedViewRulers();
    UMeasView* p_view = FindMatchedMeasView(img);
    if (p_view != nullptr)
        set(p_view, GetImgInterface());
}

void UMeasLayer::OnImageHRevChanged(const UGUID& img)
{
    OnGeometryChanged(img, [&](UMeasView* p_view, UMeasImgInterface* p_img) { p_view->SetHRevFlag(p_img != nullptr && p_img->GetImgHRevFlag(img)); });
}

void UMeasLayer::OnImageVRevChanged(const UGUID& img)
{
    OnGeometryChanged(img, [&](UMeasView* p_view, UMeasImgInterface* p_img) { p_view->SetVRevFlag(p_img != nullptr && p_img->GetImgVRevFlag(img)); });
}

void UMeasLayer::OnBImgHOffset(const UGUID& img)
{
    OnGeometryChanged(img, [&](UMeasView* p_view, UMeasImgInterface* p_img) { p_view->SetHOffset(p_img != nullptr ? p_img->GetImgHOffset(img) : 0); });
}

void UMeasLayer::OnBImgVOffset(const UGUID& img)
{
    OnGeometryChanged(img, [&](UMeasView* p_view, UMeasImgInterface* p_img) { p_view->SetVOffset(p_img != nullptr ? p_img->GetImgVOffset(img) : 0); });
}

void UMeasLayer::OnBImgRotation(const UGUID& img)
{
    OnGeometryChanged(img, [&](UMeasView* p_view, UMeasImgInterface* p_img) {
        if (auto* p_b = dynamic_cast<UBMeasView*>(p_view))
            p_b->SetRotation(p_img != nullptr ? p_img->GetBImgRoatation(img) : 0);
    });
}

void UMeasLayer::OnBImgDepthChanged(const UGUID& img)
{
    auto* p_view = dynamic_cast<UBMeasView*>(FindMatchedMeasView(img));
    if (p_view == nullptr)
        return;
    UMeasImgInterface* p_img = GetImgInterface();
    p_view->SetDepth(p_img != nullptr ? p_img->GetBImgDepth(img) : 0.0f);
    p_view->SetDistanceScale(p_img != nullptr ? p_img->GetBImgDistanceScale(img) : 0.0f);
}

void UMeasLayer::OnBCImgSpeedScopeChanged(const UGUID& img)
{
    auto* p_view = dynamic_cast<UBMeasView*>(FindMatchedMeasView(img));
    if (p_view == nullptr || p_view->GetMeasViewType() != MEAS_VIEW_C)
        return;
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        p_view->SetColorVelScope(0.0f, 0.0f);
    else
        p_view->SetColorVelScope(p_img->GetBCImgLowSpeed(img), p_img->GetBCImgHightSpeed(img));
}

void UMeasLayer::OnImgDistanceScaleChanged(const UGUID& img)
{
    auto* p_view = dynamic_cast<UBMeasView*>(FindMatchedMeasView(img));
    if (p_view == nullptr)
        return;
    UMeasImgInterface* p_img = GetImgInterface();
    switch (static_cast<int>(p_view->GetMeasViewType()))
    {
    case MEAS_VIEW_B:
    case MEAS_VIEW_C:
    case 4:
        p_view->SetDistanceScale(p_img != nullptr ? p_img->GetBImgDistanceScale(img) : 0.0f);
        break;
    case 5:
        p_view->SetDistanceScale(p_img != nullptr ? p_img->GetVolumeImgDistanceScale(img) : 0.0f);
        break;
    default:
        break;
    }
}

void UMeasLayer::OnVolumeImgParamChanged(const UGUID& img)
{
    FinishCurMeas(false);
    if (auto* p_view = dynamic_cast<UBMeasView*>(FindMatchedMeasView(img)))
        p_view->OnVolumeImgParamChanged();
}

void UMeasLayer::On2DImgTypeChanged(const UGUID& img)
{
    UMeasView* p_view = FindMatchedMeasView(img);
    if (p_view == nullptr)
        return;
    UMeasImgInterface* p_img = GetImgInterface();
    const int n_mode = p_img != nullptr ? static_cast<int>(p_img->GetBCImgColorModeType(img)) : 0;
    const bool b_colour = n_mode == 1 || n_mode == 3;
    if (b_colour)
    {
        p_view->SetMeasViewType(MEAS_VIEW_C);
    }
    else
    {
        p_view->SetMeasViewType(MEAS_VIEW_B);
        p_view->Remove2DDependedRulers(false);
    }
    // The current study enables the menu items of the new kind.
    SendSyncMessage(kManagerId, 26183, 0, b_colour ? 2 : 0);
}

void UMeasLayer::OnBImgColorChanged(const UGUID& img)
{
    UMeasView* p_view = FindMatchedMeasView(img);
    if (p_view == nullptr)
        return;
    const MEAS_VIEW_TYPE e_type = p_view->GetMeasViewType();
    if (e_type == MEAS_VIEW_B || e_type == MEAS_VIEW_C)
        On2DImgTypeChanged(img);
}
