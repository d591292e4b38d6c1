#pragma once

#include "ZufBaseExport.h"

// Process-wide numbers of the well-known display surfaces; -1 means none.
class ZUF_BASE_EXPORT UGlobalSurface
{
public:
    UGlobalSurface() = delete;

    static int GetImgSurface() { return IMG; }
    static void SetImgSurface(int surface) { IMG = surface; }
    static int GetImgBkSurface() { return IMG_BK; }
    static void SetImgBkSurface(int surface) { IMG_BK = surface; }
    static int GetEcgSurface() { return ECG; }
    static void SetEcgSurface(int surface) { ECG = surface; }
    static int GetGuiSurface() { return GUI; }
    static void SetGuiSurface(int surface) { GUI = surface; }
    static int GetCursorSurface() { return CURSOR; }
    static void SetCursorSurface(int surface) { CURSOR = surface; }
    static int GetTestSurface() { return TEST; }
    static void SetTestSurface(int surface) { TEST = surface; }
    static int GetTouchPadBkgSurface() { return TouchPad_BKG; }
    static void SetTouchPadBkgSurface(int surface) { TouchPad_BKG = surface; }

    static int IMG;
    static int IMG_BK;
    static int ECG;
    static int GUI;
    static int CURSOR;
    static int TEST;
    static int TouchPad_BKG;
};
