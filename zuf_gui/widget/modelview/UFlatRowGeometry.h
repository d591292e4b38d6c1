#pragma once

#include "ZufGuiExport.h"

// The arithmetic of views that show their rows as one flat list of equally
// high rows (the model tree and the list control): which position is on
// screen first, which position a point hits, and the hinted search that
// finds a row's position near the last one found, and where the keys that
// move the current row lead. Row heights below 1 are taken as 1 (reported),
// so a missing layout key never divides by zero.
class ZUF_GUI_EXPORT UFlatRowGeometry
{
public:
    // The keys that move the current row one step or to an end.
    enum class RowKey
    {
        Up,
        Down,
        Home,
        End
    };

    // The position key moves the current row to among count rows; -1
    // where the current row stays (at the first row or outside the list for
    // Up, at the last row or outside the list for Down, no rows for Home
    // and End).
    static int KeyTarget(RowKey key, int current, int count);
    // A plain key on a view whose current row is current: the row moves
    // where the key leads, selected, mailed and scrolled into view; false
    // for a key with modifiers, which the view leaves to others.
    template <class View> static bool MoveCurByKey(View& view, int current, RowKey key, unsigned long keyState)
    {
        if (keyState != 0)
            return false;
        const int target = KeyTarget(key, current, view.RowCount());
        if (target >= 0)
            view.SetCurItem(target, true, true, true);
        return true;
    }
    // Page Down: the last row on screen (lastShown, -1 when the screen
    // reaches past the rows: the last row), or a page further when the
    // current row is already there or below; never past the last row.
    static int PageDownTarget(int current, int lastShown, int count, int page);
    // Page Up: the first row on screen (firstShown, scrolled out by
    // remainder), or a page back when the current row is already there
    // and fully shown or above it; never before the first row.
    static int PageUpTarget(int current, int firstShown, int remainder, int page);
    // height itself when it is at least 1; else 1, reported with what.
    static int UsableHeight(int height, const char* what);
    // The first position on screen for a vertical offset, and how far it
    // is scrolled out of view; -1 (remainder 0) when there are no rows or
    // the offset lies beyond the content.
    static int FirstVisibleItem(int count, int rowHeight, int offsetY, int& remainder);
    // The position of the row at y relative to the view's top; the
    // viewport starts at viewportTop and the view is viewHeight high. A
    // pixel on the line between two rows belongs to the upper row, except
    // at the top of the first row shown. -1 when no row is hit.
    // Inline: every hit test and mouse move asks it.
    static int ViewItemAt(int y, int viewportTop, int viewHeight, int count, int rowHeight, int offsetY)
    {
        const int unit = rowHeight >= 1 ? rowHeight : UsableHeight(rowHeight, "row height >= 1");
        if (y < viewportTop || y >= viewHeight || count <= 0 || static_cast<long long>(count) * unit < offsetY ||
            offsetY / unit < 0)
            return -1;
        const int a = y - viewportTop + offsetY % unit;
        int p = offsetY / unit + a / unit;
        if (a >= unit && a % unit == 0)
            --p;
        return p < count ? p : -1;
    }
    // The first position whose row matches, searched first in a window of
    // two around hint, then from 100 rows above firstVisible to the end,
    // then from the start; a match becomes the new hint. -1 when none.
    template <class Match> static int HintedSearch(int count, int firstVisible, int& hint, Match match)
    {
        if (count <= 0)
            return -1;
        const int from = hint <= 2 ? 0 : hint - 2;
        const int to = hint >= count - 2 ? count : hint + 3;
        const int found = Search(from, to, match);
        if (found >= 0)
            return hint = found;
        const int start = firstVisible <= 100 ? 0 : firstVisible - 100;
        const int later = Search(start, count, match);
        if (later >= 0)
            return hint = later;
        const int earlier = Search(0, start, match);
        if (earlier >= 0)
            hint = earlier;
        return earlier;
    }

private:
    template <class Match> static int Search(int from, int to, Match& match)
    {
        for (int p = from < 0 ? 0 : from; p < to; ++p)
            if (match(p))
                return p;
        return -1;
    }
};
