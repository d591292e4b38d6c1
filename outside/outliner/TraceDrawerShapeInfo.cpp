/*
 * Frees both traces, also for the subclasses that build on this record.
 */
#include "TraceDrawerShapeInfo.h"

TraceDrawerShapeInfo::~TraceDrawerShapeInfo()
{
    delete m_pTrace;
    delete m_pSecondTrace;
}
