/*
 * Holds a region histogram and a shell histogram and passes their peak shares and statistics to
 * the views around the graph. Both curves run through one set of base statistics, so
 * SetResultGroup loads the shell first and ScaleToHeight moves its results to the shell members
 * before the region overwrites them. FillDataWindow and UpdatePeakWidgets fetch the neighbouring
 * views by request number through AskChild and fill them from these members.
 */
#include "UEIHistGraphWindow.h"

#include "NLSTranslate.h"
#include "UDataResultWindow.h"
#include "UException.h"
#include "UGUID.h"
#include "UGraphWindMaxPercentWidget.h"
#include "UMeasGraphResultGroup.h"
#include "UMeasValue.h"
#include "UPainter.h"

#include <algorithm>

namespace
{
const char* Translated(const char* sz_key) { return NLSTranslate(const_cast<char*>(sz_key)); }
// Rounds half up for values of 0 and above: 12.4 gives 12, 12.5 gives 13.
int Rounded(double f) { return static_cast<int>(f + 0.5); }
} // namespace

UEIHistGraphWindow::UEIHistGraphWindow(UObject* p_parent, int n_window_index)
    : UHistGraphWindow(p_parent, n_window_index), m_pShellValues(new int[GRAY_COUNT]())
{
}

UEIHistGraphWindow::~UEIHistGraphWindow() { delete[] m_pShellValues; }

const UGUID* UEIHistGraphWindow::RulerImage(UObject* p_sender, int n_ruler_id)
{
    if (p_sender == nullptr)
        return nullptr;
    return reinterpret_cast<const UGUID*>(
        p_sender->SendSyncMessage(s_nMeasLayerId, s_nMsgRulerImage, static_cast<short>(n_ruler_id), 0));
}

void UEIHistGraphWindow::ClearShellStatistics()
{
    m_fShellMean = m_fShellMax = m_fShellMin = m_fShellPeakShare = m_fShellSD = 0.0;
}

void UEIHistGraphWindow::SetResultGroup(const UMeasGraphResultGroup* p_group)
{
    if (p_group == nullptr)
        return;
    m_nMaxValue = 0;
    ClearShellStatistics();
    m_nRulerId = p_group->m_nRulerId;
    m_nGroupId = p_group->m_nGroupId;
    // The next ScaleToHeight call takes the base statistics as the shell's, so the flag has to be
    // set before loading and the shell has to load before the region.
    if (p_group->m_pSecondValue != nullptr)
        m_bShellPending = true;
    LoadCurve(p_group->m_pSecondValue, true, p_group->m_bSecondValueValid, m_pShellValues, m_nShellCount);
    LoadCurve(p_group->m_pFirstValue, false, p_group->m_bFirstValueValid, m_pValues, mValueCount);
    // Statistics that come with the group are read after both curves so that they win over those
    // left by loading. The peak shares are not among them.
    if (p_group->m_pThirdValue != nullptr)
        ReadStatistics(p_group->m_pThirdValue, m_fMean, m_fLastBin, m_fFirstBin, m_fSD);
    if (p_group->m_pFourthValue != nullptr)
        ReadStatistics(p_group->m_pFourthValue, m_fShellMean, m_fShellMax, m_fShellMin, m_fShellSD);
    Repaint();
}

void UEIHistGraphWindow::LoadCurve(const UMeasValue* p_curve, bool b_shell, bool b_present, int* p_buffer,
                                   int& n_count)
{
    (b_shell ? m_bHasShell : m_bHasCurve) = b_present;
    if (p_curve != nullptr && p_curve->GetType() == MEAS_VALUE_INT_ARRAY)
    {
        if (p_curve->GetArrayLength() > GRAY_COUNT)
            UException::Assert("count <= GRAY_COUNT", "", __FILE__, __LINE__);
        // n_count goes in as the buffer size; a failed read leaves an empty curve.
        n_count = GRAY_COUNT;
        if (!p_curve->GetIntArrayValue(p_buffer, n_count))
            n_count = 0;
        ProcessValues(p_buffer, n_count, GetWidth(), GetHeight());
        return;
    }
    // Without an integer array the curve counts as empty, and the base statistics are zeroed so
    // that none from an earlier curve show up. The shell members stay as they are.
    std::fill(p_buffer, p_buffer + GRAY_COUNT, 0);
    m_fN = m_fMean = m_fLastBin = m_fFirstBin = m_fPeakShare = m_fSD = m_fWeightedSum = 0.0;
    m_nMaxValue = 0;
    n_count = 0;
}

void UEIHistGraphWindow::ScaleToHeight(int* p_values, int& n_count, short n_width, short n_height)
{
    // The base members still hold the shell's results here. Clearing the flag keeps the region's
    // pass and later rescaling from overwriting the copies.
    if (m_bShellPending)
    {
        m_fShellMean = m_fMean;
        m_fShellMax = m_fLastBin;
        m_fShellMin = m_fFirstBin;
        m_fShellPeakShare = m_fPeakShare;
        m_fShellSD = m_fSD;
        m_bShellPending = false;
    }
    UHistGraphWindow::ScaleToHeight(p_values, n_count, n_width, n_height);
}

