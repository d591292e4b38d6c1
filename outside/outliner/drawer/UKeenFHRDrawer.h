#pragma once

// The automatic heart-rate interval: a time interval whose two x positions
// come from the image side's heart-rate detection (UpdateXAxies). Once the
// positions are known, one click places the whole interval at the click's
// height and completes it; a finished interval takes new positions in
// place. Without positions it is placed like a time interval, with two
// clicks.

#include "UTimeDrawer.h"

class OUTLINER_EXPORT UKeenFHRDrawer : public UTimeDrawer
{
public:
    explicit UKeenFHRDrawer(IOutlinerEventHandler* p_handler);

    // The interval's two x positions; on a placed interval both points move
    // to them (each keeping its height).
    void UpdateXAxies(int n_first_x, int n_second_x);
    bool HasXAxies() const { return m_bHasAxies; }
    int GetFirstX() const { return m_nFirstX; }
    int GetSecondX() const { return m_nSecondX; }

    bool OnMouseMove(int x, int y) override;
    bool OnMouseLBDown(int x, int y) override;

private:
    bool m_bHasAxies = false;
    int m_nFirstX = 0;
    int m_nSecondX = 0;
};
