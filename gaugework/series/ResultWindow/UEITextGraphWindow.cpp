/*
 * Turns a measurement result into the rows of a text table and decides which of its columns are
 * visible. SetResultGroup stores the statistics, display flags and diameter; FillDataWindow later
 * writes them into the columns, the circle and the title. These widgets belong to the parent group
 * and are asked for through AskChild on each use, so no pointer to them is kept here. The shell
 * and region curves share the base class's mean, bin and SD fields, which is why the shell is
 * loaded first and ScaleToHeight puts its figures aside before the region's load replaces them.
 */
#include "UEITextGraphWindow.h"

#include "NLSTranslate.h"
#include "RudevUrudev.h"
#include "UBaseMeasOpDef.h"
#include "UColorChangableWidget.h"
#include "UDataResultWindow.h"
#include "UEIHistGraphWindow.h"
#include "UFontDescriptor.h"
#include "UGUID.h"
#include "UGraphWindCircleDiamWidget.h"
#include "UMeasDefManagerEx.h"
#include "UMeasGraphResultGroup.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasValue.h"

#include <algorithm>
#include <cmath>

namespace
{
const char* Translated(const char* sz_key) { return NLSTranslate(const_cast<char*>(sz_key)); }

UMeasImgInterface* Host() { return UMeasImgInterfaceMng::GetInstance()->GetImgInterface(); }

// Gives false for a missing value or a failed read and leaves a_out untouched then. SetResultGroup
// uses the answer both to choose whether to copy the figures and to mark the columns valid.
bool ReadFour(const UMeasValue* p_value, double a_out[4])
{
    if (p_value == nullptr)
        return false;
    float a_values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int n_count = 4;
    if (!p_value->GetFloatArrayValue(a_values, n_count))
        return false;
    for (int i = 0; i < 4; ++i)
        a_out[i] = a_values[i];
    return true;
}

// The permission to be visible is given before Show and taken back after Hide, so it is in force
// whenever Show is called here. A null column is skipped.
void ShowColumn(UWidget* p_column, bool b_show)
{
    if (p_column == nullptr)
        return;
    if (b_show)
    {
        p_column->SetCanBeVisible(true);
        p_column->Show();
    }
    else
    {
        p_column->Hide();
        p_column->SetCanBeVisible(false);
    }
    p_column->Repaint();
}
} // namespace

// Without an image interface the window starts in strain mode. The mode is read once here;
// afterwards only a stored unit in FillDataWindow can change it, and only to shear wave. The
// trailing parentheses zero the shell buffer.
UEITextGraphWindow::UEITextGraphWindow(UObject* p_parent, int n_window_index)
    : UHistGraphWindow(p_parent, n_window_index), m_pShellValues(new int[GRAY_COUNT]())
{
    UMeasImgInterface* p_img = Host();
    m_bShearWave = p_img != nullptr && p_img->GetElastoType() != 0;
}

UEITextGraphWindow::~UEITextGraphWindow() { delete[] m_pShellValues; }

// n_bit is the bit's position in the display flags, not its mask: 8 stands for 0x100, the mean
// row. Positions 4 to 7 and those above 11 give false.
bool UEITextGraphWindow::ShowsColumn(int n_bit) const
{
    switch (n_bit)
    {
    case 0: return m_bShowA;
    case 1: return m_bShowShell;
    case 2: return m_bShowA2;
    case 3: return m_bShowRatio;
    case 8: return m_bShowMean;
    case 9: return m_bShowMax;
    case 10: return m_bShowMin;
    case 11: return m_bShowSD;
    default: return false;
    }
}

// Fills p_buffer from an integer curve, or clears the buffer and the shared statistics when the
// value is missing or of another type. b_present counts only for the region curve; the shell's is
// ignored, so the shell cannot change m_bHasStatistics.
void UEITextGraphWindow::LoadCurve(const UMeasValue* p_curve, bool b_shell, bool b_present, int* p_buffer,
                                   int& n_count)
{
    if (!b_shell)
        m_bHasStatistics = b_present;
    if (p_curve != nullptr && p_curve->GetType() == MEAS_VALUE_INT_ARRAY)
    {
        // The count goes in as the buffer's capacity and comes back as the number read. A failed
        // read becomes an empty curve, which still passes through ProcessValues.
        n_count = GRAY_COUNT;
        if (!p_curve->GetIntArrayValue(p_buffer, n_count))
            n_count = 0;
        ProcessValues(p_buffer, n_count, GetWidth(), GetHeight());
        return;
    }
    std::fill(p_buffer, p_buffer + GRAY_COUNT, 0);
    m_fN = m_fMean = m_fLastBin = m_fFirstBin = m_fPeakShare = m_fSD = m_fWeightedSum = 0.0;
    m_nMaxValue = 0;
    n_count = 0;
}

