#include "UFlatRowGeometry.h"

#include "UException.h"

int UFlatRowGeometry::UsableHeight(int height, const char* what)
{
    if (height >= 1)
        return height;
    UException::Assert(what, "a row height below 1 is taken as 1", __FILE__, __LINE__);
    return 1;
}

int UFlatRowGeometry::FirstVisibleItem(int count, int rowHeight, int offsetY, int& remainder)
{
    remainder = 0;
    const int unit = UsableHeight(rowHeight, "row height >= 1");
    if (count <= 0 || offsetY < 0 || static_cast<long long>(count) * unit < offsetY)
        return -1;
    remainder = offsetY % unit;
    return offsetY / unit;
}
