/*
 * Adds a colour bar, its two labels, a shell list and two peak views to the graph and data list of
 * the base group. A layout is first computed into rectangles and then applied to the views. The
 * graph window fills the lists and peak views itself: it asks for them by number, and
 * HandleChildRequest answers with the pointers held here. The colour bar is loaded by Show, from
 * the image that shows the graph's ruler.
 */
#include "UEIResultWindowGroup.h"

#include "UChildMessage.h"
#include "UColorChangableWidget.h"
#include "UDataResultWindow.h"
#include "UEIHistGraphWindow.h"
#include "UGUID.h"
#include "UGraphResultWidget.h"
#include "UGraphWindMaxPercentWidget.h"
#include "UHistColorBar.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UStrainShellDataResultWindow.h"

UEIResultWindowGroup::UEIResultWindowGroup(UObject* p_parent, int n_window_index)
    : UGraphResultWindowGroup(p_parent, n_window_index, 11)
{
    // The views have the frame as parent, but the destructor here deletes them, so this group owns
    // them.
    m_pColourBar = new UHistColorBar(m_pFrame, 0, 0, 0, 0);
    m_pHardLabel = new UColorChangableWidget(m_pFrame, 0, 0, 0, 0, 0);
    m_pSoftLabel = new UColorChangableWidget(m_pFrame, 0, 0, 0, 0, 0);
    m_pShellData = new UStrainShellDataResultWindow(m_pFrame, n_window_index);
    m_pUpperPeak = new UGraphWindMaxPercentWidget(m_pFrame);
    m_pLowerPeak = new UGraphWindMaxPercentWidget(m_pFrame);
    for (UGraphObject* p_view : std::initializer_list<UGraphObject*>{m_pColourBar, m_pHardLabel, m_pSoftLabel,
                                                                     m_pShellData, m_pUpperPeak, m_pLowerPeak})
        p_view->SetMouseTransparent(true);
    ApplyTransparency(m_bTransparent);
}

UEIResultWindowGroup::~UEIResultWindowGroup()
{
    delete m_pColourBar;
    delete m_pHardLabel;
    delete m_pSoftLabel;
    delete m_pShellData;
    delete m_pUpperPeak;
    delete m_pLowerPeak;
    // Cleared so that a later ApplyTransparency stops after the base part instead of reaching
    // deleted views.
    m_pColourBar = nullptr;
    m_pHardLabel = m_pSoftLabel = nullptr;
    m_pShellData = nullptr;
    m_pUpperPeak = m_pLowerPeak = nullptr;
}

void UEIResultWindowGroup::ApplyTransparency(bool b_transparent)
{
    UGraphResultWindowGroup::ApplyTransparency(b_transparent);
    // m_pShellData stands for all six added views, which are made and deleted together.
    if (m_pShellData == nullptr)
        return;
    const unsigned n_colour = BackgroundColorFor(b_transparent);
    m_pShellData->SetBackgroundColour(n_colour);
    m_pUpperPeak->SetBackgroundColour(n_colour);
    m_pLowerPeak->SetBackgroundColour(n_colour);
    m_pColourBar->SetTransparentToParent(b_transparent);
    m_pHardLabel->SetTransparentToParent(b_transparent);
    m_pSoftLabel->SetTransparentToParent(b_transparent);
    m_pShellData->SetTransparentToParent(b_transparent);
    m_pUpperPeak->SetTransparentToParent(b_transparent);
    m_pLowerPeak->SetTransparentToParent(b_transparent);
}

void UEIResultWindowGroup::ShowShellData(bool b_show)
{
    if (m_pGraphWindow != nullptr)
        m_pGraphWindow->ShowShellData(b_show);
}

// Window 1 is laid out from the right edge, any other from the left in mirrored order of graph and
// lists, with gaps of 3. For x 0 and w 600, window 1 has the data at 83 to 263, the shell list at
// 266 to 336, the peaks at 339 to 394 and the graph at 397 to 597. Another window has the peaks at
// 0, the graph at 58, the data at 261 and the shell list at 444.
void UEIResultWindowGroup::LayoutCommon(int x, int y, int w, int n_window_index, int n_shell_x1, int n_data_x1)
{
    m_GraphRect = {0, y + 3, 200, 100};
    m_DataRect.y = y + 3;
    m_DataRect.w = 180;
    m_UpperPeakRect = {0, y + 3, 55, 18};
    m_LowerPeakRect = {0, y + 24, 55, 18};
    if (n_window_index == 1)
    {
        m_GraphRect.x = x + w - 203;
        m_UpperPeakRect.x = m_LowerPeakRect.x = x + w - 261;
        m_ShellDataRect.x = x + w - n_shell_x1;
        m_DataRect.x = x + w - n_data_x1;
    }
    else
    {
        m_GraphRect.x = x + 58;
        m_UpperPeakRect.x = m_LowerPeakRect.x = x;
        m_DataRect.x = x + 261;
        m_ShellDataRect.x = x + 444;
    }
    m_ColourBarRect = {m_GraphRect.x, y + 106, 200, 10};
    m_HardRect = {m_GraphRect.x, y + 119, 60, 20};
    // Starts 140 in, so its width of 60 ends flush with the 200-wide graph.
    m_SoftRect = {m_GraphRect.x + 140, y + 119, 60, 20};
}

