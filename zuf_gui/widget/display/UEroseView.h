#pragma once

#include "UPoint.h"
#include "UString.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

#include <memory>
#include <vector>

class UShapeGenerator;

// A widget shaped by an image file: the fully opaque pixels of one key
// colour form the shape it clips itself to and fills. An error state lays a
// hatch of small crosses over it in a colour that stands out from the
// background, and an edge line draws a band just outside the shape's border.
class ZUF_GUI_EXPORT UEroseView : public UWidget
{
public:
    // Only the low 24 bits of the shape colour are compared.
    UEroseView(UObject* parent, int id, short x, short y, short width, short height, const char* fileName,
               unsigned shapeColour);
    ~UEroseView() override;

    const char* GetClassName() const override { return "UEroseView"; }

    // The hatch is rebuilt in the contrasting colour at the next paint.
    void SetBGColor(const unsigned& colour);
    unsigned GetBGColor() const { return m_nBgColor; }
    // width is half the side of the square stamped around each edge point.
    void SetEdgeLine(int width, unsigned colour, bool on);
    // The hatch cell's side; used when the hatch is next built.
    void SetErrorFlagWidth(int width);
    void SetHasError(bool hasError);

    // The shape's region when the generator makes one, else the widget's.
    void GenerateClipRegion() override;
    void Paint(UPainter* painter) override;

    // The hatch colour for a background: white, yellow, red or black, the
    // first whose blue, green or red byte test the background passes.
    static unsigned ContrastingColour(unsigned background);
    // The border pixels of the shape, in image coordinates.
    const std::vector<UPoint>& GetEdgePoints() const { return m_EdgePoints; }

private:
    void BuildErrorImage();
    void PaintEdgeLine(UPainter* painter);

    UString mFileName;
    unsigned m_nShapeColor;
    unsigned m_nBgColor;
    std::unique_ptr<unsigned[]> m_pErrorImage;
    int m_nErrorFlagWidth;
    int m_nHatchInset;
    bool m_bErrorImageReady;
    bool m_bHasError;
    int m_nEdgeLineWidth;
    bool m_bEdgeLineOn;
    unsigned m_nEdgeLineColor;
    std::vector<UPoint> m_EdgePoints;
    std::unique_ptr<UShapeGenerator> m_pShapeGenerator;
    // The size the error image was built for: a view resized since then
    // needs a new one of its own size.
    int m_nErrorImageWidth;
    int m_nErrorImageHeight;
};
