#include "UMeasResultViewScrollArea.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UButton.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UGraphObjectEmulationMovingState.h"
#include "UID.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasPresetRecords.h"
#include "UMeasResultViewPanel.h"
#include "UScrollableCtrlBoxMeasResultView.h"
#include "UScrollType.h"
#include "UZufGuiDataExchangeCenter.h"

UMeasResultViewScrollArea::UMeasResultViewScrollArea(UObject* p_parent, UMeasResultViewUIProxy* p_owner)
{
    UMeasResultViewUIProxy* p_proxy = p_owner != nullptr ? p_owner : UMeasResultViewUIProxy::Default();
    m_pScrollBox = new UScrollableCtrlBoxMeasResultView(p_parent, p_proxy, this);
    m_pScrollBox->SetVScrollBarStyle(AUTO_SCROLLBAR);
    m_pScrollBox->SetHScrollBarStyle(NEVER_SCROLLBAR);
    m_pPanel = new UMeasResultViewPanel(m_pScrollBox, p_proxy);
    m_pPanel->SetCanBeVisible(true);
    m_pPanel->Show();
    m_pScrollBox->SetView(m_pPanel);
    m_pScrollBox->OnViewChanged();
    if (p_proxy->HasTitleBar())
    {
        const int n_id = UID::GetInstance()->GetNewGlobalID();
        m_pTitleBar = new UButton(m_pScrollBox, n_id, 0, 0, 0, 0);
        UID::GetInstance()->RegisterID(n_id, m_pTitleBar);
        m_pTitleBar->SetMouseTransparent(false);
    }
}

UMeasResultViewScrollArea::~UMeasResultViewScrollArea()
{
    delete m_pPanel;
    m_pPanel = nullptr;
    if (m_pScrollBox != nullptr)
        m_pScrollBox->SetView(nullptr);
    delete m_pScrollBox;
}

URect UMeasResultViewScrollArea::GetMovingScope() const
{
    URect scope;
    if (UAbstractScreen* p_screen = RudevUrudev::GetScreen())
        scope = p_screen->GetBoundRect();
    if (UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor())
        p_accessor->GetResultWindowScope(scope);
    if (scope.Right() == scope.Left() || scope.Bottom() == scope.Top())
    {
        const ZufLayoutInfo* p_layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
        scope = URect(scope.Left(), scope.Top(), p_layout->GetScreenWidth(), p_layout->GetScreenHeight());
    }
    return scope;
}

void UMeasResultViewScrollArea::Resize(int n_width, int n_height, int n_content_height)
{
    if (m_pPanel == nullptr || m_pScrollBox == nullptr)
        return;
    m_nHeight = n_height;
    m_nWidth = n_width;
    const int n_panel_height = n_content_height >= n_height && n_content_height >= 1 ? n_content_height : n_height;
    m_pScrollBox->SetWidth(static_cast<short>(n_width));
    m_pScrollBox->SetHeight(static_cast<short>(n_height));
    m_pPanel->SetWidth(static_cast<short>(n_width));
    m_pPanel->SetHeight(static_cast<short>(n_panel_height));
    m_pPanel->SetPosi(0, 0);
    if (m_pTitleBar == nullptr)
        return;
    const URect scope = GetMovingScope();
    const URect& box = m_pScrollBox->GetBoundRect();
    if (box.Top() < scope.Top())
        m_pScrollBox->MoveBy(UPoint(0, static_cast<int16_t>(scope.Top() - box.Top())));
    else if (box.Left() < scope.Left())
        m_pScrollBox->MoveBy(UPoint(static_cast<int16_t>(scope.Left() - box.Left()), 0));
    else if (box.Right() > scope.Right())
        m_pScrollBox->MoveBy(UPoint(static_cast<int16_t>(scope.Right() - box.Right()), 0));
}

bool UMeasResultViewScrollArea::OnChildRequest(UChildMessage* p_request)
{
    if (m_pTitleBar == nullptr || m_pScrollBox == nullptr || p_request == nullptr ||
        p_request->ChildId != m_pTitleBar->GetId())
        return false;
    if (m_bMoving)
        UException::Assert("!mIsMoving", "", __FILE__, __LINE__);
    const URect scope = GetMovingScope();
    auto* p_state = new UGraphObjectEmulationMovingState(m_pScrollBox, scope);
    m_bMoving = true;
    m_pTitleBar->SetMouseTransparent(true);
    m_pScrollBox->StartMoving(p_state);
    return true;
}

void UMeasResultViewScrollArea::OnEndMoving(UScrollArea* p_area)
{
    if (p_area != m_pScrollBox || m_pTitleBar == nullptr)
        return;
    m_bMoving = false;
    m_pTitleBar->SetMouseTransparent(false);
    UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    if (m_nWindowId < 0 || p_accessor == nullptr)
        return;
    UResultWindowPos pos;
    pos.ImageMode = m_nWindowId;
    pos.Left = m_pScrollBox->GetPosi()->GetX();
    pos.Top = m_pScrollBox->GetPosi()->GetY();
    pos.Width = 0;
    pos.Hight = 0;
    p_accessor->SetResultWindowPosition(pos);
}

void UMeasResultViewScrollArea::OnSizeChanged()
{
    if (m_pTitleBar == nullptr || m_pScrollBox == nullptr)
        return;
    m_pTitleBar->SetWidth(m_pScrollBox->GetWidth());
    m_pTitleBar->SetHeight(s_nTitleBarHeight);
}
