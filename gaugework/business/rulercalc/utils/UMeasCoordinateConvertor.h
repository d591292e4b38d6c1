#pragma once

// Converts the stored shapes of a ruler between screen points and image
// information that does not depend on the display (time stamps and
// physical values for time-based images, the image's own coordinates for
// 2-D images), and moves or mirrors stored shapes. Every conversion between
// screen and image is answered by the image interface.

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UShapePersistObject.h"

#include <cstdint>

class UMeasImgInterface;
struct UImgCoordiMapForMeas;

class GAUGEWORK_EXPORT UMeasCoordinateConvertor
{
public:
    // The scales of a time-based conversion, filled from the view.
    struct ImagePara
    {
        // Millimetres per pixel (M) or velocity per pixel (Zuvavir).
        float fScale = 0.0F;
        int32_t nBaseLine = 0;
        int32_t bVRev = 0;
        float fStartDepth = 0.0F;
        int32_t nViewTop = 0;
    };

    UMeasCoordinateConvertor() = delete;

    static void ToImageInfo(UShapePersistObject** shapes, int count, const UGUID& img, int view_type,
                            const ImagePara& para);
    // False only when 2-D records were converted and none of their screen
    // points changed.
    static bool ToGeomInfo(UShapePersistObject** shapes, int count, const UGUID& img, int view_type,
                           const ImagePara& para);

    static void MoveByTimeStamp(UShapePersistObject** shapes, int count, const UGUID& img);
    static void Moveby(UShapePersistObject** shapes, int count, int dx, int dy);
    static void VRevert(UShapePersistObject** shapes, int count, int axis);
    static void HRevert(UShapePersistObject** shapes, int count, int axis);

    static int GetTheLeftTimeStamp(int count, const Vect2d* points);
    static int GetTheRightTimeStamp(int count, const Vect2d* points);

    static int32_t GetTimeStampByXCoordinate(const UGUID& img, int x);
    static int GetXCoordinateByTimeStamp(const UGUID& img, int32_t time_stamp);
    static int QueryCurrentFrameNo(const UGUID& img);
    static void QueryBImageCoord(UImgCoordiMapForMeas& map);
    static void QueryBImageCoord(const UGUID& img, double& x, double& y, int16_t screen_x, int16_t screen_y);
    static void QueryBScreenCoord(UImgCoordiMapForMeas& map);
    static void QueryBScreenCoord(const UGUID& img, double x, double y, int16_t& screen_x, int16_t& screen_y);

protected:
    static void ToBImageInfo(UShapePersistObject& shape, const UGUID& img);
    static bool ToBGeomInfo(UShapePersistObject& shape, const UGUID& img);
    static double CalcPWVelo(int row, const ImagePara& para);
    static int CalcPWPosi(double velocity, const ImagePara& para);
    static double CalcMDepth(int row, const ImagePara& para);
    static int CalcMPosi(double depth, const ImagePara& para);

private:
    static UMeasImgInterface* ImgInterface();
    // The smallest (right: largest) time stamp, truncated.
    static int ExtremeTimeStamp(int count, const Vect2d* points, bool right);
};