void UEITextGraphWindow::ScaleToHeight(int* p_values, int& n_count, short n_width, short n_height)
{
    // During the shell's pass the shared fields hold the shell's figures. They are copied once,
    // and clearing the flag keeps the region's later pass from overwriting them.
    if (m_bShellPending)
    {
        m_fShellMean = m_fMean;
        m_fShellMax = m_fLastBin;
        m_fShellMin = m_fFirstBin;
        m_fShellSD = m_fSD;
        m_bShellPending = false;
    }
    UHistGraphWindow::ScaleToHeight(p_values, n_count, n_width, n_height);
}

// The order matters: curves first, then the four-figure arrays, because LoadCurve resets or
// recalculates the fields that those arrays are meant to override. A null group changes nothing.
void UEITextGraphWindow::SetResultGroup(const UMeasGraphResultGroup* p_group)
{
    if (p_group == nullptr)
        return;
    m_nMaxValue = 0;
    m_fShellMean = m_fShellMax = m_fShellMin = m_fShellSD = 0.0;
    m_nRulerId = p_group->m_nRulerId;
    m_nOperationId = p_group->m_nMeasId;
    m_nGroupId = p_group->m_nGroupId;
    m_bUseStoredUnit = p_group->m_nLoaded != 0;
    m_nStoredUnitType = p_group->m_nElastoType;
    m_bShellPending = p_group->m_pSecondValue != nullptr;

    const UMeasValue* p_main = p_group->m_pFirstValue;
    // The first value comes in two forms. As three floats it carries the RLB indexes in the order
    // A, shell, A'; LoadCurve below then takes its clearing branch, and the region's figures come
    // from the third value instead.
    if (p_main != nullptr && p_main->GetType() == MEAS_VALUE_FLOAT_ARRAY && p_main->GetArrayLength() == 3)
    {
        float a_rlb[3] = {0.0f, 0.0f, 0.0f};
        int n_count = 3;
        p_main->GetFloatArrayValue(a_rlb, n_count);
        m_fRlbA = a_rlb[0];
        m_fRlbShell = a_rlb[1];
        m_fRlbA2 = a_rlb[2];
    }
    LoadCurve(p_group->m_pSecondValue, true, p_group->m_bSecondValueValid, m_pShellValues, m_nShellCount);
    LoadCurve(p_main, false, p_group->m_bFirstValueValid, m_pValues, mValueCount);

    double a_four[4];
    const bool b_region = ReadFour(p_group->m_pThirdValue, a_four);
    if (b_region)
    {
        // The four figures are ordered mean, maximum, minimum, SD. In this class m_fLastBin serves
        // as the maximum and m_fFirstBin as the minimum.
        m_bHasStatistics = true;
        m_fMean = a_four[0];
        m_fLastBin = a_four[1];
        m_fFirstBin = a_four[2];
        m_fSD = a_four[3];
    }
    const bool b_shell = ReadFour(p_group->m_pFourthValue, a_four);
    if (b_shell)
    {
        m_fShellMean = a_four[0];
        m_fShellMax = a_four[1];
        m_fShellMin = a_four[2];
        m_fShellSD = a_four[3];
    }
    const bool b_a2 = ReadFour(p_group->m_pFifthValue, a_four);
    if (b_a2)
    {
        m_fA2Mean = a_four[0];
        m_fA2Max = a_four[1];
        m_fA2Min = a_four[2];
        m_fA2SD = a_four[3];
    }
    m_bHasDiameter = false;
    if (p_group->m_pSixthValue != nullptr)
    {
        float f_diameter = 0.0f;
        if (p_group->m_pSixthValue->GetFloatValue(f_diameter))
        {
            m_bHasDiameter = true;
            m_fDiameter = f_diameter;
        }
    }
    // The low four bits choose columns and bits 8 to 11 choose rows. For example, 0x903 shows the
    // columns A and Shell with the rows mean and SD.
    const uint32_t f = p_group->m_nDisplayInfo;
    m_bShowA = (f & 0x1u) != 0;
    m_bShowShell = (f & 0x2u) != 0;
    m_bShowA2 = (f & 0x4u) != 0;
    m_bShowRatio = (f & 0x8u) != 0;
    m_bShowMean = (f & 0x100u) != 0;
    m_bShowMax = (f & 0x200u) != 0;
    m_bShowMin = (f & 0x400u) != 0;
    m_bShowSD = (f & 0x800u) != 0;
    UMeasImgInterface* p_img = Host();
    m_bShowRLB = p_img != nullptr && p_img->HasSTEQualityMapImage();

    // Column D holds ratios to the shell, so it shares the shell's validity. Column A also needs a
    // mean above -0.1: a mean of 0 is accepted, one of -1 is not.
    if (!p_group->m_bNoValidValue)
    {
        auto* p_a = AskDataWindow();
        auto* p_b = dynamic_cast<UDataResultWindow*>(AskChild(s_nReqColumnB));
        auto* p_c = dynamic_cast<UDataResultWindow*>(AskChild(s_nReqColumnC));
        auto* p_d = dynamic_cast<UDataResultWindow*>(AskChild(s_nReqColumnD));
        if (p_a != nullptr)
            p_a->SetValuesValid(b_region && m_fMean > -0.1);
        if (p_b != nullptr)
            p_b->SetValuesValid(b_shell);
        if (p_d != nullptr)
            p_d->SetValuesValid(b_shell);
        if (p_c != nullptr)
            p_c->SetValuesValid(b_a2);
    }
    // One readable shell or A' array, or a loaded result, is enough to allow the extra columns
    // even when the group says that it has no valid value.
    m_bColumnsReady = !p_group->m_bNoValidValue || b_shell || b_a2 || m_bUseStoredUnit;
    m_bShellShown = p_group->m_bShellOn && m_bColumnsReady;
    Repaint();
}

