#include "UMeasTouchPadPagesAssistant.h"

#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UMeasTouchPadExtendFLC.h"
#include "UMeasTouchPadExtendPF.h"
#include "UMeasTouchPadExtendVMapping.h"
#include "UMeasTouchPadPagePanel.h"
#include "UMeasTouchPageExtend.h"
#include "UMeasWidgetInfoPreprocessTool.h"
#include "UPathTool.h"
#include "UTouchPadLayout.h"
#include "UTouchPadPageTab.h"

namespace
{
struct PageTab
{
    const char* szCaption;
    int nFuncId;
    const char* szLayoutFile;
};

// By page kind.
constexpr PageTab kTabs[] = {
    {"Keen FLC", 1002851, "ModeKeenFLC.xml"},
    {"Keen Pelvic", 1001942, "ModeKeenPelvic.xml"},
    {"V-Mapping", 1002745, nullptr},
};

bool IsKnownKind(int32_t n_kind) { return n_kind >= 0 && n_kind < 3; }
} // namespace

UMeasTouchPadPagesAssistant::UMeasTouchPadPagesAssistant(int32_t page_kind)
    : UObject(nullptr, 0), m_pPreprocessTool(new UMeasWidgetInfoPreprocessTool), m_nPageKind(page_kind)
{
    SubscribeMessage(MSG_MEAS_ENTERED);
    SubscribeMessage(MSG_MEAS_LEFT);
}

UMeasTouchPadPagesAssistant::~UMeasTouchPadPagesAssistant()
{
    UnSubscribeMessage(MSG_MEAS_ENTERED);
    UnSubscribeMessage(MSG_MEAS_LEFT);
    DeleteExtend();
    delete m_pPreprocessTool;
    m_pPreprocessTool = nullptr;
}

UMeasTouchPageExtend* UMeasTouchPadPagesAssistant::GetPageExtend(UMeasTouchPadPagesAssistant* assistant)
{
    if (assistant != nullptr && assistant->m_pExtend != nullptr)
        return assistant->m_pExtend;
    static UMeasTouchPageExtend* s_pDefault = new UMeasTouchPageExtend;
    return s_pDefault;
}

void UMeasTouchPadPagesAssistant::DeleteExtend()
{
    UMeasTouchPageExtend* p_extend = m_pExtend;
    m_pExtend = nullptr;
    if (m_pPreprocessTool != nullptr)
        m_pPreprocessTool->SetExtendInterface(nullptr);
    delete p_extend;
}

void UMeasTouchPadPagesAssistant::PrepareEntry()
{
    SetDisplayStyle(MultiTab_Normal);
    SetDisplayPriority(TouchPadPagesPriority_Low);
    SetCanBeEnterSuspendState(true);
    if (!IsKnownKind(m_nPageKind))
    {
        ZUF_ASSERT_MSG(false, "false");
        return;
    }
    if (m_nPageKind == PAGE_VMAPPING)
    {
        SetDisplayPriority(TouchPadPagesPriority_High);
        return;
    }
    const char* sz_dir = UEnvironmentConfig::GetInstance()->GetLocation(kPageDirKey, true);
    if (sz_dir == nullptr || *sz_dir == '\0')
        return;
    UString str_path;
    UPathTool::CompsiteFullPathName(UString(sz_dir), UString(kTabs[m_nPageKind].szLayoutFile), str_path, 1024);
    if (!str_path.IsEmpty())
        m_strLayoutFile = str_path;
}

void UMeasTouchPadPagesAssistant::HandleSyncMessage(UMessage* msg)
{
    if (GetPageExtend(this)->HandleMessage(msg))
        return;
    UObject::HandleSyncMessage(msg);
}

void UMeasTouchPadPagesAssistant::OnEndEnterRunningState()
{
    UAbstractTouchPadPagesAssistant::OnEndEnterRunningState();
    GetPageExtend(this)->OnRunning();
}

void UMeasTouchPadPagesAssistant::OnSuspendEnterRunningState()
{
    UAbstractTouchPadPagesAssistant::OnSuspendEnterRunningState();
    GetPageExtend(this)->OnRunning();
}

void UMeasTouchPadPagesAssistant::OnEndEnterSuspendState()
{
    UAbstractTouchPadPagesAssistant::OnEndEnterSuspendState();
    GetPageExtend(this)->OnSuspend();
}

void UMeasTouchPadPagesAssistant::OnRunningEnterSuspendState()
{
    UAbstractTouchPadPagesAssistant::OnRunningEnterSuspendState();
    GetPageExtend(this)->OnSuspend();
}

void UMeasTouchPadPagesAssistant::OnSuspendEnterSupendState()
{
    UAbstractTouchPadPagesAssistant::OnSuspendEnterSupendState();
    GetPageExtend(this)->OnSuspend();
}

void UMeasTouchPadPagesAssistant::OnEnterEndState()
{
    UAbstractTouchPadPagesAssistant::OnEnterEndState();
    GetPageExtend(this)->OnSuspend();
}

void UMeasTouchPadPagesAssistant::CreatePages(std::vector<UPageAndTabItem>& pages)
{
    if (!IsKnownKind(m_nPageKind))
    {
        ZUF_ASSERT_MSG(false, "false");
        return;
    }
    auto* p_panel = new UMeasTouchPadPagePanel(0, m_strLayoutFile, this);
    DeleteExtend();
    switch (m_nPageKind)
    {
    case PAGE_FLC:
        m_pExtend = new UMeasTouchPadExtendFLC;
        SetGestureConverType(static_cast<GESTURE_CONVERT_TYPE>(1));
        break;
    case PAGE_PELVIC:
        m_pExtend = new UMeasTouchPadExtendPF;
        break;
    default:
        m_pExtend = new UMeasTouchPadExtendVMapping;
        break;
    }
    m_pPreprocessTool->SetExtendInterface(m_pExtend->GetPreprocessInterface());
    const PageTab& tab = kTabs[m_nPageKind];
    auto* p_tab = new UTouchPadPageTab(tab.szCaption, tab.nFuncId);
    p_tab->SetTransparentToParent(true);
    p_tab->SetForcePaintBackGround(false);
    p_tab->SetTextAlign(static_cast<UTextHAlign>(1), static_cast<UTextVAlign>(1));
    p_tab->Resize(UTouchPadLayout::TAB_WIDTH, UTouchPadLayout::TAB_HEIGHT);
    pages.emplace_back(p_tab, p_panel);
}
