#pragma once

// The result view (object 2476) as the measurement layer drives it: its
// windows, its place on screen, the results it shows and the graph window.

#include "GaugeworkExport.h"

#include <cstdint>
#include <vector>

struct UMessage;

class GAUGEWORK_EXPORT UResultView
{
public:
    virtual ~UResultView() = default;
    virtual void HandleSyncMessage(UMessage* p_msg) = 0;
    // Once, right after creation: makes the windows that are missing.
    virtual void CreateResultWindows() = 0;
    virtual void PopResultViewToTop() = 0;
    // The placement the message carries: {layout kind, x, y} as three
    // 32-bit integers behind lParam.
    virtual void PlaceResultWindow(UMessage* p_msg) = 0;
    virtual void ClearAllResults() = 0;
    // Fills the message's result group with the shown group of the same id.
    virtual void OnCopyResult(UMessage* p_msg) = 0;
    virtual void UpdateGraphWindowElastoMap(UMessage* p_msg) = 0;
    // Passed on to the result window (object 2477).
    virtual void SetResultWindowFlag(bool b_flag) = 0;
    virtual void Refresh() = 0;
    // Follows the image layout to its stored window position.
    virtual void UpdateLayoutPosition() = 0;
    // Moves the window back to the stored position of the layout.
    virtual void ResetPosition() = 0;
    // Appends the shown groups' ids (the graph window's with b_graph).
    virtual void CollectGroupIds(std::vector<int32_t>& vec_ids, bool b_graph) = 0;
    virtual void FlushPendingUpdate() = 0;

protected:
    UResultView() = default;
    UResultView(const UResultView&) = default;
    UResultView& operator=(const UResultView&) = default;
};
