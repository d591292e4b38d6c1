#pragma once

#include "ZufGuiExport.h"

#include <cstdint>

class UCursor;
struct UMessage;

// How the cursor follows the mouse while it snaps to menu entries: this
// base puts it where the mouse message says.
class ZUF_GUI_EXPORT UCursorMoveStrategy
{
public:
    explicit UCursorMoveStrategy(UCursor* cursor = nullptr) : m_pCursor(cursor) {}
    UCursorMoveStrategy(const UCursorMoveStrategy&) = default;
    UCursorMoveStrategy& operator=(const UCursorMoveStrategy&) = default;

    // The entry's centre is passed along and not used here.
    virtual void MoveCursor(UMessage* msg, short centreX, short centreY);
    virtual ~UCursorMoveStrategy();

    UCursor* GetCursor() const { return m_pCursor; }
    // The lParam of the screen's move-cursor message: (y << 16) | x.
    static long long CursorLParam(short x, short y);

protected:
    // Asks the screen (object 0x1001001) to put the cursor at (x, y).
    static void MoveTo(short x, short y);

private:
    UCursor* m_pCursor;
};
