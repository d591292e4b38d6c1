#include "UNullDevice.h"

#include <algorithm>

UNullDevice::~UNullDevice() = default;

void UNullDevice::GetPicture(int, int, int w, int h, unsigned int* out) const
{
    if (out != nullptr && w > 0 && h > 0)
    {
        std::fill(out, out + static_cast<long>(w) * h, 0u);
    }
}
