#pragma once

// The listener of a result view window. A window without a listener of its
// own reports to the process-wide default one, which does nothing.

#include "GaugeworkExport.h"

class UMeasResultViewUserData;

class GAUGEWORK_EXPORT UMeasResultViewMsgListen
{
public:
    virtual ~UMeasResultViewMsgListen() = default;
    virtual void OnViewDestroyed() {}
    virtual void OnCellClicked(UMeasResultViewUserData*) {}
    virtual void OnCellDoubleClicked(UMeasResultViewUserData*) {}
    virtual void OnCheckChanged(UMeasResultViewUserData*, bool) {}

    // Made on first use; lives as long as the process.
    static UMeasResultViewMsgListen* Default();
};
