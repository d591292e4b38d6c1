#pragma once

#include "GaugeworkExport.h"
#include "UWidget.h"

#include <array>
#include <cstdint>

// The polygon of the thyroid radar chart: a line through the markers of the
// set features, closed, and filled in the colour of the TI-RADS point total.
// Drawn with the vector painter only.
class GAUGEWORK_EXPORT UKeenThyroidRadarWidget : public UWidget
{
public:
    // A vertex in system-layer pixels: the centre of its feature's marker.
    struct Vertex
    {
        int32_t x = 0;
        int32_t y = 0;
    };
    // The vertices by feature.
    enum Feature
    {
        kComposition = 0,
        kEchogenicity = 1,
        kShape = 2,
        kMargin = 3,
        kEchogenicFoci = 4,
        kFeatureCount = 5,
    };
    // A vertex at this x or y belongs to an unset feature: its marker sits
    // at (0, 0) and the vertex at the marker's centre.
    static constexpr int32_t s_nUnsetCoordinate = 10;

    UKeenThyroidRadarWidget(UObject* p_parent, int n_id, short n_x, short n_y, short n_width, short n_height,
                            const std::array<Vertex, kFeatureCount>& vertices, int n_total);
    ~UKeenThyroidRadarWidget() override;

    const char* GetClassName() const override { return "UKeenThyroidRadarWidget"; }
    void Paint(UPainter* p_painter) override;

    const std::array<Vertex, kFeatureCount>& GetVertices() const { return m_aVertices; }
    int GetTotal() const { return m_nTotal; }
    // The translucent fill of a point total (0xAARRGGBB).
    static uint32_t FillColourOf(int n_total);

private:
    std::array<Vertex, kFeatureCount> m_aVertices;
    int m_nTotal;
};
