#pragma once

#include <vector>

typedef struct _cairo cairo_t;

// A painter path. cairo keeps paths inside a context, so a path that lives
// apart from any painter is this record of the calls that built it, played
// back into a context when it is used.
struct _ps_path
{
    enum class Op
    {
        MoveTo,     // x, y
        LineTo,     // x, y
        QuadTo,     // control x, y, end x, y
        BezierTo,   // three points
        ArcTo,      // rx, ry, rotation; large arc, clockwise; end x, y
        AddArc,     // centre x, y, radius, start, end; clockwise
        AddRect,    // x, y, width, height
        AddEllipse, // x, y, width, height
    };
    struct Segment
    {
        Op op;
        double v[6];
        bool large;
        bool clockwise;
    };

    // Appends the recorded path to the context's current path, in user
    // coordinates.
    void Replay(cairo_t* cr) const;

    // The elliptical arc of an SVG path from the current point to (x, y);
    // angle rotates the ellipse's x axis, in radians. Clockwise is on the
    // screen, y pointing down.
    static void AppendSvgArc(cairo_t* cr, double rx, double ry, double angle, bool large, bool clockwise, double x,
                             double y);
    // The ellipse inside the rectangle as a closed sub-path of its own.
    static void AppendEllipse(cairo_t* cr, double x, double y, double width, double height);
    // A circular arc; clockwise on the screen means increasing angles.
    static void AppendArc(cairo_t* cr, double cx, double cy, double radius, double start, double end, bool clockwise);

    std::vector<Segment> segments;
};
