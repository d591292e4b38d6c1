#pragma once

#include "UOutputDevice.h"
#include "ZufGuiExport.h"

// An output device that draws nothing and reads back black: for painting
// code run only for its measurements.
class ZUF_GUI_EXPORT UNullDevice : public UOutputDevice
{
public:
    UNullDevice() = default;
    ~UNullDevice() override;

    unsigned int GetPixel(int, int) const override { return 0; }
    void GetPicture(int x, int y, int w, int h, unsigned int* out) const override;
    void PutPixel(int, int, unsigned int) override {}
    void HLine(int, int, int, unsigned int) override {}
    void VLine(int, int, int, unsigned int) override {}
    void FillRect(int, int, int, int, const unsigned int*, int, int, int) override {}
    void FillRect(int, int, int, int, unsigned int) override {}
};