void UEIHistGraphWindow::DrawCurve(UPainter* p_painter)
{
    // The region is drawn second so that its bars stay visible over the shell's.
    DrawBars(p_painter, m_pShellValues, m_nShellCount, s_nShellPen);
    DrawBars(p_painter, m_pValues, mValueCount, s_nAxisPen);
}

void UEIHistGraphWindow::Paint(UPainter* p_painter)
{
    UHistGraphWindow::Paint(p_painter);
    for (int n_req : {s_nReqColourBar, s_nReqHardLabel, s_nReqSoftLabel})
        if (auto* p_view = dynamic_cast<UGraphObject*>(AskChild(n_req)))
            p_view->InvalidateRegion(nullptr);
}

void UEIHistGraphWindow::ShowShellData(bool b_show)
{
    for (int n_req : {s_nReqShellData, s_nReqLowerPeak})
    {
        auto* p_view = dynamic_cast<UWidget*>(AskChild(n_req));
        if (p_view == nullptr)
            continue;
        // Permission and display are separate: with b_show true but no shell, the view may be
        // visible yet stays hidden.
        p_view->SetCanBeVisible(b_show);
        if (b_show && m_bHasShell)
        {
            p_view->Show();
            p_view->Repaint();
        }
        else
            p_view->Hide();
    }
}

void UEIHistGraphWindow::UpdatePeakWidgets()
{
    auto* p_upper = dynamic_cast<UGraphWindMaxPercentWidget*>(AskChild(s_nReqUpperPeak));
    auto* p_lower = dynamic_cast<UGraphWindMaxPercentWidget*>(AskChild(s_nReqLowerPeak));
    if (p_upper == nullptr)
    {
        UException::Assert("p_maxpercent_widget", "", __FILE__, __LINE__);
        return;
    }
    p_upper->SetValue(m_fPeakShare);
    p_upper->SetHighlight(false);
    if (m_bHasShell && p_lower != nullptr)
    {
        p_lower->SetValue(m_fShellPeakShare);
        p_lower->SetHighlight(true);
        p_lower->SetMarker(true);
        // The larger share goes to the upper view, compared in whole percent. Region 30.2 and
        // shell 42.6 compare as 30 and 43, so the upper shows 42.6 highlighted and the lower 30.2
        // plain. 30.2 and 30.4 both round to 30, so the order stays and the marker goes.
        const int n_region = Rounded(m_fPeakShare), n_shell = Rounded(m_fShellPeakShare);
        if (n_region == n_shell)
            p_lower->SetMarker(false);
        else if (n_shell > n_region)
        {
            p_upper->SetValue(m_fShellPeakShare);
            p_lower->SetValue(m_fPeakShare);
            p_upper->SetHighlight(true);
            p_lower->SetHighlight(false);
        }
        p_lower->Show();
        p_lower->Repaint();
    }
    p_upper->Show();
    p_upper->Repaint();
}

void UEIHistGraphWindow::FillDataWindow(UPainter* /*p_painter*/)
{
    // Done before the data windows are checked, so the peak shares refresh even when a list is
    // missing.
    UpdatePeakWidgets();
    UDataResultWindow* p_data = AskDataWindow();
    auto* p_shell = dynamic_cast<UDataResultWindow*>(AskChild(s_nReqShellData));
    if (p_data == nullptr || p_shell == nullptr)
        return;
    p_data->ClearRows();
    if (m_bHasCurve)
    {
        p_data->AddValueRow(Translated("Chart_Label:"), m_nWindowIndex, 0);
        p_data->AddValueRow(Translated("Mean:"), m_fMean, 1, "%");
        p_data->AddValueRow(Translated("Max:"), m_fLastBin, 1, "%");
        p_data->AddValueRow(Translated("Min:"), m_fFirstBin, 1, "%");
        p_data->AddValueRow(Translated("SD:"), m_fSD, 1, "%");
    }
    else if (m_bHasShell)
    {
        // Without a region the labels still appear, because the shell's value rows have no labels
        // of their own.
        p_data->AddValueRow(Translated("Chart_Label:"), m_nWindowIndex, 0);
        for (const char* sz_key : {"Mean:", "Max:", "Min:", "SD:"})
            p_data->AddTextRow(Translated(sz_key));
    }
    else
        for (int i = 0; i < 5; ++i)
            p_data->AddTextRow("");
    // Five rows again, as in the region list, so a shell value has the same row number as its
    // label there: the mean is the second row in both.
    p_shell->ClearRows();
    if (m_bHasShell)
    {
        p_shell->AddTextRow(Translated("Shell"));
        for (double f : {m_fShellMean, m_fShellMax, m_fShellMin, m_fShellSD})
            p_shell->AddValueRow("", f, 1, "%");
    }
    else
        for (int i = 0; i < 5; ++i)
            p_shell->AddTextRow("");
    p_data->Show();
    p_data->Repaint();
    p_shell->Show();
    p_shell->Repaint();
}
