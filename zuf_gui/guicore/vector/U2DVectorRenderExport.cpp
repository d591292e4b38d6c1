#include "U2DVectorRenderExport.h"

#include <algorithm>

U2DVectorRenderExport::~U2DVectorRenderExport() = default;

uint32_t U2DVectorRenderExport::GetPixel(int, int) const
{
    return 0;
}

bool U2DVectorRenderExport::WritableSize(int&, int&) const
{
    return false;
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
    // The run covers y + i for i from 0 towards n, n left out; a run that
    // crosses a target of a writable size is cut to its rows.
    int from = 0, to = n;
    int width = 0, height = 0;
    if (WritableSize(width, height))
    {
        if (x < 0 || x >= width)
            return;
        if (n > 0)
        {
            from = std::max(from, -y);
            to = std::min(to, height - y);
        }
        else
        {
            from = std::min(from, height - 1 - y);
            to = std::max(to, -y - 1);
        }
        if (n > 0 ? from >= to : from <= to)
            return;
    }
    const int step = n > 0 ? 1 : -1;
    for (int i = from; i != to; i += step)
        SetPixel(x, y + i, colour);
}
