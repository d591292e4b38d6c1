/*
 * Maps a back-end change id to the application's image change code through one switch. It keeps no
 * state, ignores the image, and looks at the value only for 4693.
 */
#include "U2DImgChangeTranslatorForApp.h"

int U2DImgChangeTranslatorForApp::Translate(const UGUID&, int changeId, long long value)
{
    switch (changeId) {
    case 4710: // current frame
        return kImgChangeFrame;
    case 4694:
        return kImgChangeActive;
    case 4695:
        return 19;
    case 4691: // image removed
        return kImgChangeHide;
    case 4693: // shown (value not 0) or hidden
        // For 4693 a value of 1 gives kImgChangeShow and 0 gives kImgChangeDestroy; kImgChangeHide
        // belongs to removal under 4691.
        return value != 0 ? kImgChangeShow : kImgChangeDestroy;
    case 4692: // rebuilt
        return kImgChangeBound;
    case 4690: // image added
        return kImgChangeCreate;
    case 3333:
        return kImgChangeHRev;
    case 3334:
        return kImgChangeVRev;
    case 3335:
        return kImgChangeRotation;
    case 3348:
        return kImgChangeHOffset;
    case 3349:
        return kImgChangeVOffset;
    case 3440:
    case 3441:
    case 3443:
    case 3454:
    case 3456:
        // Five ids share this code, so a receiver cannot tell from it which one changed.
        return kImgChangeZoom;
    case 3455:
        return kImgChangeShape;
    case 3792:
        return kImgChangeColourMode;
    case 4771:
        return kImgChangeColourSpeedScope;
    case 4394: // smoothing level
        return kImgChangeQACommand13;
    default:
        // An id without a case gives 0.
        return 0;
    }
}
