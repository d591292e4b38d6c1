#pragma once

#include "UToolButton.h"
#include "ZufGuiExport.h"

#include <map>
#include <string>
#include <vector>

class UImage;

// A tool button that runs a function; its key is the function id, and its
// icon may be animating.
//
// It follows its function in the function library: the function's output
// message (wParam 4, lParam a UFuncToolButtonValue) changes its picture key
// and tip, and starts the animation when the key has two or more frames;
// the enable-state message 0x100000E enables or disables it. A function
// the library does not hold leaves the button inert.
class ZUF_GUI_EXPORT UFuncToolButton : public UToolButton
{
public:
    static constexpr int MSG_FUNC_ENABLE_STATE = 0x100000E;
    static constexpr int MSG_TIME_TICK = 0x1000002;
    static constexpr short OUTPUT_VALUE = 4;
    // The shortest time a frame is shown, in milliseconds.
    static constexpr int FrameMs = 50;

    UFuncToolButton(UObject* parent, int id, short x, short y, short width, short height);
    ~UFuncToolButton() override;

    const char* GetClassName() const override { return "UFuncToolButton"; }

    int64_t Key() const override { return mFuncId; }
    // A parameter function (type 7) steps; commands (0, 1, 9) do not.
    bool IsParam() override;
    // The frame of the current picture key while the icon animates.
    const UImage* GetImage(UWidgetState state) override;
    // A left release after a press on the button puts the UI event
    // (function, 4, +1) for a parameter, else (function, 2, 0).
    void MouseLBUp(UMessage* msg) override;
    void MouseRBDown(UMessage* msg) override;
    // A right click steps a parameter down: (function, 4, -1).
    void MouseRBUp(UMessage* msg) override;
    int32_t FuncId() const { return mFuncId; }
    void SetFuncId(int32_t funcId) { mFuncId = funcId; }
    bool IsIconAnimating() const override { return mIconAnimating; }
    void SetIconAnimating(bool animating) { mIconAnimating = animating; }

    // Appends a frame to a picture key; false for a null image, an empty
    // key or an image the key already lists.
    bool AddAnimIcon(const std::string& key, const UImage* image);
    int32_t GetAnimateCount() const { return m_nAnimateCount; }
    int32_t GetAnimFrame() const { return mAnimFrame; }
    bool IsTickSubscribed() const { return mTickSubscribed; }

    // The function's output and enable-state messages and, while the icon
    // animates, the time tick (lParam: elapsed milliseconds); everything
    // else, and everything for a function the library does not hold, goes
    // to the widget.
    void HandleSyncMessage(UMessage* msg) override;
    // The animation pauses under the mouse and goes on when it leaves.
    void OnMouseIn(UMessage* msg) override;
    void OnMouseOut() override;

protected:
    void CustomTip(UMultiText* tip) override;
    // Subscribes or drops the time tick; the elapsed time starts again.
    void SubscribeTimeTickMsg(bool on);

private:
    void OnOutputValue(UMessage* msg);
    void OnEnableState(UMessage* msg);
    void OnTimeTick(UMessage* msg);

    int32_t mFuncId = 0;
    bool mRBPressed = false;
    bool mTickSubscribed = false;
    bool mIconAnimating = false;
    bool mMouseOver = false;
    int32_t m_nAnimateCount = 0;
    int32_t mAnimFrame = 0;
    int32_t mElapsedMs = 0;
    std::map<std::string, std::vector<const UImage*>> mAnimIcons;
};
