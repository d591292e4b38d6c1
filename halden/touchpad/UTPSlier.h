#pragma once

#include "HaldenExport.h"
#include "UWidget.h"

class UTPSliderBlock;
class UTPSliderBgWidget;

// The touch panel's horizontal value slider: a rail and a draggable block.
// It maps an integer range onto the free track (its width less the
// block's), turns drags into whole steps and tells its parent by how much
// the value moved. Sub-step movement is carried from one gesture report to
// the next, so that a slow drag still steps once per pixels-per-step.
class HALDEN_EXPORT UTPSlier : public UWidget
{
public:
    static constexpr int kType = 288;
    // Request to the parent: the value moved by the change in lParam.
    static constexpr int REQ_VALUE_CHANGED = 0x100009D;
    // Request from the rail: the x up to which the value reaches.
    static constexpr int REQ_PROGRESS_END = 0x100341F;
    // Child mail of the block: the horizontal movement of a drag.
    static constexpr int MSG_BLOCK_DRAG = 0x1002004;
    // Child mail: add the signed wParam to the value.
    static constexpr int MSG_STEP = 0x10020C3;

    UTPSlier(UObject* parent, int id, short x, short y, short width, short height);
    ~UTPSlier() override;

    int GetType() const override { return kType; }

    // Stores the range and the step and works out the pixels per step. A
    // step of 0 is refused (reported) and the previous bounds are kept.
    void SetBound(int max, int min, int step);
    // quiet: the owner loads the value; otherwise a user action, told to
    // the parent when the value changes.
    void SetCurrentValue(int value, bool quiet);
    int GetCurrentValue() const { return m_nCurrent; }
    int GetValueMin() const { return m_nMin; }
    int GetValueMax() const { return m_nMax; }
    int GetStep() const { return m_nStep; }
    double GetPixelsPerStep() const { return m_dPixelsPerStep; }
    // The block's x for the current value, truncated.
    int GetXPosFromValue() const;
    // Places the block at that x, vertically centred, and repaints what
    // changed: the block's old and new places and the rail between them.
    void SetBlockEndPos();

    void SetCaption(const char* caption) override;
    void SetCaption(const UString& caption) override;
    // Passed on to the block.
    void TPGesture(UMessage* msg) override;

    void HandleChildMessage(UChildMessage* mail) override;
    void HandleChildRequest(UChildMessage* request) override;
    void MouseLBDown(UMessage* msg) override;
    void MouseLBUp(UMessage* msg) override;

    UTPSliderBlock* GetBlock() const { return m_pBlock; }
    UTPSliderBgWidget* GetRail() const { return m_pRail; }

private:
    int FreeTrack() const;
    void OnBlockDrag(long long lParam);

    UTPSliderBlock* m_pBlock = nullptr;
    UTPSliderBgWidget* m_pRail = nullptr;
    int m_nMin = 0;
    int m_nMax = 0;
    int m_nCurrent = 0;
    int m_nStep = 1;
    double m_dPixelsPerStep = 0.0;
    double m_dRemainder = 0.0;
    bool m_bPressed = false;
};
