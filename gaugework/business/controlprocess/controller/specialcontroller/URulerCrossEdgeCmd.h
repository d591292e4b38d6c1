#pragma once

#include "GaugeworkExport.h"
#include "ULine.h"
#include "UPoint.h"
#include "URulerCmd.h"

#include <vector>

// Places a transverse bladder ruler: its two axes and the bladder edge
// that the image side's recognition found.
class GAUGEWORK_EXPORT URulerCrossEdgeCmd : public URulerCmd
{
public:
    URulerCrossEdgeCmd(const ULine& first, const ULine& second, std::vector<UPoint> vec_edge);
    URulerCrossEdgeCmd(const URulerCrossEdgeCmd& other) = default;
    URulerCrossEdgeCmd& operator=(const URulerCrossEdgeCmd& other) = default;
    ~URulerCrossEdgeCmd() override;

    const ULine& GetFirstLine() const { return m_firstLine; }
    const ULine& GetSecondLine() const { return m_secondLine; }
    const std::vector<UPoint>& GetEdgePoints() const { return m_vecEdge; }

private:
    ULine m_firstLine;
    ULine m_secondLine;
    std::vector<UPoint> m_vecEdge;
};
