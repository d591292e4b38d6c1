#pragma once

#include "UBitPattern.h"

// A pattern with its own rectangle and map whose dots each keep their own
// colour; plain pushes take the pen colour. Its hide may take every dot out
// of the map before restoring any pixel.
class ZUF_GUI_EXPORT UMultiColorPtn : public UBitPattern
{
public:
    UMultiColorPtn(UObject* parent, int id, int x, int y, int w, int h);
    UMultiColorPtn(UObject* parent, int id, unsigned int colour, int x, int y, int w, int h, int ex, int ey);
    // An empty pattern (id -1) under the source's parent over the source's
    // bound rectangle, with the source's pen colour.
    explicit UMultiColorPtn(const UBitPattern& source);
    ~UMultiColorPtn() override;

    // Moves dot by dot while shown and active, as a single-colour pattern
    // does, so that no dot stays behind at the old place.
    void SetPosi(short x, short y) override { SetPosiDotByDot(x, y, &m_Boundary); }
    void MoveBy(const UPoint& d) override { MoveByDotByDot(d, &m_Boundary); }
    void VisuallyHide() override;
    bool SetPenColor(unsigned int colour) override;
    void InitRefMap() override;
    UBitPattern* Clone() override;
    // Multi-colour patterns are filled by pushes only.
    void LoadBitmap(const short*) override {}

    // Takes all n dots out of the map first, then restores the pixels, so
    // that no erase sees a dot of the same call still counted.
    void EraseDotsFromScreen(int start, int n);
    void SetUseSelfDefinedEraseMethod(bool use) { m_bSelfDefinedErase = use; }

private:
    void InitGeometry(int left, int top, int w, int h);

    URect m_Boundary;
    bool m_bSelfDefinedErase = false;
};
