#pragma once

// The two hepatorenal-index circles in one drawer (ruler type 165), liver
// and kidney. The step controller proposes both from the automatic liver
// detection as a lines-locate command (each line's start x the diameter,
// its end point the position); a command that places the first circle
// makes the ruler a measuring one. After each accepted click and each turn
// of a diameter the ruler uploads the cursor position and both diameters.
// The mean grey levels need a frozen image.

#include "USingleOutlinerRuler.h"

class UKeenHRICircleDrawer;

class GAUGEWORK_EXPORT URulerKeenHRICircle : public USingleOutlinerRuler
{
public:
    URulerKeenHRICircle(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerKeenHRICircle() override;

    void MouseLBDown(UMessage* p_msg) override;
    bool IsInRect(const URect& rect) override;
    bool TempNeedUpdated() override;
    void HandleFirstPointMove(UPoint point) override;
    void OnRotate(int16_t n_direction, int16_t n_amount) override;
    void ParseCommand(URulerCmd* p_cmd) override;
    // The anchor change acts on a ruler not yet started too: the circles
    // may be moved before the first one is placed.
    void OnChange(UMessage* p_msg) override;

    UKeenHRICircleDrawer* GetCirclesDrawer() const { return m_pCirclesDrawer; }

private:
    void Upload();

    UKeenHRICircleDrawer* m_pCirclesDrawer = nullptr;
    UPoint m_ptUploaded;
};
