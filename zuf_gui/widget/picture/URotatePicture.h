#pragma once

#include "UBilinearTurn.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

#include <vector>

class UImage;
class UPoint;
class UZavazevPainter;
struct _ps_image;

// A picture shown at its own size, turned by any angle about its centre.
// The widget is a square canvas, the picture's larger side times a factor,
// so that it has room for every angle; the clip region follows the drawn
// pixels, so that what lies behind the canvas's empty corners stays
// visible. Before a picture is loaded there is no canvas: the widget paints
// nothing and keeps the ordinary clip region.
class ZUF_GUI_EXPORT URotatePicture : public UWidget
{
public:
    URotatePicture(UObject* parent, int id, short x, short y, short width, short height, double factor);
    ~URotatePicture() override;

    // The picture's pixels are copied; the widget takes the canvas's size
    // and the angle 0. A null image is reported ("img").
    virtual void LoadPicture(const UImage* image);
    // A picture block of the image manager: byte 1 the width, byte 2 the
    // height. A null block is reported ("pic_struct").
    virtual void SetPicDataPtr(const unsigned char* pic_struct);
    // Draws the picture turned to the angle (radians).
    void SetRotateAngle(double angle);
    // Canvas pixels of this colour (lower 24 bits) count as background.
    void SetMaskedBgColor(unsigned colour) { m_nMaskedBgColor = colour; }
    void GetCenterPoint(UPoint* point);

    void Paint(UPainter* painter) override;
    void GenerateClipRegion() override;

    const unsigned* GetCanvas() const { return m_pPicData; }
    int GetCanvasWidth() const { return m_nCanvasWidth; }
    int GetCanvasHeight() const { return m_nCanvasHeight; }
    double GetRotateAngle() const { return m_dCurrentAngle; }

protected:
    void InitCanvas();
    void ClearCanvas();
    void LoadData(const unsigned* pixels);

private:
    // Loads pixels of the given size.
    void LoadPixels(const unsigned* pixels, int width, int height);

    unsigned* m_pPicData;
    int m_nCanvasWidth;
    int m_nCanvasHeight;
    int m_nSrcWidth;
    int m_nSrcHeight;
    UZavazevPainter* m_pZavazevPainter;
    _ps_image* m_pZavazevImg;
    double m_dCurrentAngle;
    double m_dFactor;
    unsigned m_nMaskedBgColor;
    // The picture's own copy of the pixels the source image reads.
    std::vector<unsigned> m_Source;
    // Turns the picture with the painter's pixels, faster; the painter
    // draws what it leaves.
    UBilinearTurn m_Turn;
};
