/*
 * Builds the one-axis edge command, moving the edge list into its member.
 */
#include "URulerLineEdgeCmd.h"

#include <utility>

URulerLineEdgeCmd::URulerLineEdgeCmd(const ULine& line, std::vector<UPoint> vec_edge)
    : m_line(line), m_vecEdge(std::move(vec_edge))
{
}

URulerLineEdgeCmd::~URulerLineEdgeCmd() = default;
