#pragma once

#include "UCursorMoveStrategy.h"
#include "ZufGuiExport.h"

#include <cstdint>

// Cursor snapping with a steadier vertical line: the cursor takes the
// mouse's x and the mean of the last four y positions. The process uses one
// instance (Instance), which holds the screen's cursor and lives until the
// process ends.
class ZUF_GUI_EXPORT UCursorMoveStrategy4 : public UCursorMoveStrategy
{
public:
    explicit UCursorMoveStrategy4(UCursor* cursor = nullptr) : UCursorMoveStrategy(cursor) {}
    UCursorMoveStrategy4(const UCursorMoveStrategy4&) = default;
    UCursorMoveStrategy4& operator=(const UCursorMoveStrategy4&) = default;
    ~UCursorMoveStrategy4() override;

    // Drops the oldest sample, adds the message's position and puts the
    // cursor at (x, trunc(sum of the y samples as 16 bits x 0.25 + 0.25)).
    void MoveCursor(UMessage* msg, short centreX, short centreY) override;

    // Every sample becomes the position.
    void SetSamples(short x, short y);
    const int16_t* GetXSamples() const { return mX; }
    const int16_t* GetYSamples() const { return mY; }

    // The process-wide instance, made on first use with the screen's cursor.
    static UCursorMoveStrategy4* Instance();

private:
    int16_t mX[4] = {0, 0, 0, 0};
    int16_t mY[4] = {0, 0, 0, 0};
};
