/*
 * Falls back to the default listener, so callers get a non-null pointer.
 */
#include "UMeasResultViewInterface.h"

#include "UMeasResultViewMsgListen.h"

UMeasResultViewMsgListen* UMeasResultViewInterface::GetListener() const
{
    return m_pListener != nullptr ? m_pListener : UMeasResultViewMsgListen::Default();
}
