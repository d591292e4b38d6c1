#pragma once

#include "GaugeworkExport.h"
#include "ULine.h"
#include "UPoint.h"
#include "URulerCmd.h"

#include <vector>

// Places a sagittal bladder ruler: its axis and the bladder edge that the
// image side's recognition found.
class GAUGEWORK_EXPORT URulerLineEdgeCmd : public URulerCmd
{
public:
    URulerLineEdgeCmd(const ULine& line, std::vector<UPoint> vec_edge);
    URulerLineEdgeCmd(const URulerLineEdgeCmd& other) = default;
    URulerLineEdgeCmd& operator=(const URulerLineEdgeCmd& other) = default;
    ~URulerLineEdgeCmd() override;

    const ULine& GetLine() const { return m_line; }
    const std::vector<UPoint>& GetEdgePoints() const { return m_vecEdge; }

private:
    ULine m_line;
    std::vector<UPoint> m_vecEdge;
};
