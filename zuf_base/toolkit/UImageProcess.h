#pragma once

#include "ZufBaseExport.h"

class UDIB;

// Brightness, contrast and saturation of a bitmap, changed in place. 32-bit
// bitmaps are left alone; saturation applies to 24-bit ones only.
class ZUF_BASE_EXPORT UImageProcess
{
public:
    // Brightness and saturation from -255 to 255, contrast from -126 to 127;
    // 0 changes nothing.
    static void Adjust(int brightness, int contrast, int saturation, UDIB& dib);

private:
    static void AdjustBrightness(int brightness, UDIB& dib);
    static void AdjustContrast(int contrast, UDIB& dib);
    static void AdjustSaturation(int saturation, UDIB& dib);
};
