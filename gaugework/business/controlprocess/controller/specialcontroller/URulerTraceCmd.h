#pragma once

#include "GaugeworkExport.h"
#include "UPoint.h"
#include "URulerCmd.h"

#include <vector>

// Places a trace ruler through a list of points, first point first.
class GAUGEWORK_EXPORT URulerTraceCmd : public URulerCmd
{
public:
    explicit URulerTraceCmd(const std::vector<UPoint>& vec_points);
    URulerTraceCmd(const URulerTraceCmd& other) = default;
    URulerTraceCmd(URulerTraceCmd&& other) noexcept = default;
    URulerTraceCmd& operator=(const URulerTraceCmd& other) = default;
    URulerTraceCmd& operator=(URulerTraceCmd&& other) noexcept = default;
    ~URulerTraceCmd() override;

    std::vector<UPoint> m_vPoints;
};
