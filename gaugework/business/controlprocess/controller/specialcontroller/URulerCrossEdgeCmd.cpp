/*
 * Builds the two-axis edge command, moving the by-value edge list into its member to save a second
 * copy.
 */
#include "URulerCrossEdgeCmd.h"

#include <utility>

URulerCrossEdgeCmd::URulerCrossEdgeCmd(const ULine& first, const ULine& second, std::vector<UPoint> vec_edge)
    : m_firstLine(first), m_secondLine(second), m_vecEdge(std::move(vec_edge))
{
}

URulerCrossEdgeCmd::~URulerCrossEdgeCmd() = default;
