#pragma once

// The statistics list beside a graph: rows of a label and a value text. The
// labels end at the label column and the values start there; from the third
// row on a window whose values are withheld shows "-.--" for each value.

#include "GaugeworkExport.h"
#include "UColorChangableWidget.h"

#include <string>
#include <vector>

class GAUGEWORK_EXPORT UDataResultWindow : public UColorChangableWidget
{
public:
    static constexpr int s_nTextSize = 64;
    static constexpr short s_nLabelColumn = 110;
    static constexpr int s_nFirstRowY = 2;
    static constexpr int s_nRowStep = 18;
    static constexpr unsigned s_nPen = 0xC8C8C8;

    struct Row
    {
        char szLabel[s_nTextSize];
        char szValue[s_nTextSize];
    };

    UDataResultWindow(UObject* p_parent, int n_window_index, short x = 0, short y = 0, short w = 0, short h = 0);
    ~UDataResultWindow() override;

    const char* GetClassName() const override { return "UDataResultWindow"; }
    using UColorChangableWidget::Relayout;
    // Absolute place; the label column is set (110) only when asked.
    virtual void Relayout(short x, short y, short w, short h, bool b_label_column);
    virtual void SetLabelColumn();
    void Paint(UPainter* p_painter) override;

    // The label (with one blank after it when not empty) and the value with
    // the decimals, followed by the suffix.
    void AddValueRow(const char* sz_label, double f_value, int n_decimals, const char* sz_suffix = nullptr);
    void AddTextRow(const char* sz_label);
    void AddLabelValueRow(const char* sz_label, const char* sz_value);
    void ClearRows() { m_vecRows.clear(); }
    const std::vector<Row>& Rows() const { return m_vecRows; }

    short GetLabelColumn() const { return m_nLabelColumn; }
    int GetWindowIndex() const { return m_nWindowIndex; }
    void SetBackgroundColour(unsigned n_colour) { m_nBackColour = n_colour; }
    unsigned GetBackgroundColour() const { return m_nBackColour; }
    void SetValuesValid(bool b_valid) { m_bValuesValid = b_valid; }
    bool GetValuesValid() const { return m_bValuesValid; }

protected:
    // Paints the rows in the pen; with b_first_from_column row 0's label
    // starts at the label column instead of ending there.
    void PaintRows(UPainter* p_painter, unsigned n_pen, bool b_first_from_column);

private:
    void Append(const std::string& str_label, const std::string& str_value);

    short m_nLabelColumn = 0;
    std::vector<Row> m_vecRows;
    int m_nWindowIndex;
    unsigned m_nBackColour = 0xFF000000u;
    bool m_bValuesValid = true;
};
