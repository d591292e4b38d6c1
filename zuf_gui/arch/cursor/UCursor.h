#pragma once

#include "CursorList.h"
#include "URect.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UCursorInternalStrategy;
class UCursorOutputDevice;
class UCursorStrategy;

// The framework's own mouse cursor: a hot point, the rectangle the shape
// covers, and a strategy that draws the shape into the cursor device. While
// shown, every move or change of shape erases and draws again.
//
// One thread: the screen's cursor lives on the main task, the cursor
// thread's cursor on that thread.
class ZUF_GUI_EXPORT UCursor
{
public:
    // Takes the device. The hot point is the middle of width x height, the
    // bound rectangle (0, 0, width, height); hidden, with the blank shape.
    UCursor(UCursorOutputDevice* device, int width, int height);
    ~UCursor();

    void Show();
    void Hide();
    bool IsShown() const { return m_bShown; }
    // While disabled, Show and moves draw nothing.
    void SetDrawEnable(bool enable) { m_bDrawEnable = enable; }

    CursorList GetType() const;
    // The rectangle the shape covers (right and bottom excluded).
    const URect& BoxBound() const { return m_BoxBound; }
    // The rectangle the hot point may stand in (right and bottom excluded).
    const URect& Bound() const { return m_Bound; }
    // The strategy drawing the shape now; the internal one for built-in
    // shapes.
    UCursorStrategy* GetStrategy() const { return m_pStrategy; }
    // The device the cursor draws into; the cursor owns it.
    UCursorOutputDevice* GetOutputDevice() const { return m_pDevice; }
    int16_t GetPosiX() const { return m_nX; }
    int16_t GetPosiY() const { return m_nY; }

    void MoveBy(int dx, int dy);
    // False, and nothing drawn, when the hot point is there already.
    bool SetPosi(int x, int y);
    void Offset(int dx, int dy);

    // A caller's strategy, kept by the caller for as long as the cursor uses
    // it.
    void LoadStrategy(UCursorStrategy* strategy);
    // A built-in shape or a caller's dot-sequence bitmap in `colour`; 0
    // takes the layout key ZUF_DEFAULT_CURSOR_COLOR, and when that is 0 too,
    // the shape's own colour.
    void LoadStrategy(CursorList type, uint32_t colour);
    void LoadStrategy(const int16_t* bitmap, uint32_t colour);

    UCursor(const UCursor&) = delete;
    UCursor& operator=(const UCursor&) = delete;

private:
    static uint32_t DefaultColour(uint32_t colour);

    int16_t m_nX;
    int16_t m_nY;
    URect m_BoxBound;
    bool m_bShown;
    URect m_Bound;
    UCursorStrategy* m_pStrategy; // not owned unless it is the internal one
    UCursorInternalStrategy* m_pInternalStrategy; // owned
    UCursorOutputDevice* m_pDevice; // owned
    bool m_bDrawEnable;
    // The internal strategy holds the dots of the built-in shape it names.
    bool m_bBuiltInLoaded = false;
};
