#pragma once

#include "UBorderFlags.h"
#include "UGlyph.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <vector>

class UCellGlyph;

// A grid of cells: rows of cell pointers (a pointer may be null, rows may
// differ in length). The table owns every cell it holds; cells stored here
// have no parent container, and each pointer stands once in the matrix.
// Pads are millimetres, the border width points.
class ZUF_BASE_EXPORT UTableGlyph : public UGlyph
{
public:
    using CellMatrix = std::vector<std::vector<UCellGlyph*>>;

    // rows x columns null cells. Negative sizes are reported and taken as 0.
    UTableGlyph(UGlyphContainer* parent, int rows, int columns, int alignment);
    // Copies the attributes; the matrix starts empty.
    UTableGlyph(UGlyphContainer* parent, const UTableGlyph& source);
    // Destroys the cells row by row, left to right.
    ~UTableGlyph() override;
    void Accept(UGlyphVisitor& visitor) override;

    CellMatrix& Table() { return mCells; }
    // False when out of range; otherwise destroys the cell stored there and
    // stores the new one.
    bool SetCell(int row, int column, UCellGlyph* cell);
    // A negative index or the row count appends; 0 to the row count inserts
    // before that row. The table takes the cells. A larger index is reported,
    // nothing is inserted and the caller keeps the cells.
    void InsertRow(std::vector<UCellGlyph*>& row, int index);

    bool LeftBorderVisible() const { return m_BorderVisible.left; }
    bool RightBorderVisible() const { return m_BorderVisible.right; }
    bool TopBorderVisible() const { return m_BorderVisible.top; }
    bool BottomBorderVisible() const { return m_BorderVisible.bottom; }
    // True only when all four are.
    bool BorderVisible() const { return m_BorderVisible.All(); }
    void SetBorderVisible(bool visible) { m_BorderVisible.Set(visible, visible, visible, visible); }

    double BorderWidth() const { return m_dBorderWidth; }
    void SetBorderWidth(double width) { m_dBorderWidth = width; }
    int32_t LeftIndent() const { return m_nLeftIndent; }
    void SetLeftIndent(int32_t indent) { m_nLeftIndent = indent; }
    int32_t Alignment() const { return m_nAlignment; }
    double LeftPad() const { return m_dLeftPad; }
    void SetLeftPad(double pad) { m_dLeftPad = pad; }
    double RightPad() const { return m_dRightPad; }
    void SetRightPad(double pad) { m_dRightPad = pad; }
    double TopPad() const { return m_dTopPad; }
    void SetTopPad(double pad) { m_dTopPad = pad; }
    double BottomPad() const { return m_dBottomPad; }
    void SetBottomPad(double pad) { m_dBottomPad = pad; }
    // Row 0 is a title repeated on every page the table continues on.
    bool NeedNewTitle() const { return m_bNeedNewTitle; }
    void SetNeedNewTitle(bool need) { m_bNeedNewTitle = need; }
    // A signature block that is never split over pages.
    bool IsIndivisibleTable() const { return m_bIndivisible; }
    void SetIndivisibleTable(bool indivisible) { m_bIndivisible = indivisible; }

private:
    friend class UGlyphPrivateAccess;

    // The pointer stored there; null when out of range.
    UCellGlyph* Cell(int row, int column) const;
    bool IsValid(int row, int column) const;
    void SetAlignment(int32_t alignment) { m_nAlignment = alignment; }
    bool AutoAdaptWidth() const { return m_bAutoAdaptWidth; }
    void SetAutoAdaptWidth(bool adapt) { m_bAutoAdaptWidth = adapt; }
    void SetBorderVisible(bool left, bool right, bool top, bool bottom)
    {
        m_BorderVisible.Set(left, right, top, bottom);
    }

    CellMatrix mCells;
    UBorderFlags m_BorderVisible{true, true, true, true};
    double m_dBorderWidth = 0.5;
    bool m_bAutoAdaptWidth = true;
    int32_t m_nLeftIndent = 0;
    int32_t m_nAlignment;
    double m_dLeftPad = 2.0;
    double m_dRightPad = 2.0;
    double m_dTopPad = 1.0;
    double m_dBottomPad = 2.0;
    bool m_bNeedNewTitle = false;
    bool m_bIndivisible = false;
};
