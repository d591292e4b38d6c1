#pragma once

#include "UBaseEllipse.h"
#include "ZufBaseExport.h"

// An ellipse whose two axes cross anywhere, not only at their midpoints:
// each quarter has its own pair of half-axes.
class ZUF_BASE_EXPORT UCrossEllipse : public UBaseEllipse
{
public:
    UCrossEllipse() = default;
    UCrossEllipse(const ULine& a, const ULine& b);
    UCrossEllipse(const UPoint& a1, const UPoint& a2, const UPoint& b1, const UPoint& b2);
    UCrossEllipse(const UCrossEllipse& other) = default;
    UCrossEllipse& operator=(const UCrossEllipse& other) = default;
    ~UCrossEllipse() override = default;

    UPoint GetCross() const { return m_ptCross; }
    uint32_t Perimeter() const override;
    void ScanConvert() override;

protected:
    static int DecideQuadrant(const UPoint& v);
    // True when b's ends are to be exchanged so that b turns from a in the
    // drawing direction.
    static bool IsExchangeEnd(const ULine& a, const ULine& b);

private:
    // Foot of the perpendicular from b's start onto the line through a.
    static UPoint GetCrossPoint(const ULine& a, const ULine& b);

    UPoint m_ptCross;
};
