/*
 * Turns labels and values into rows of fixed-size text and draws them on either side of a label
 * column. The Add methods format their input and meet in Append, which cuts both texts to the row
 * buffers; PaintRows later walks the stored rows from the top. Rows pile up until ClearRows, so a
 * refill has to clear first.
 */
#include "UDataResultWindow.h"

#include "RudevUrudev.h"
#include "UFontDescriptor.h"
#include "UPainter.h"
#include "UStrConvertor.h"

#include <cstring>

namespace
{
void CopyCut(char* sz_out, const std::string& str_text)
{
    // One byte is kept for the terminator: with 64-byte buffers a 70-byte text is cut to its first
    // 63 bytes.
    const size_t n = std::min(str_text.size(), static_cast<size_t>(UDataResultWindow::s_nTextSize - 1));
    std::memcpy(sz_out, str_text.data(), n);
    sz_out[n] = '\0';
}

std::string WithBlank(const char* sz_label)
{
    // An empty label gets no blank, so it stays empty and PaintRows skips it.
    if (sz_label == nullptr || *sz_label == '\0')
        return std::string();
    return std::string(sz_label) + " ";
}

int TextWidth(const char* sz_text)
{
    UFontDescriptor* p_font = RudevUrudev::GetSystemFont();
    if (p_font == nullptr || sz_text == nullptr || *sz_text == '\0')
        return 0;
    return p_font->GetStringDim(sz_text).width;
}
} // namespace

UDataResultWindow::UDataResultWindow(UObject* p_parent, int n_window_index, short x, short y, short w, short h)
    : UColorChangableWidget(p_parent, -1, x, y, w, h), m_nWindowIndex(n_window_index)
{
}

UDataResultWindow::~UDataResultWindow() = default;

void UDataResultWindow::Relayout(short x, short y, short w, short h, bool b_label_column)
{
    // The column goes back to 0 first, so a list once laid out with a label column loses it when
    // the new layout does not ask for one.
    m_nLabelColumn = 0;
    NewSize(x, y, w, h);
    if (b_label_column)
        SetLabelColumn();
}

void UDataResultWindow::SetLabelColumn() { m_nLabelColumn = s_nLabelColumn; }

void UDataResultWindow::Append(const std::string& str_label, const std::string& str_value)
{
    Row row{};
    CopyCut(row.szLabel, str_label);
    CopyCut(row.szValue, str_value);
    m_vecRows.push_back(row);
}

void UDataResultWindow::AddValueRow(const char* sz_label, double f_value, int n_decimals, const char* sz_suffix)
{
    std::string str_value = UStrConvertor::fToChar2(f_value, n_decimals);
    if (sz_suffix != nullptr)
        str_value += sz_suffix;
    Append(WithBlank(sz_label), str_value);
}

void UDataResultWindow::AddTextRow(const char* sz_label) { Append(WithBlank(sz_label), std::string()); }

void UDataResultWindow::AddLabelValueRow(const char* sz_label, const char* sz_value)
{
    Append(WithBlank(sz_label), sz_value != nullptr ? sz_value : "");
}

void UDataResultWindow::Paint(UPainter* p_painter)
{
    if (p_painter == nullptr)
        return;
    PaintRows(p_painter, s_nPen, false);
}

void UDataResultWindow::PaintRows(UPainter* p_painter, unsigned n_pen, bool b_first_from_column)
{
    p_painter->SetBrushColor(m_nBackColour);
    // Colour 0 is none: a transparent window keeps what lies below.
    if (m_nBackColour != 0)
        p_painter->FillRectangle(0, 0, GetWidth(), GetHeight());
    p_painter->SetPenColor(n_pen);
    p_painter->SetFont(RudevUrudev::GetSystemFont());
    if (RudevUrudev::GetSystemFont() == nullptr)
        return;
    int y = s_nFirstRowY;
    for (size_t i = 0; i < m_vecRows.size(); ++i, y += s_nRowStep)
    {
        const Row& row = m_vecRows[i];
        const int n_label_w = TextWidth(row.szLabel);
        // Labels end at the column: with the column at 110, a label 40 wide starts at 70, and its
        // trailing blank separates it from the value.
        const int x_label = (i == 0 && b_first_from_column) ? m_nLabelColumn : m_nLabelColumn - n_label_w;
        if (row.szLabel[0] != '\0')
            p_painter->WriteString(x_label, y, row.szLabel, static_cast<int>(std::strlen(row.szLabel)));
        // The first two rows keep their text; from the third on, withheld values turn even an
        // empty value into dashes, so a label-only row shows them too.
        const char* sz_value = (i < 2 || m_bValuesValid) ? row.szValue : "-.--";
        if (*sz_value != '\0')
            p_painter->WriteString(m_nLabelColumn, y, sz_value, static_cast<int>(std::strlen(sz_value)));
    }
}
