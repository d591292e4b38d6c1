#pragma once

#include "UFrameDevice.h"

// The frame buffer laid over the host program's shared display buffer
// (RudevUrudev's display buffer, not owned): instead of loading a surface it
// tells the host's update notifier that the buffer changed. Used where no
// display device is registered, as in the Qt programs.
class ZUF_GUI_EXPORT UAdapterDevice : public UFrameDevice
{
public:
    // The host's buffer must hold width x height pixels. Without one the
    // device reports it and draws into a buffer of its own, so the screen
    // still works (nobody sees it).
    UAdapterDevice(int width, int height);
    ~UAdapterDevice() override = default;

    // Notifies the host once per change: the dirty rectangle is cleared when
    // the notifier has been told. Without a notifier it stays, so the first
    // notifier installed hears of it. Always true.
    bool CopyToDisplayBuff() override;
};
