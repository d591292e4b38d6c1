#pragma once

// The pelvic-floor landmarks: one click each, in the order symphysis (S),
// the symphysis axis' second point (A), bladder neck (B), urethra (U),
// rectovesical point (R), posterior vesical point (P) and, in the first
// variant, cervix and rectum; only the landmarks the show mask given at
// construction names are placed, and the last of them completes the shape.
// A double click completes it early at the double-clicked point, leaving
// the landmarks after it unplaced. The reference line is the screen's
// horizontal from S to the right; the third variant's second reference
// line runs from S at right angles to the symphysis axis (S-A), also to the
// right.
//
// Show-mask bits: 0 to 5 the landmarks S, A, B, U, R, P; 6 to 11 the
// graphics of BSD, PVD, PUA, PVA, RA and UTA; 12 and 13 the cervix and
// rectum; 14 and 15 the graphics of their distances. The mask may change
// later (ReDraw); what is placed stays. Stored as the eight landmarks in
// that order, (0, 0) for one not placed.

#include "ULine.h"
#include "UOutliner.h"

#include <cstdint>
#include <vector>

class KeenPFDrawerShapeInfo;

class OUTLINER_EXPORT UKEenPFDrawer : public UOutliner
{
public:
    enum Landmark
    {
        kS = 0,
        kA,
        kB,
        kU,
        kR,
        kP,
        kCervix,
        kRectum,
        kLandmarkCount
    };
    // Half the reference lines' length in pixels.
    static constexpr int s_nHalfLength = 200;

    // n_variant: 0 first (cervix and rectum), 1 second, 2 third (second
    // reference line).
    UKEenPFDrawer(IOutlinerEventHandler* p_handler, uint32_t n_show_mask, int n_variant);

    // Shows what the mask names.
    void ReDraw(uint32_t n_mask);
    bool OnMouseLBDoubleClick(int x, int y);

    int GetVariant() const { return m_nVariant; }
    // The landmarks placed in the order of the states.
    const std::vector<Landmark>& GetOrder() const { return m_vecOrder; }
    // The landmark's point, (0, 0) while it is not placed.
    UPoint GetLandmark(Landmark e_landmark) const;

    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    bool Save(UShapePersistObject*& p_shape) const override;
    // A record of the eight landmarks; false, and nothing changed, for a
    // missing or damaged record or one without any landmark of this
    // drawer's order.
    bool Load(const UShapePersistObject* p_shape) override;
    void DrawMarks(UPointExport* p_canvas) const override;

    uint32_t m_nShowMask;
    // Turns the first variant's vertical reference of the urethral angle
    // upwards.
    bool m_bUpward = false;

private:
    static int StatesFor(uint32_t n_mask, int n_variant);
    void FillRecord(KeenPFDrawerShapeInfo& record) const;

    int m_nVariant;
    std::vector<Landmark> m_vecOrder;
};
