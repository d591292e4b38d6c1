#pragma once

#include "ResUserInfo.h"
#include "UTrackBallInfo.h"
#include "ZufGuiExport.h"

class UAbstractToolButtonSpec;
class UCursorStrategy;
class UMouseAcceleratorStrategy;

// A request for the mouse: how the holder wants it (absolute positions or
// deltas, a free cursor, a shown cursor), how movement is accelerated, and
// what the cursor tool button and the track-ball panel show meanwhile.
class ZUF_GUI_EXPORT MouseResUserInfo : public ResUserInfo
{
public:
    MouseResUserInfo();
    // Every field copied; the tool-button spec and the accelerator through
    // their own Clone, the cursor strategy shared, the track-ball info deep.
    MouseResUserInfo(const MouseResUserInfo& other);
    MouseResUserInfo& operator=(const MouseResUserInfo&) = delete;
    ~MouseResUserInfo() override;

    ResUserInfo* Clone() const override;
    // Deletes the tool-button spec and the accelerator and releases the
    // track-ball texts.
    void FreeRes() override;

    bool m_bAbsolute = false;
    // The cursor moves over the whole screen and the screen dispatches the
    // mouse messages by its position; a free capture is also absolute.
    bool m_bFree = true;
    bool m_bCursorVisible = false;
    // Save the cursor when suspended and restore it on resuming (never for a
    // free capture).
    bool m_bRestoreCursor = false;
    UAbstractToolButtonSpec* m_pToolButtonSpec = nullptr; // owned
    UCursorStrategy* m_pCursorStrategy = nullptr;         // not owned
    UMouseAcceleratorStrategy* m_pAccelerator = nullptr;  // owned; null: the manager's default
    short m_nCursorX = 0;
    short m_nCursorY = 0;
    // Not 0: the manager adds up movement for this holder.
    int m_nMoveCollection = 0;
    UTrackBallInfo m_TrackBallInfo;
};
