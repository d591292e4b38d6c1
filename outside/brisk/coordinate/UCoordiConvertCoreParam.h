/*
 * Carries the settings from which UCoordiConvert derives its scale, centre and angles. The setters
 * store values as given, without range checks; fallbacks for zero or negative values are applied
 * by the converter. It copies the whole object at construction, so a later setter call does not
 * reach an existing converter, and a new one has to be built.
 */
#pragma once

#include "BriskExport.h"

// The parameters of one image's scan geometry and display transform (see
// docs/scan-geometry.md for units and meaning).
class BRISK_EXPORT UCoordiConvertCoreParam {
public:
    // The scanner's image shape codes: 0 convex, 1 linear, 2 to 4 trapezium.
    // Any other code has no outline in the viewers; its conversions are
    // taken as linear.
    static constexpr int kShapeConvex = 0;
    static constexpr int kShapeLinear = 1;
    static constexpr int kShapeTrapezium = 2;
    static constexpr int kShapeLastTrapezium = 4;

    bool IsConvex() const { return m_nImgShape == kShapeConvex; }
    // Example: code 3 is a trapezium, while code 5 satisfies neither test and so takes the linear
    // branch of the conversions.
    bool IsTrapezium() const { return m_nImgShape >= kShapeTrapezium && m_nImgShape <= kShapeLastTrapezium; }

    void SetProbeWidth(double v) { m_dProbeWidth = v; }
    void SetImgShape(int v) { m_nImgShape = v; }
    // In radians, as are the extend angle and the convex line position; the steering and rotation
    // angles are in degrees.
    void SetProbeMaxScanAngle(double v) { m_dMaxScanAngle = v; }
    // In millimetres, from the centre of the arc to the probe face; the conversions use it only
    // for convex images.
    void SetProbeRadius(double v) { m_dRadius = v; }
    void SetImgWndDispX(int v) { m_nWndX = v; }
    void SetImgWndDispY(int v) { m_nWndY = v; }
    // Together with the displayed point range this sets the scale; the window width only moves the
    // centre.
    void SetImgWndHeight(int v) { m_nWndHeight = v; }
    void SetImgWndWidth(int v) { m_nWndWidth = v; }
    void SetImgUserHRev(bool v) { m_bHRev = v; }
    void SetImgUserVRev(bool v) { m_bVRev = v; }
    void SetImgUserZoomRate(double v) { m_dUserZoom = v; }
    // The offsets are whole pixels added to the image centre, so neither zoom nor rotation changes
    // how far they move the image.
    void SetImgUserHOffset(int v) { m_nHOffset = v; }
    void SetImgUserVOffset(int v) { m_nVOffset = v; }
    void SetImgUserRotateAngle(double v) { m_dRotate = v; }
    void SetImgDispModeZoomRate(double v) { m_dModeZoom = v; }
    // The four zoom rates are multiplied together, so their order does not matter; one of zero or
    // less counts as 1.
    void SetImgClipZoomRate(double v) { m_dClipZoom = v; }
    void SetScanZoomRate(double v) { m_dScanZoom = v; }
    void SetExtendAngle(double v) { m_dExtendAngle = v; }
    // Millimetres between neighbouring sample points. It turns point numbers into depth and is a
    // divisor on the way back, so it must be set to a nonzero value before converting to sample
    // points.
    void SetSampPointGap(double v) { m_dSampPointGap = v; }
    // The conversions treat a count below 2 as 2.
    void SetTotalScanLineNum(int v) { m_nTotalLines = v; }
    void SetEmitSteerAngle(double v) { m_dSteer = v; }
    void SetImgTopVOffset(int v) { m_nTopVOffset = v; }
    // Added to the user's rotation in degrees, which leaves the user's own angle unchanged when it
    // is read back.
    void SetCompensatoryRotateAngle(double v) { m_dCompensatoryRotate = v; }
    void SetDispLineRange(double first, double second) { m_dLineRange[0] = first, m_dLineRange[1] = second; }
    // Sample point numbers, not millimetres, and in either order; the converter sorts them.
    void SetDispPointRange(double first, double second) { m_dPointRange[0] = first, m_dPointRange[1] = second; }
    // A value above zero overrides the pitch derived from the probe width; zero, the default,
    // leaves it derived.
    void SetBLineGap(double v) { m_dBLineGap = v; }

    double ProbeWidth() const { return m_dProbeWidth; }
    int ImgShape() const { return m_nImgShape; }
    double ProbeMaxScanAngle() const { return m_dMaxScanAngle; }
    double ProbeRadius() const { return m_dRadius; }
    int ImgWndDispX() const { return m_nWndX; }
    int ImgWndDispY() const { return m_nWndY; }
    int ImgWndHeight() const { return m_nWndHeight; }
    int ImgWndWidth() const { return m_nWndWidth; }
    bool ImgUserHRev() const { return m_bHRev; }
    bool ImgUserVRev() const { return m_bVRev; }
    double ImgUserZoomRate() const { return m_dUserZoom; }
    int ImgUserHOffset() const { return m_nHOffset; }
    int ImgUserVOffset() const { return m_nVOffset; }
    double ImgUserRotateAngle() const { return m_dRotate; }
    double ImgDispModeZoomRate() const { return m_dModeZoom; }
    double ImgClipZoomRate() const { return m_dClipZoom; }
    double ScanZoomRate() const { return m_dScanZoom; }
    double ExtendAngle() const { return m_dExtendAngle; }
    double SampPointGap() const { return m_dSampPointGap; }
    int TotalScanLineNum() const { return m_nTotalLines; }
    double EmitSteerAngle() const { return m_dSteer; }
    int ImgTopVOffset() const { return m_nTopVOffset; }
    double CompensatoryRotateAngle() const { return m_dCompensatoryRotate; }
    void DispLineRange(double& first, double& second) const { first = m_dLineRange[0], second = m_dLineRange[1]; }
    // Both ends come back through the reference arguments in the order they were set, unsorted.
    void DispPointRange(double& first, double& second) const { first = m_dPointRange[0], second = m_dPointRange[1]; }
    double BLineGap() const { return m_dBLineGap; }

private:
    double m_dProbeWidth = 0, m_dMaxScanAngle = 0, m_dRadius = 0;
    // Linear is the starting shape because code 0 already means convex, so a zero default would
    // choose the arc formulas.
    int m_nImgShape = kShapeLinear;
    int m_nWndX = 0, m_nWndY = 0, m_nWndHeight = 0, m_nWndWidth = 0;
    bool m_bHRev = false, m_bVRev = false;
    // The rates are factors, so 1 is the neutral start.
    double m_dUserZoom = 1, m_dModeZoom = 1, m_dClipZoom = 1, m_dScanZoom = 1;
    int m_nHOffset = 0, m_nVOffset = 0, m_nTopVOffset = 0;
    double m_dRotate = 0, m_dCompensatoryRotate = 0, m_dExtendAngle = 0, m_dSteer = 0;
    double m_dSampPointGap = 0;
    int m_nTotalLines = 0;
    // Equal ends make an empty depth span, for which the converter uses a base scale of 1 pixel
    // per millimetre.
    double m_dLineRange[2] = {0, 0}, m_dPointRange[2] = {0, 0};
    double m_dBLineGap = 0;
};
