/*
 * Puts six scale labels under the colour bar of the strain group and keeps their texts in step
 * with the image's scale. ComputeLayout only works out rectangles, Relayout hands them to the
 * widgets, and Show ends in UpdateColorBar, which writes the texts. Label k and rectangle k belong
 * together, and label 5 also carries the unit.
 */
#include "USWEIResultWindowGroup.h"

#include "UColorChangableWidget.h"
#include "UDataResultWindow.h"
#include "UGUID.h"
#include "UGraphResultWidget.h"
#include "UGraphResultWindowBase.h"
#include "UHistColorBar.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"

#include <cmath>
#include <cstdio>

USWEIResultWindowGroup::USWEIResultWindowGroup(UObject* p_parent, int n_window_index)
    : UEIResultWindowGroup(p_parent, n_window_index)
{
    for (UColorChangableWidget*& p_label : m_apLabels)
    {
        // Created with no size; Relayout gives each label its place.
        p_label = new UColorChangableWidget(m_pFrame, 0, 0, 0, 0, 0);
        p_label->SetTransparentToParent(true);
        p_label->SetTextFont("MapBarLabel");
        p_label->SetMouseTransparent(true);
    }
    // Repeated here because the base constructor could not reach the labels: they did not exist
    // yet, and a virtual call made there does not arrive at this override.
    ApplyTransparency(m_bTransparent);
}

USWEIResultWindowGroup::~USWEIResultWindowGroup()
{
    // The group deletes its labels itself, and does so before the base destructor runs.
    for (UColorChangableWidget*& p_label : m_apLabels)
    {
        delete p_label;
        p_label = nullptr;
    }
}

void USWEIResultWindowGroup::ApplyTransparency(bool b_transparent)
{
    UEIResultWindowGroup::ApplyTransparency(b_transparent);
    for (UColorChangableWidget* p_label : m_apLabels)
        if (p_label != nullptr)
            p_label->SetTransparentToParent(b_transparent);
}

void USWEIResultWindowGroup::ComputeLayout(int x, int y, int w, int h, int n_window_index)
{
    // LayoutCommon is not given h, so the heights are put into the rectangles beforehand.
    m_DataRect.h = h;
    m_ShellDataRect = {0, y + 23, 80, h};
    LayoutCommon(x, y, w, n_window_index, 344, 527);
    // Needs the graph rectangle, so it follows LayoutCommon. With the graph at x 100 the labels
    // start at 80, 120 and so on up to 280; the last is 70 wide to hold the unit.
    for (int k = 0; k < s_nScaleLabels; ++k)
        m_aLabelRects[static_cast<size_t>(k)] = {m_GraphRect.x - 20 + 40 * k, y + 119, k == 5 ? 70 : 40, 20};
    m_FrameRect.y = y - 12;
    m_FrameRect.h = 151;
    // In window 1 the frame runs from the data column to the end of the last label: a label at
    // 280, 70 wide, and data at 10 give a width of 340. Otherwise it runs from the upper peak to
    // the right edge of the shell column, 80 being that column's width.
    if (n_window_index == 1)
    {
        m_FrameRect.x = m_DataRect.x;
        const Rect& last = m_aLabelRects[5];
        m_FrameRect.w = last.x + last.w - m_DataRect.x;
    }
    else
    {
        m_FrameRect.x = m_UpperPeakRect.x;
        m_FrameRect.w = m_ShellDataRect.x + 80 - m_UpperPeakRect.x;
    }
}

void USWEIResultWindowGroup::Relayout(int x, int y, int w, int h, int n_window_index)
{
    ComputeLayout(x, y, w, h, n_window_index);
    RelayoutCommon();
    for (int k = 0; k < s_nScaleLabels; ++k)
        NewSizeOf(m_apLabels[static_cast<size_t>(k)], m_aLabelRects[static_cast<size_t>(k)]);
}

void USWEIResultWindowGroup::Show()
{
    // The base goes first, so that the settings below have the last word on the colour bar and on
    // the two labels being hidden.
    UEIResultWindowGroup::Show();
    for (UColorChangableWidget* p_label : m_apLabels)
        p_label->Show();
    m_pColourBar->SetCanBeVisible(true);
    m_pHardLabel->Hide();
    m_pHardLabel->SetCanBeVisible(false);
    m_pSoftLabel->Hide();
    m_pSoftLabel->SetCanBeVisible(false);
    UpdateColorBar();
}

std::string USWEIResultWindowGroup::ScaleText(int k, float f_min, float f_max, int n_unit_type)
{
    // Six labels cut the scale into five equal steps: from 0 to 180 they stand at 0, 36, 72, 108,
    // 144 and 180.
    const float v = (f_max - f_min) / 5.0f * static_cast<float>(k) + f_min;
    char sz_text[32];
    // Prints a plain "0" at the foot of the scale instead of "0.0", and keeps negative values away
    // from the square root.
    if (v < 0.01f)
        std::snprintf(sz_text, sizeof(sz_text), "%d", static_cast<int>(v));
    else
    {
        // A third of Young's modulus is the shear modulus, and its root in kPa is the wave speed
        // in m/s at a density of 1000 kg per cubic metre. A v of 108 reads "6.0" as speed, "36.0"
        // as shear modulus and "108" otherwise.
        const float g = v / 3.0f;
        if (n_unit_type == 1)
            std::snprintf(sz_text, sizeof(sz_text), "%.1f", std::sqrt(g));
        else if (n_unit_type == 2)
            std::snprintf(sz_text, sizeof(sz_text), "%.1f", g);
        else
            std::snprintf(sz_text, sizeof(sz_text), "%d", static_cast<int>(v));
    }
    return sz_text;
}

void USWEIResultWindowGroup::UpdateColorBar()
{
    // When the bar cannot be loaded the labels keep their former texts.
    if (!LoadColourBar())
        return;
    const UGUID* p_image = RulerImage();
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    if (p_image == nullptr || p_img == nullptr)
        return;
    const int n_unit = p_img->GetSWEIElasType(*p_image);
    const char* sz_unit = n_unit == 1 ? "m/s" : "kPa";
    // Should the call leave the scale unfilled, the labels read "0" rather than a random number.
    float f_min = 0.0f, f_max = 0.0f;
    p_img->GetSWElastoScale(*p_image, f_min, f_max);
    for (int k = 0; k < s_nScaleLabels; ++k)
    {
        std::string str_text = ScaleText(k, f_min, f_max, n_unit);
        if (k == 5)
            str_text += sz_unit;
        UColorChangableWidget* p_label = m_apLabels[static_cast<size_t>(k)];
        p_label->SetBgColor(0);
        p_label->SetCaption(str_text.c_str());
        p_label->SetCanBeVisible(true);
        p_label->Show();
    }
}
