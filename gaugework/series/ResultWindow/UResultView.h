#pragma once

// The result view (object 2476) as the measurement layer drives it: its
// windows, its place on screen, the results it shows and the graph window.

#include "GaugeworkExport.h"

struct UMessage;

class GAUGEWORK_EXPORT UResultView
{
public:
    virtual ~UResultView() = default;
    // Once, right after creation.
    virtual void CreateResultWindows() = 0;
    virtual void PopResultViewToTop() = 0;
    // The placement the message carries.
    virtual void PlaceResultWindow(UMessage* p_msg) = 0;
    virtual void ClearAllResults() = 0;
    // Fills the message's result group with the shown group of the same id.
    virtual void OnCopyResult(UMessage* p_msg) = 0;
    virtual void UpdateGraphWindowElastoMap(UMessage* p_msg) = 0;
    // Passed on to the result window (object 2477).
    virtual void SetResultWindowFlag(bool b_flag) = 0;

protected:
    UResultView() = default;
    UResultView(const UResultView&) = default;
    UResultView& operator=(const UResultView&) = default;
};
