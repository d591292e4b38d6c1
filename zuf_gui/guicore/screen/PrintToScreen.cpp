/*
 * Sets up a painter on output device 0 for each call, paints one box with it and copies the device
 * to the display before returning. No graphic object or dirty region is involved, so no message
 * loop has to run. Output only forwards its arguments.
 */
#include "PrintToScreen.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UFontDescriptor.h"
#include "UFontManager.h"
#include "UOutputDevice.h"
#include "UOutputDeviceManager.h"
#include "UPainter.h"
#include "UPatternManager.h"
#include "URegion.h"

extern "C" URegion* PrintToScreen(int x, int y, int width, int height, const char* text, int pen, int brush)
{
    UOutputDevice* device = UOutputDeviceManager::Instance()->GetOutputDevice(0);
    UAbstractScreen* screen = RudevUrudev::GetScreen();
    URegion* region = screen != nullptr ? screen->GetScreenRegion() : nullptr;
    if (device == nullptr || region == nullptr)
        return nullptr;
    UPatternManager* patterns = screen->GetPatternManager();
    // Without a pattern manager or a canvas the device serves as its own canvas.
    UOutputDevice* canvas = patterns != nullptr && patterns->GetCanvas() != nullptr ? patterns->GetCanvas() : device;
    UPainter painter(device, canvas, region, x, y);
    UFontDescriptor font;
    UFontManager* fonts = RudevUrudev::GetSystemFontMgr();
    if (fonts != nullptr)
    {
        fonts->InstallFont("Default", &font, false);
        painter.SetFont(&font);
    }
    painter.SetPenColor(static_cast<unsigned int>(pen));
    painter.SetBrushColor(static_cast<unsigned int>(brush));
    painter.FillRectangle(0, 0, width - 1, height - 1);
    // Without a font manager the box is still filled and only the text is left out.
    if (text != nullptr && fonts != nullptr)
        painter.WriteText(5, 4, width, height, text, 0, 0, 0);
    device->CopyToDisplayBuff();
    return region;
}

extern "C" URegion* Output(int x, int y, int width, int height, const char* text, int pen, int brush)
{
    return PrintToScreen(x, y, width, height, text, pen, brush);
}
