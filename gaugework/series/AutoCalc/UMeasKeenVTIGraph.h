#pragma once

// One trend plot of the VTI trend graph: up to six stored values of one
// result (CO, SV or VTI) as points in six columns over a range rounded out
// from the values, joined by lines over missing values (-1), with a y axis,
// its range labels, and optionally the x axis with the column ticks. The
// pointer on a point shows the hover tip with its value and change.

#include "GaugeworkExport.h"
#include "UColorChangableWidget.h"
#include "UFontGlyphDim.h"
#include "UPoint.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class UFontDescriptor;
class UMeasKeenVTITipWidget;
class UPainter;

// The texts of the trend graph: written in the system font's faces at a
// size of their own, measured in the system font itself.
namespace trend_text
{
constexpr int s_nSmallFont = 10;
constexpr int s_nLegendFont = 15;
constexpr int s_nNormalFont = 16;
// The system font's faces at the sizes a painting uses, for the painting's
// time: its drivers belong to the font manager of the moment.
class GAUGEWORK_EXPORT Fonts
{
public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    // The font of the size (10, 15 or 16); the system font itself when
    // there is none to size, null without a system font.
    UFontDescriptor* At(int n_size);

private:
    UFontDescriptor* m_pSystem;
    std::array<std::unique_ptr<UFontDescriptor>, 3> m_apFonts;
};
GAUGEWORK_EXPORT UFontGlyphDim Measure(UFontDescriptor* p_font, const std::string& str_text);
} // namespace trend_text

class GAUGEWORK_EXPORT UMeasKeenVTIGraph : public UColorChangableWidget
{
public:
    static constexpr short s_nWidth = 420;
    static constexpr short s_nHeight = 100;
    static constexpr int s_nMaxPoints = 6;
    static constexpr int s_nFirstColumn = 55;
    static constexpr int s_nAxisX = 35;
    static constexpr unsigned s_nAxisColour = 0xC8C8C8;
    static constexpr int s_nDotRadius = 3;
    // The trend-graph widget's fixed place, where the points are drawn.
    static constexpr int s_nScreenX = 260;
    static constexpr int s_nScreenY = 110;

    UMeasKeenVTIGraph(UObject* p_parent, short n_y_offset);
    ~UMeasKeenVTIGraph() override;

    void Paint(UPainter* p_painter) override;
    void MouseMove(UMessage* p_msg) override;
    void OnMouseOut() override;
    virtual void DrawCoordinate(UPainter* p_painter);
    virtual void DrawTrendPoints(UPainter* p_painter);
    virtual void DrawXTicks(UPainter* p_painter, int n_first, int n_last, int n_count, int n_top, int n_bottom);
    virtual void DrawYTicks(UPainter* p_painter, int n_first, int n_last, int n_count, int n_left, int n_right);

    // A copy of the values becomes the plot's.
    void SetValues(const std::vector<float>& vec_values);
    bool HasValues() const { return m_pValues != nullptr; }
    const std::vector<float>& GetValues() const;
    // Top and bottom of the value range.
    std::pair<int, int> GetTrendRange() const;
    // One position per placed value (at most six), y 0 for a missing one.
    std::vector<UPoint> GetPointPositions() const;
    const std::array<std::string, 2>& GetRangeLabels() const { return m_aLabels; }
    const UPoint& GetOrigin() const { return m_origin; }
    void SetColour(unsigned n_colour) { m_nColour = n_colour; }
    unsigned GetColour() const { return m_nColour; }
    void SetDrawXAxis(bool b_draw) { m_bDrawXAxis = b_draw; }
    bool GetDrawXAxis() const { return m_bDrawXAxis; }
    UMeasKeenVTITipWidget* GetTip() const { return m_pTip; }

    // A filled disc of the radius in the pen colour, the same rows in every
    // place: |dx| up to floor(sqrt(r^2 - dy^2)) on row dy.
    static void DrawDot(UPainter* p_painter, int x, int y, int n_radius);

private:
    std::unique_ptr<std::vector<float>> m_pValues;
    std::array<std::string, 2> m_aLabels;
    UPoint m_origin;
    unsigned m_nColour = s_nAxisColour;
    bool m_bDrawXAxis = true;
    UMeasKeenVTITipWidget* m_pTip = nullptr;
    // The trend-graph widget the plot and its tip lie in.
    UGraphObject* m_pWidget = nullptr;
};
