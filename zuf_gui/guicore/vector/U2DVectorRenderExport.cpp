#include "U2DVectorRenderExport.h"

U2DVectorRenderExport::~U2DVectorRenderExport() = default;

uint32_t U2DVectorRenderExport::GetPixel(int, int) const
{
    return 0;
}

void U2DVectorRenderExport::HorizontalRun(int x, int y, int n, const uint32_t* colour)
{
    if (n == 0)
    {
        SetPixel(x, y, colour);
        return;
    }
    const int step = n > 0 ? 1 : -1;
    for (int i = 0; i != n; i += step)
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
