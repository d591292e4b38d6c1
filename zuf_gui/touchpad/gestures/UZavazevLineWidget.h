#pragma once

#include "UPoint.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

// The transparent layer of a drawing pad that holds its segments and draws
// them with the vector painter, each as its own path of the line width in
// its own colour. Segment points are in screen coordinates.
class ZUF_GUI_EXPORT UZavazevLineWidget : public UWidget
{
public:
    UZavazevLineWidget(UObject* parent, int id, short x, short y, short width, short height);
    ~UZavazevLineWidget() override;

    const char* GetClassName() const override { return "UZavazevLineWidget"; }

    // The segments in order, clipped to the exposed region.
    void Paint(UPainter* painter) override;

    void SetLineWidth(int width) { m_nLineWidth = width; }
    int GetLineWidth() const { return m_nLineWidth; }

    void AddLine(const UPoint& from, const UPoint& to, unsigned colour);
    // Removes the last count segments (all of them when count is not
    // smaller than their number; none for a count of 0 or less).
    void RemoveLastLines(int count);
    int GetLineCount() const { return static_cast<int>(m_LineStartPoint.size()); }

private:
    int32_t m_nLineWidth = 5;
    std::vector<UPoint> m_LineStartPoint;
    std::vector<UPoint> m_LineEndPoint;
    std::vector<unsigned> m_LineColor;
};