// A column needs both the common shell switch and its own display bit. Column A is not handled
// here; FillDataWindow shows it itself.
void UEITextGraphWindow::ApplyColumnVisibility()
{
    ShowColumn(dynamic_cast<UWidget*>(AskChild(s_nReqColumnB)), m_bShellShown && m_bShowShell);
    ShowColumn(dynamic_cast<UWidget*>(AskChild(s_nReqColumnC)), m_bShellShown && m_bShowA2);
    ShowColumn(dynamic_cast<UWidget*>(AskChild(s_nReqColumnD)), m_bShellShown && m_bShowRatio);
}

// Does nothing unless the parent supplies all three columns. A request to show them is still
// refused while m_bColumnsReady is false.
void UEITextGraphWindow::ShowShellData(bool b_show)
{
    if (AskChild(s_nReqColumnB) == nullptr || AskChild(s_nReqColumnC) == nullptr ||
        AskChild(s_nReqColumnD) == nullptr)
        return;
    m_bShellShown = b_show && m_bColumnsReady;
    ApplyColumnVisibility();
}

// Column A also carries the row labels for the other columns, which leave theirs empty. Hence its
// three forms: labels with values, labels alone when A is switched off, and blank rows when there
// are no statistics.
void UEITextGraphWindow::FillColumnA(UDataResultWindow* p_a, UColorChangableWidget* p_title,
                                     const std::string& str_name, const std::string& str_unit_label)
{
    const std::string str_number = std::string(Translated("No.")) + std::to_string(m_nWindowIndex) + ":";
    // Above 99.995 two decimals would round to 100.00, so one decimal is used and the text stays
    // at five characters: 99.99, then 100.0.
    const int n_rlb_decimals = m_fRlbA > 99.995 ? 1 : 2;
    // Strain rows carry a percent sign on each value. Shear wave rows carry none, because their
    // unit stands once in the heading row, such as "E(kPa):".
    const char* sz_pct = m_bShearWave ? nullptr : "%";
    p_a->ClearRows();
    struct Stat
    {
        bool bShown;
        const char* szKey;
        double fValue;
    };
    if (m_bHasStatistics && m_bShowA)
    {
        p_title->SetCaption(str_name.c_str());
        p_a->AddTextRow(str_number.c_str());
        if (m_bShearWave)
            p_a->AddLabelValueRow((str_unit_label + ":").c_str(), "A");
        else
            p_a->AddLabelValueRow("", "A");
        const Stat a_stats[] = {{m_bShowMean, "Mean:", m_fMean},
                                {m_bShowMax, "Max:", m_fLastBin},
                                {m_bShowMin, "Min:", m_fFirstBin},
                                {m_bShowSD, "SD:", m_fSD}};
        for (const Stat& s : a_stats)
            if (s.bShown)
                p_a->AddValueRow(Translated(s.szKey), s.fValue, 2, sz_pct);
        if (m_bShearWave && m_bShowRLB)
            p_a->AddValueRow(Translated("RLB Index:"), m_fRlbA, n_rlb_decimals, "%");
    }
    else if (m_bHasStatistics)
    {
        p_title->SetCaption(str_name.c_str());
        p_a->AddTextRow(str_number.c_str());
        const bool a_shown[] = {m_bShowMean, m_bShowMax, m_bShowMin, m_bShowSD};
        const char* a_sw_keys[] = {"Mean:", "MAX:", "Min:", "SD:"};
        const char* a_st_keys[] = {"Mean:", "Max:", "Min:", "SD:"};
        p_a->AddTextRow(m_bShearWave ? str_unit_label.c_str() : "");
        for (int i = 0; i < 4; ++i)
            if (a_shown[i])
                p_a->AddTextRow(Translated(m_bShearWave ? a_sw_keys[i] : a_st_keys[i]));
        if (m_bShearWave && m_bShowRLB)
            p_a->AddTextRow(Translated("RLB Index:"));
    }
    else
    {
        if (m_bShearWave)
        {
            p_a->AddTextRow("");
            p_a->AddTextRow("");
        }
        for (bool b : {m_bShowMean, m_bShowMax, m_bShowMin, m_bShowSD})
            if (b)
                p_a->AddTextRow("");
    }
}

