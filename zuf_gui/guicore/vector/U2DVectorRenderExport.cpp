#include "U2DVectorRenderExport.h"

U2DVectorRenderExport::~U2DVectorRenderExport() = default;

uint32_t U2DVectorRenderExport::GetPixel(int, int) const
{
    return 0;
}

void U2DVectorRenderExport::HorizontalRun(int x, int y, int n, const uint32_t* colour)
{
    if (n == 0)
        SetPixel(x, y, colour);
    else if (n > 0)
        SetRowPixels(x, y, n, colour);
    else
        SetRowPixels(x + n + 1, y, -n, colour);
}

void U2DVectorRenderExport::SetRowPixels(int x, int y, int count, const uint32_t* colour)
{
    for (int i = 0; i < count; ++i)
        SetPixel(x + i, y, colour);
}

void U2DVectorRenderExport::VerticalRun(int x, int y, int n, const uint32_t* colour)
{
    if (n == 0)
    {
        SetPixel(x, y, colour);
        return;
    }
    const int step = n > 0 ? 1 : -1;
    for (int i = 0; i != n; i += step)
        SetPixel(x, y + i, colour);
}
