/*
 * Fills the two text columns of a shear-wave histogram, one for the ruler's data and one for its
 * shell. FillDataWindow looks up both columns at each fill, takes symbol and unit from the image's
 * elasticity type, and writes values, bare names or blanks. Each state adds the same number of
 * rows, six for the data and five for the shell, so the columns keep their length.
 */
#include "USWEIHistGraphWindow.h"

#include "NLSTranslate.h"
#include "UDataResultWindow.h"
#include "UGUID.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"

#include <string>

namespace
{
// The cast only fits NLSTranslate's parameter type. The keys are string literals and must not be
// written through it.
const char* Translated(const char* sz_key) { return NLSTranslate(const_cast<char*>(sz_key)); }
} // namespace

USWEIHistGraphWindow::USWEIHistGraphWindow(UObject* p_parent, int n_window_index)
    : UEIHistGraphWindow(p_parent, n_window_index)
{
    m_nTickIntervals = 5;
}

USWEIHistGraphWindow::~USWEIHistGraphWindow() = default;

void USWEIHistGraphWindow::FillDataWindow(UPainter* /*p_painter*/)
{
    // Comes before the early return, so the peak widgets are updated even when no column can be
    // filled.
    UpdatePeakWidgets();
    UDataResultWindow* p_data = AskDataWindow();
    auto* p_shell = dynamic_cast<UDataResultWindow*>(AskChild(s_nReqShellData));
    const UGUID* p_image = RulerImage(this, m_nRulerId);
    if (p_data == nullptr || p_shell == nullptr || p_image == nullptr)
        return;
    std::string str_symbol = "E", str_unit = "kPa";
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    const int n_type = p_img != nullptr ? p_img->GetSWEIElasType(*p_image) : 0;
    if (n_type == 1)
    {
        str_symbol = "Cs";
        str_unit = "m/s";
    }
    else if (n_type == 2)
        str_symbol = "G";
    // Type 1 gives "Cs(m/s):", type 2 "G(kPa):", and type 0, any other type or a missing image
    // interface "E(kPa):".
    const std::string str_label = str_symbol + "(" + str_unit + "):";

    p_data->ClearRows();
    if (m_bHasCurve)
    {
        p_data->AddValueRow(Translated("Chart_Label:"), m_nWindowIndex, 0);
        p_data->AddLabelValueRow(str_label.c_str(), "A");
        p_data->AddValueRow(Translated("Mean:"), m_fMean, 2);
        // The maximum is read from the last bin and the minimum from the first; neither is
        // searched for here.
        p_data->AddValueRow(Translated("Max:"), m_fLastBin, 2);
        p_data->AddValueRow(Translated("Min:"), m_fFirstBin, 2);
        p_data->AddValueRow(Translated("SD:"), m_fSD, 2);
    }
    else if (m_bHasShell)
    {
        // With a shell but no curve the names still stand, without values, because the shell
        // column has no names of its own.
        p_data->AddValueRow(Translated("Chart_Label:"), m_nWindowIndex, 0);
        p_data->AddLabelValueRow(str_label.c_str(), "A");
        for (const char* sz_key : {"Mean:", "MAX:", "Min:", "SD:"})
            p_data->AddTextRow(Translated(sz_key));
    }
    else
        for (int i = 0; i < 6; ++i)
            p_data->AddTextRow("");
    p_shell->ClearRows();
    if (m_bHasShell)
    {
        p_shell->AddLabelValueRow("", "Shell");
        // These rows are unnamed, so their order must stay that of the data column: mean, maximum,
        // minimum, deviation.
        for (double f : {m_fShellMean, m_fShellMax, m_fShellMin, m_fShellSD})
            p_shell->AddValueRow("", f, 2);
    }
    else
        for (int i = 0; i < 5; ++i)
            p_shell->AddTextRow("");
    p_data->Show();
    p_data->Repaint();
    p_shell->Show();
    p_shell->Repaint();
}
