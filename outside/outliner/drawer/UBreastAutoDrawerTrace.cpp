#include "UBreastAutoDrawerTrace.h"

UBreastAutoDrawerTrace::UBreastAutoDrawerTrace(IOutlinerEventHandler* p_handler, const UGUID& img)
    : UDrawerTrace(p_handler, true), m_img(img)
{
}
