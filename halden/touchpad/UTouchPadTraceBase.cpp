/*
 * Spans the second screen with a drawing widget and has display device 0 sync the touch-pad
 * background surface into the layout's image area. SyncSurface sets this up and ClearSurface ends
 * it. The constructor does not start the sync, whereas the destructor does call ClearSurface.
 */
#include "UTouchPadTraceBase.h"

#include "UDisplayDevice.h"
#include "UDisplayDeviceManager.h"
#include "UGlobalSurface.h"
#include "ULayoutInfoFile.h"
#include "UZufGuiDataExchangeCenter.h"
#include "ZufLayoutInfo.h"

namespace
{
int TouchWidth()
{
    return UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo()->GetSecondScreenWidth();
}
int TouchHeight()
{
    return UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo()->GetSecondScreenHeight();
}
} // namespace

UTouchPadTraceBase::UTouchPadTraceBase(UGraphObject* parent)
    : UTouchPadDraw(parent, kTraceId, 0, 0, TouchWidth(), TouchHeight())
{
}

UTouchPadTraceBase::~UTouchPadTraceBase()
{
    ClearSurface();
}

void UTouchPadTraceBase::SyncSurface()
{
    ULayoutInfoFile* layout = ULayoutInfoFile::GetInstance();
    const int x = layout->GetKeyValue("IMAGE_AREA_POSI_X");
    const int y = layout->GetKeyValue("IMAGE_AREA_POSI_Y");
    const int w = layout->GetKeyValue("IMAGE_AREA_WIDTH");
    const int h = layout->GetKeyValue("IMAGE_AREA_HEIGHT");
    // The offsets are stored before the device check, so they are kept even when there is no
    // device 0.
    m_nImageX = static_cast<int16_t>(x);
    m_nImageY = static_cast<int16_t>(y);
    UDisplayDevice* device = UDisplayDeviceManager::GetDevice(0);
    if (device == nullptr)
        return;
    // With x 100, y 50, width 800 and height 600, the source is 0, 0, 800, 600 and the destination
    // 100, 50, 900, 650: a shift without scaling.
    const RECT source{0, 0, w, h};
    const RECT destination{x, y, x + w, y + h};
    device->SetSyncSurface(UGlobalSurface::TouchPad_BKG, source, destination, -1);
    device->SetSyncTimes(1);
}

void UTouchPadTraceBase::ClearSurface()
{
    // Each device is checked on its own, so a missing one does not stop the work on the other.
    if (UDisplayDevice* main = UDisplayDeviceManager::GetDevice(0))
        main->ResetSyncSurface();
    if (UDisplayDevice* touch = UDisplayDeviceManager::GetDevice(1))
    {
        RECT whole{0, 0, TouchWidth(), TouchHeight()};
        touch->ClearSurface(UGlobalSurface::TouchPad_BKG, &whole);
    }
    if (UDisplayDevice* main = UDisplayDeviceManager::GetDevice(0))
        main->SetSyncTimes(1);
}
