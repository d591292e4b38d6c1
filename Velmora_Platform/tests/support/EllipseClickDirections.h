#pragma once

// One ellipse clicked in each of the eight directions of the pixel grid, as
// the measuring windows' tests draw it: its first axis clicked falling and
// rising, shallow and steep, left to right and right to left, then the end
// of half its second axis on one side or the other. Half the first axis is
// the steps (12, 9) turned or mirrored onto each direction, half the second
// a quarter turn from it and two thirds as long: half axes of 15 and 10
// pixels along 3-4-5 steps, so that the clicked ellipse ends on whole
// pixels.

#include <QPoint>

namespace ellipse_clicks
{
struct Direction
{
    const char* name;
    QPoint half;
    bool otherSide; // the third click on the right of the first axis
};
inline const Direction kDirections[] = {
    {"falling right, shallow", {12, 9}, false}, {"falling right, steep", {9, 12}, true},
    {"falling left, steep", {-9, 12}, false},   {"falling left, shallow", {-12, 9}, true},
    {"rising left, shallow", {-12, -9}, false}, {"rising left, steep", {-9, -12}, true},
    {"rising right, steep", {9, -12}, false},   {"rising right, shallow", {12, -9}, true},
};

// The three clicks of the ellipse about `centre` in a direction: the first
// axis from `from` to `to`, then `side`; `second` is half its second axis.
struct Clicks
{
    QPoint from, to, side, second;
};
inline Clicks ClicksAbout(QPoint centre, const Direction& d)
{
    const QPoint second = QPoint(-d.half.y(), d.half.x()) * 2 / 3;
    return {centre - d.half, centre + d.half, d.otherSide ? centre - second : centre + second, second};
}
} // namespace ellipse_clicks
