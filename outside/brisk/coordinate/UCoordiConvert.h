#pragma once

#include "BriskExport.h"
#include "UCoordiConvertCoreParam.h"

class UPoint;

// A point in double-precision pixels.
struct UDoublePoint {
    double x = 0;
    double y = 0;
};

// Sample <-> physical <-> pixel conversions of one image, by the formulas of
// docs/scan-geometry.md.
class BRISK_EXPORT UCoordiConvert {
public:
    explicit UCoordiConvert(const UCoordiConvertCoreParam& param);

    const UCoordiConvertCoreParam& CoreParam() const { return m_Param; }

    void PysLinePosToSampleLineNo(double linePos, double& line) const;
    double SampleDepthToSamplePoint(double depth) const;

    void SampleCoordiToPysDisplayCoordi(double line, double point, double& x, double& y) const;
    void PysDisplayCoordiToSampleCoordi(double x, double y, double& line, double& point) const;
    void PysDisplayCoordiToPixelDisplayCoordi(double x, double y, UDoublePoint& pixel) const;
    void PysDisplayCoordiToPixelDisplayCoordi(double x, double y, UPoint& pixel) const;
    void PixelDisplayCoordiToPysDisplayCoordi(double px, double py, double& x, double& y) const;
    void SampleCoordiToPixelDisplayCoordi(double line, double point, UDoublePoint& pixel) const;
    void SampleCoordiToPixelDisplayCoordi(double line, double point, UPoint& pixel) const;
    void PixelDisplayCoordiToSampleCoordi(const UPoint& pixel, double& line, double& point) const;
    void PixelDisplayCoordiToSampleCoordi(const UDoublePoint& pixel, double& line, double& point) const;
    void GetImgTopPoint(UDoublePoint& point) const;
    // Millimetres that `pixels` pixels span.
    double PixelToMM(double pixels) const;
    // Pixels per millimetre.
    double Scale() const { return m_dScale; }

private:
    double LineCount() const;
    double Pitch() const;

    UCoordiConvertCoreParam m_Param;
    double m_dScale = 1;
    double m_dDepthTop = 0, m_dDepthBottom = 0;
    double m_dCentreX = 0, m_dCentreY = 0;
    // The parameters are fixed at construction; the trigonometry of the
    // rotation and the steering is worked out once, not per point.
    double m_dCosRotate = 1, m_dSinRotate = 0;
    double m_dCosSteer = 1, m_dSinSteer = 0;
};
