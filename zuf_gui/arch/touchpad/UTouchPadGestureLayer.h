#pragma once

#include "USinglePtn.h"

#include <cstdint>

struct UMessage;

// The line a custom gesture on the touch pad follows, drawn as dots while
// the finger moves. A last point of (0, 0) means that there is no point yet:
// the next point only starts the trace.
class ZUF_GUI_EXPORT UTouchPadGestureLayer : public USinglePtn
{
public:
    // The trace on that rectangle of the parent; focus initialised, shown.
    UTouchPadGestureLayer(UObject* parent, int id, int x, int y, int width, int height);
    // Over the whole second screen, in the system colour "COLOR_CHAR_DARK";
    // transparent to the mouse.
    UTouchPadGestureLayer();
    ~UTouchPadGestureLayer() override;
    UTouchPadGestureLayer(const UTouchPadGestureLayer&) = delete;
    UTouchPadGestureLayer& operator=(const UTouchPadGestureLayer&) = delete;

    const char* GetClassName() const override { return "UTouchPadGestureLayer"; }
    // Extends the trace to the point of lParam (x the low 16 bits, y the
    // next 16).
    void MouseMove(UMessage* msg) override;

    int16_t GetLastX() const { return m_nLastX; }
    int16_t GetLastY() const { return m_nLastY; }

    // The pen the trace is drawn with: segments of 8 points 5 wide, then 3
    // points left out.
    static constexpr int16_t kPenSegments = 2;
    static constexpr int16_t kPenLengths[kPenSegments] = {8, 3};
    static constexpr int16_t kPenWidths[kPenSegments] = {5, 0};

private:
    friend class UTouchPadGestureLayerMng;

    void Draw(int x, int y);

    int16_t m_nLastX = 0;
    int16_t m_nLastY = 0;
};
