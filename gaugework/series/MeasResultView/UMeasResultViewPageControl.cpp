/*
 * Shows a page of widgets built from a GUI description file inside a frame. Create comes first: it
 * makes the graph, which holds the frame, and the tool handed to the widget builder. LoadPage then
 * replaces the page widget in the frame's content panel and shows the frame. Without a graph,
 * loading fails and the show, hide, move and resize calls do nothing.
 */
#include "UMeasResultViewPageControl.h"

#include "UAppGuiAdditionalInfo.h"
#include "UAppGuiFileParser.h"
#include "UButton.h"
#include "UCommonWidgetCreator.h"
#include "UMeasConfig.h"
#include "UMeasResultViewGraph.h"
#include "UMeasResultViewMsgListen.h"
#include "UMeasResultViewPanel.h"
#include "UMeasResultViewScrollArea.h"
#include "UMeasResultViewWidgetInfoPreprocessTool.h"
#include "UNewWidgetInfo.h"
#include "UScrollableCtrlBoxMeasResultView.h"
#include "UWidget.h"
#include "UWidgetBuildFactory.h"
#include "UWidgetBuildTool.h"

#include <filesystem>
#include <system_error>

UMeasResultViewPageControl::~UMeasResultViewPageControl()
{
    delete m_pTool;
    m_pTool = nullptr;
    // The page widget goes with the frame's panel.
    m_pPageWidget = nullptr;
    delete m_pGraph;
    m_pGraph = nullptr;
    // Reported last: by now the graph pointer is null, so a listener can no longer reach the frame
    // through this window.
    GetListener()->OnViewDestroyed();
}

bool UMeasResultViewPageControl::Create(UObject* p_parent, int x, int y)
{
    // A repeated call starts over; the old page widget dies with the old panel, so its pointer is
    // only cleared.
    delete m_pGraph;
    m_pPageWidget = nullptr;
    delete m_pTool;
    m_pTool = new UMeasResultViewWidgetInfoPreprocessTool(this);
    m_pGraph = new UMeasResultViewGraph(p_parent, x, y, this);
    if (UMeasConfig::Instance()->IsBackApp())
        UWidgetBuildFactory::Instance()->RegisterWidgetCreator(s_szWidgetType, new UCommonWidgetCreator<UWidget>);
    return true;
}

bool UMeasResultViewPageControl::LoadPage(const char* sz_path)
{
    // With an error code the file check returns false instead of throwing when the path cannot be
    // examined; a directory is refused too.
    std::error_code error;
    if (sz_path == nullptr || m_pGraph == nullptr || !std::filesystem::is_regular_file(sz_path, error))
        return false;
    delete m_pPageWidget;
    m_pPageWidget = nullptr;
    UNewWidgetInfo description;
    UAppGuiAdditionalInfo facts;
    UAppGuiFileParser parser;
    parser.ParserFile(UString(sz_path), description, facts);
    UWidgetBuildTool builder;
    m_pPageWidget = builder.CreatWidget(description, m_pGraph->GetFrame()->GetPanel(), m_pTool);
    Show();
    return true;
}

void UMeasResultViewPageControl::Show()
{
    UScrollableCtrlBoxMeasResultView* p_box = m_pGraph != nullptr ? m_pGraph->GetFrame()->GetScrollBox() : nullptr;
    if (p_box == nullptr)
        return;
    // Hide withdraws this permission, so it is granted again before the box is shown.
    p_box->SetCanBeVisible(true);
    p_box->Show();
    p_box->InvalidateRegion(nullptr);
    if (UButton* p_title = m_pGraph->GetFrame()->GetTitleBar())
        p_title->PopToTop();
}

void UMeasResultViewPageControl::Hide()
{
    if (m_pGraph == nullptr)
        return;
    UScrollableCtrlBoxMeasResultView* p_box = m_pGraph->GetFrame()->GetScrollBox();
    p_box->SetCanBeVisible(false);
    p_box->Hide();
}

bool UMeasResultViewPageControl::IsVisible()
{
    return m_pGraph != nullptr && m_pGraph->GetFrame()->GetScrollBox()->IsVisible();
}

void UMeasResultViewPageControl::PushToBottom()
{
    if (m_pGraph != nullptr)
        m_pGraph->GetFrame()->GetScrollBox()->PushToBottom();
}

void UMeasResultViewPageControl::Resize(int n_width, int n_height)
{
    if (m_pGraph == nullptr)
        return;
    UMeasResultViewScrollArea* p_frame = m_pGraph->GetFrame();
    p_frame->Resize(n_width, n_height, -1);
    p_frame->GetScrollBox()->OnViewChanged();
    // Raised after the resize, as in Show, to keep the title bar above the content; a frame may
    // have none.
    if (UButton* p_title = p_frame->GetTitleBar())
        p_title->PopToTop();
}

void UMeasResultViewPageControl::SetPosition(int x, int y)
{
    if (m_pGraph != nullptr)
        m_pGraph->GetFrame()->GetScrollBox()->SetPosi(static_cast<short>(x), static_cast<short>(y));
}
