#include "UFlatRowGeometry.h"

#include "UException.h"

#include <algorithm>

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

int UFlatRowGeometry::KeyTarget(RowKey key, int current, int count)
{
    switch (key)
    {
    case RowKey::Up:
        return current > 0 ? current - 1 : -1;
    case RowKey::Down:
        return current >= 0 && current + 1 < count ? current + 1 : -1;
    case RowKey::Home:
        return count > 0 ? 0 : -1;
    case RowKey::End:
        return count > 0 ? count - 1 : -1;
    }
    return -1;
}

int UFlatRowGeometry::PageDownTarget(int current, int lastShown, int count, int page)
{
    int target = lastShown;
    if (lastShown < 0)
        target = count - 1;
    else if (current >= lastShown)
        target = current + page;
    return std::min(target, count - 1);
}

int UFlatRowGeometry::PageUpTarget(int current, int firstShown, int remainder, int page)
{
    int target = firstShown;
    if (current == firstShown)
        target = remainder != 0 ? current : current - page;
    else if (current < firstShown)
        target = current - page;
    return std::max(target, 0);
}
