#pragma once

// One circle of a set diameter placed on a region of the image for the
// hepatorenal index (ruler type 155). The step controller proposes the
// diameter and position as a line-locate command (the start point's x the
// diameter, the end point the position) and keeps what the user last
// chose: after each accepted click and each turn of the diameter the
// ruler uploads the cursor position and the diameter. The mean grey level
// needs a frozen image.

#include "USingleOutlinerRuler.h"

class UHRICircleDrawer;

class GAUGEWORK_EXPORT URulerHRICircle : public USingleOutlinerRuler
{
public:
    URulerHRICircle(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerHRICircle() override;

    void MouseLBDown(UMessage* p_msg) override;
    bool IsOutputResultAtFirstState() override;
    bool IsInRect(const URect& rect) override;
    bool TempNeedUpdated() override;
    void HandleFirstPointMove(UPoint point) override;
    void OnRotate(int16_t n_direction, int16_t n_amount) override;
    void ParseCommand(URulerCmd* p_cmd) override;

    UHRICircleDrawer* GetCircleDrawer() const { return m_pCircleDrawer; }

private:
    void Upload();

    UHRICircleDrawer* m_pCircleDrawer = nullptr;
    // What item 0 of the upload points at.
    UPoint m_ptUploaded;
};
