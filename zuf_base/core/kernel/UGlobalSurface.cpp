#include "UGlobalSurface.h"

int UGlobalSurface::IMG = -1;
int UGlobalSurface::IMG_BK = -1;
int UGlobalSurface::ECG = -1;
int UGlobalSurface::GUI = 2;
int UGlobalSurface::CURSOR = -1;
int UGlobalSurface::TEST = -1;
int UGlobalSurface::TouchPad_BKG = -1;
