/*
 * Stores the mean-trace switch handed to the constructor, nothing more.
 */
#include "URulerMeanTraceCmd.h"

URulerMeanTraceCmd::URulerMeanTraceCmd(bool b_draw_mean_trace) : m_bDrawMeanTrace(b_draw_mean_trace) {}

URulerMeanTraceCmd::~URulerMeanTraceCmd() = default;
