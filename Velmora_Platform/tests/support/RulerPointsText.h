#pragma once

// The points the measurement package's finished rulers took, as text, for
// tests that compare them with the pixels they clicked: a ruler a line,
// each point " x,y"; and the same text of the clicked pixels.

#include "UMeasView.h"
#include "UOutliner.h"
#include "URuler.h"

#include <QPoint>

#include <string>
#include <vector>

inline std::string FinishedRulerPoints()
{
    std::string text;
    for (URuler* ruler : UMeasView::GetRulerList())
    {
        UOutliner* drawer = ruler != nullptr ? ruler->GetOutliner(0) : nullptr;
        if (drawer == nullptr || !ruler->IsFinished())
            continue;
        for (const UPoint& p : drawer->GetPoints())
            text += " " + std::to_string(p.GetX()) + "," + std::to_string(p.GetY());
        text += "\n";
    }
    return text;
}

inline std::string PointsText(const std::vector<QPoint>& points)
{
    std::string text;
    for (const QPoint& p : points)
        text += " " + std::to_string(p.x()) + "," + std::to_string(p.y());
    return text + "\n";
}