void UEIResultWindowGroup::ComputeLayout(int x, int y, int w, int h, int n_window_index)
{
    m_DataRect.h = h;
    m_ShellDataRect = {0, y + 3, 70, h};
    // Both offsets are distances from the right edge: 3 + 200 + 3 + 55 + 3 + 70 = 334 for the
    // shell list, and 3 + 180 more = 517 for the data. The frame is set afterwards because it
    // reads the data rectangle's x.
    LayoutCommon(x, y, w, n_window_index, 334, 517);
    m_FrameRect = {m_DataRect.x, y, 514, 135};
    if (n_window_index != 1)
        m_FrameRect.x = x;
}

void UEIResultWindowGroup::RelayoutCommon()
{
    NewSizeOf(m_pFrame, m_FrameRect);
    // The data list gets a label column and the shell list does not, as the shell's value rows
    // have empty labels.
    m_pDataWindow->Relayout(S(m_DataRect.x), S(m_DataRect.y), S(m_DataRect.w), S(m_DataRect.h), true);
    NewSizeOf(m_pGraphWindow, m_GraphRect);
    m_pShellData->Relayout(S(m_ShellDataRect.x), S(m_ShellDataRect.y), S(m_ShellDataRect.w),
                           S(m_ShellDataRect.h), false);
    NewSizeOf(m_pUpperPeak, m_UpperPeakRect);
    NewSizeOf(m_pLowerPeak, m_LowerPeakRect);
    NewSizeOf(m_pColourBar, m_ColourBarRect);
}

void UEIResultWindowGroup::Relayout(int x, int y, int w, int h, int n_window_index)
{
    ComputeLayout(x, y, w, h, n_window_index);
    RelayoutCommon();
    NewSizeOf(m_pHardLabel, m_HardRect);
    NewSizeOf(m_pSoftLabel, m_SoftRect);
}

void UEIResultWindowGroup::HandleChildRequest(UChildMessage* p_request)
{
    if (p_request == nullptr)
        return;
    // Held as a UObject pointer so that the number in Result is the UObject address whichever view
    // is picked; the graph window casts it to the type it needs.
    UObject* p_answer = nullptr;
    switch (p_request->Message)
    {
    case 26597: p_answer = m_pDataWindow; break;
    case 26598: p_answer = m_pShellData; break;
    case 26599: p_answer = m_pColourBar; break;
    case 26600: p_answer = m_pHardLabel; break;
    case 26601: p_answer = m_pSoftLabel; break;
    case 26602: p_answer = m_pUpperPeak; break;
    case 26603: p_answer = m_pLowerPeak; break;
    default: UGraphGroup::HandleChildRequest(p_request); return;
    }
    p_request->Result = reinterpret_cast<long long>(p_answer);
}

void UEIResultWindowGroup::Show()
{
    UGraphGroup::Show();
    m_pGraphWindow->Show();
    m_pDataWindow->Show();
    m_pFrame->Show();
    // Shown whether or not there is a shell; the graph window's ShowShellData hides this list and
    // the lower peak view when there is none.
    m_pShellData->Show();
    m_pColourBar->Show();
    m_pHardLabel->Show();
    m_pSoftLabel->Show();
    m_pUpperPeak->Show();
    m_pLowerPeak->Show();
    m_pColourBar->SetCanBeVisible(true);
    m_pHardLabel->SetBgColor(0);
    m_pHardLabel->SetCaption("Hard");
    m_pSoftLabel->SetBgColor(0);
    m_pSoftLabel->SetCaption("Soft");
    m_pHardLabel->SetCanBeVisible(true);
    m_pSoftLabel->SetCanBeVisible(true);
    UpdateColorBar();
}

const UGUID* UEIResultWindowGroup::RulerImage()
{
    return UEIHistGraphWindow::RulerImage(this, m_pGraphWindow != nullptr ? m_pGraphWindow->GetRulerId() : -1);
}

bool UEIResultWindowGroup::LoadColourBar()
{
    const UGUID* p_image = RulerImage();
    if (p_image == nullptr)
        return false;
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    int n_rows = 0, n_levels = 0;
    uint32_t* p_table = nullptr;
    // On failure the bar keeps its last rows and colours, because nothing is set on it before the
    // parameters have been read.
    if (p_img == nullptr || !p_img->GetElastoImgParaForColorBar(*p_image, n_rows, n_levels, p_table))
        return false;
    m_pColourBar->SetRowCount(n_rows);
    m_pColourBar->SetLevelPerDimension(n_levels);
    // The table length is rows times levels: 4 rows of 16 levels make 64 entries.
    m_pColourBar->SetSpectrum(p_table, n_rows * n_levels);
    m_pColourBar->InvalidateRegion(nullptr);
    return true;
}

void UEIResultWindowGroup::UpdateColorBar() { LoadColourBar(); }