// Rebuilds the whole table from the stored fields. All six widgets must be present, or it stops
// before changing anything.
void UEITextGraphWindow::FillDataWindow(UPainter* /*p_painter*/)
{
    UDataResultWindow* p_a = AskDataWindow();
    auto* p_b = dynamic_cast<UDataResultWindow*>(AskChild(s_nReqColumnB));
    auto* p_c = dynamic_cast<UDataResultWindow*>(AskChild(s_nReqColumnC));
    auto* p_d = dynamic_cast<UDataResultWindow*>(AskChild(s_nReqColumnD));
    auto* p_circle = dynamic_cast<UGraphWindCircleDiamWidget*>(AskChild(s_nReqCircle));
    auto* p_title = dynamic_cast<UColorChangableWidget*>(AskChild(s_nReqTitle));
    if (p_a == nullptr || p_b == nullptr || p_c == nullptr || p_d == nullptr || p_circle == nullptr ||
        p_title == nullptr)
        return;

    // 1. Title.
    std::string str_name;
    if (UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance())
        if (UBaseMeasOpDef* p_op = p_defs->GetOpItemById(m_nOperationId))
            str_name = p_op->GetFullName();
    UFontDescriptor* p_font = RudevUrudev::GetSystemFont();
    const int n_text_w = p_font != nullptr && !str_name.empty() ? p_font->GetStringDim(str_name.c_str()).width : 0;
    const int n_wanted = n_text_w + 8;
    // The circle moves by the same amount as the title's right edge, so the distance between them
    // is kept. With a title 181 wide and a text of 92, the new width is 100 and the circle moves
    // by -81. An unchanged width moves nothing, so repeated fillings do not make it drift.
    if (p_title->GetWidth() != n_wanted)
    {
        const int n_diff = n_wanted - p_title->GetWidth();
        p_title->SetWidth(static_cast<short>(n_wanted));
        p_circle->MoveX(static_cast<short>(n_diff));
    }

    // 2. Unit.
    m_strSymbol = "E";
    m_strUnit = "kPa";
    bool b_unit_decided = false;
    if (m_bUseStoredUnit)
    {
        // The stored unit is used up by the first filling after SetResultGroup. It counts only
        // when no ruler image is found and the type is 2, 3 or 4, giving E in kPa, Cs in m/s or G
        // in kPa.
        m_bUseStoredUnit = false;
        if (UEIHistGraphWindow::RulerImage(this, m_nRulerId) == nullptr && m_nStoredUnitType >= 2 &&
            m_nStoredUnitType <= 4)
        {
            m_bShearWave = true;
            b_unit_decided = true;
            if (m_nStoredUnitType == 3)
            {
                m_strSymbol = "Cs";
                m_strUnit = "m/s";
            }
            else if (m_nStoredUnitType == 4)
                m_strSymbol = "G";
        }
    }
    if (!b_unit_decided && m_bShearWave)
    {
        const UGUID* p_image = UEIHistGraphWindow::RulerImage(this, m_nRulerId);
        // Without an image the live unit cannot be found. Leaving here, before the rows are
        // cleared, keeps the table of the previous filling.
        if (p_image == nullptr)
            return;
        UMeasImgInterface* p_img = Host();
        // These codes differ from the stored ones: here 1 is Cs and 2 is G, against 3 and 4 above.
        // Other codes keep E in kPa.
        const int n_type = p_img != nullptr ? p_img->GetSWEIElasType(*p_image) : 0;
        if (n_type == 1)
        {
            m_strSymbol = "Cs";
            m_strUnit = "m/s";
        }
        else if (n_type == 2)
            m_strSymbol = "G";
    }
    const std::string str_unit_label = m_strSymbol + "(" + m_strUnit + ")";

    // 3. Column A.
    FillColumnA(p_a, p_title, str_name, str_unit_label);

    // 4. Circle.
    if (m_bHasDiameter)
    {
        p_circle->SetDiameter(m_fDiameter);
        // With a diameter but no statistics, the blank rows just written are replaced by the
        // number alone, and the title gets the caption that FillColumnA skipped.
        if (!m_bHasStatistics)
        {
            p_a->ClearRows();
            const std::string str_number = std::string(Translated("No.")) + std::to_string(m_nWindowIndex) + ":";
            p_a->AddTextRow(str_number.c_str());
            p_title->SetCaption(str_name.c_str());
        }
    }
    else
        p_circle->SetDiameter(-1.0f);
    p_a->Show();
    p_a->Repaint();
    p_circle->Show();
    p_circle->Repaint();

    // 5. Columns B, C, D.
    p_b->ClearRows();
    p_c->ClearRows();
    p_d->ClearRows();
    if (m_bShellShown)
    {
        const bool a_shown[] = {m_bShowMean, m_bShowMax, m_bShowMin, m_bShowSD};
        const double a_region[] = {m_fMean, m_fLastBin, m_fFirstBin, m_fSD};
        const double a_shell[] = {m_fShellMean, m_fShellMax, m_fShellMin, m_fShellSD};
        const double a_a2[] = {m_fA2Mean, m_fA2Max, m_fA2Min, m_fA2SD};
        const char* sz_pct = m_bShearWave ? nullptr : "%";
        // The two heading rows match the number and unit rows of column A, and the same flags
        // choose the rows below. Both must stay in step with FillColumnA, or values would stand
        // beside the wrong label.
        auto fill_region = [&](UDataResultWindow* p_col, const char* sz_head, const double* a_values, double f_rlb) {
            p_col->AddTextRow("");
            p_col->AddLabelValueRow("", sz_head);
            for (int i = 0; i < 4; ++i)
                if (a_shown[i])
                    p_col->AddValueRow("", a_values[i], 2, sz_pct);
            if (m_bShearWave && m_bShowRLB)
                p_col->AddValueRow("", f_rlb, f_rlb > 99.995 ? 1 : 2, "%");
        };
        fill_region(p_b, "Shell", a_shell, m_fRlbShell);
        fill_region(p_c, "A'", a_a2, m_fRlbA2);
        p_d->AddTextRow("");
        p_d->AddLabelValueRow("", m_bShearWave ? "Shell/A" : "A/Shell");
        for (int i = 0; i < 4; ++i)
        {
            if (!a_shown[i])
                continue;
            // The direction of the ratio depends on the mode. With a region mean of 20 and a shell
            // mean of 30, shear wave gives 30 / 20 = 1.50 and strain gives 20 / 30 = 0.67. A
            // divisor within 1e-6 of zero prints "/" instead.
            const double f_num = m_bShearWave ? a_shell[i] : a_region[i];
            const double f_den = m_bShearWave ? a_region[i] : a_shell[i];
            if (std::fabs(f_den) < 1e-6)
                p_d->AddLabelValueRow("", "/");
            else
                p_d->AddValueRow("", f_num / f_den, 2);
        }
    }
    // 6.
    ApplyColumnVisibility();
}
