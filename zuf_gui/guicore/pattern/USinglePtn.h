#pragma once

#include "UBitPattern.h"

// A pattern with its own rectangle and reference-count map: small dot
// images of buttons and menus, drag outlines, gesture trails. Moves,
// recolours and hides dot by dot while active; hides by repainting what
// lies below when frozen, asked to, or large.
class ZUF_GUI_EXPORT USinglePtn : public UBitPattern
{
public:
    // Below this many dots a hide erases dot by dot.
    static constexpr int kDotByDotHideLimit = 1000;

    USinglePtn(UObject* parent, int id, int x, int y, int w, int h);
    // Placed at (x + ex, y + ey); the boundary stays at (x, y).
    USinglePtn(UObject* parent, int id, unsigned int colour, int x, int y, int w, int h, int ex, int ey);
    ~USinglePtn() override;

    const char* GetClassName() const override { return "USinglePtn"; }
    void SetPosi(short x, short y) override;
    void MoveBy(const UPoint& d) override;
    void Show() override;
    void VisuallyHide() override;
    void ParentHide() override;
    bool SetPenColor(unsigned int colour) override;
    void SetSideLinePenColor(unsigned int main, unsigned int side) override;
    void GenerateSideLine() override;
    void ClearSideLine() override;
    void InitRefMap() override;
    UBitPattern* Clone() override;
    void LoadBitmap(const short* image) override;
    virtual void SetToDoOpaquelyHide(bool opaque) { m_bOpaqueHide = opaque; }

private:
    // Shown with dots: active ones draw in place, frozen ones repaint.
    void RedrawShownDots();

    URect m_Boundary;
    bool m_bOpaqueHide = false;
};
