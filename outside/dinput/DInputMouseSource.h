#pragma once

#include "DInput.h"

#include <functional>

// Where the system mouse device reads from. Start hands it the notification
// to call (from any thread) whenever input is pending; Take gives the
// motion summed since the last take and the buttons now.
class ZUF_DINPUT_EXPORT DInputMouseSource
{
public:
    enum class TakeResult
    {
        Taken,
        Nothing,
        Lost,
    };

    virtual ~DInputMouseSource() = default;
    virtual bool Start(std::function<void()> notify) = 0;
    virtual void Stop() = 0;
    virtual TakeResult Take(DIMOUSESTATE2& state) = 0;
    virtual bool KeyDown(int virtualKey) = 0;
    virtual bool ButtonsSwapped() = 0;

    // The source devices are made on: an installed one (the caller keeps
    // it), else the XInput2 module's, loaded from this library's folder on
    // first use; null when neither is there. Install gives the one before.
    static DInputMouseSource* Install(DInputMouseSource* source);
    static DInputMouseSource* Current();
};

// The XInput2 module's entry point: a new source on DISPLAY, or null.
using ZufOpenXiMouseSourceFunc = DInputMouseSource* (*)();
