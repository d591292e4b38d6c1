/*
 * Copies the caller's points into the command, keeping their order.
 */
#include "URulerTraceCmd.h"

URulerTraceCmd::URulerTraceCmd(const std::vector<UPoint>& vec_points) : m_vPoints(vec_points) {}

URulerTraceCmd::~URulerTraceCmd() = default;
