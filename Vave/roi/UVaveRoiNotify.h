#pragma once

class UVaveRoi;

// What a region of interest reports to its owner (the region scene). Each
// operation takes the reporting region first.
class UVaveRoiNotify
{
public:
    // The region made its shape item and begins drawing.
    virtual void OnRoiBeginDraw(UVaveRoi* roi) = 0;
    // Drawing finished (index -1), or a ready shape was handed over (its index).
    virtual void OnRoiFinished(UVaveRoi* roi, int index) = 0;
    virtual void OnRoiSelected(UVaveRoi* roi) = 0;
    // A button was released over a finished region (after a drag or a click).
    virtual void OnRoiMoved(UVaveRoi* roi) = 0;
    // The region asks to be removed; `cancelled` when the user cancelled it.
    // It may be reported from inside the region's own event handler: the
    // region is destroyed only once that event has returned.
    virtual void OnRoiDelete(UVaveRoi* roi, bool cancelled) = 0;
    virtual void OnRoiShellChanged(UVaveRoi* roi, int index) = 0;
    // Why a trace was not taken: it never got farther than its start zone
    // from its first point (it could never be closed), or its outline
    // encloses no pixel centre (a stroke, one that doubles back on itself
    // or runs along the image's edge), so there is nothing to measure.
    enum class NotTaken
    {
        kTooSmall = 0,
        kNoPixel = 1,
    };
    // A trace that was to be taken (at its release, or where it came back
    // to its start) was not, and has deleted its shape: the owner says why
    // and removes the region, as for OnRoiDelete, from inside the region's
    // handler too.
    virtual void OnRoiNotTaken(UVaveRoi* roi, NotTaken why) = 0;

protected:
    ~UVaveRoiNotify() = default;
};
