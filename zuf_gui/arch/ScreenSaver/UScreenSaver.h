#pragma once

#include "URectView.h"

#include <cstdint>
#include <vector>

class UImage;
class UPainter;
class UTimerAssist;

// A full-screen view that covers a display while the screen saver runs: a
// near-black background over everything, the mouse cursor hidden for as
// long as it lives, and a timer (one second) for what derived savers show.
class ZUF_GUI_EXPORT UScreenSaver : public URectView
{
public:
    // Hides the cursor and moves itself above its siblings.
    UScreenSaver(UObject* parent, int id, int x, int y, int width, int height);
    // Stops the timer and shows the cursor again; the pictures are not
    // deleted.
    ~UScreenSaver() override;

    void Paint(UPainter* painter) override;

    virtual void OnTimer() = 0;
    virtual void Restart() = 0;

    unsigned int GetBgColor() const { return m_nBgColor; }

    enum : int
    {
        Id_MouseResManager = 0x100100A,
        MSG_HIDE_CURSOR_DIRECT = 0x1001093,
    };

protected:
    UTimerAssist* m_pTimer = nullptr; // owned
    int32_t m_nInterval = 1000000;    // microseconds
    std::vector<UImage*> m_Pictures;  // not owned
    int32_t m_nWidth;
    int32_t m_nHeight;
    unsigned int m_nBgColor = 0x010101;
};
