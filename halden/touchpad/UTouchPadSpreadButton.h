#pragma once

#include "HaldenExport.h"
#include "UNChoose1Button.h"

#include <cstdint>

// A choose-one button laid out for the touch panel: the caption in its
// upper half and the value in its lower half; a release on the left part
// sends the current value again, a release in the lower right corner opens
// or closes the list of all values, and a row chosen in the list becomes
// the current value. Until a value matches the shown text nothing is sent.
class HALDEN_EXPORT UTouchPadSpreadButton : public UNChoose1Button
{
public:
    static constexpr int kType = 191;
    static constexpr int PUB_SELECT_FUNCTIONS = 0x100000D;

    UTouchPadSpreadButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchPadSpreadButton() override;

    const char* GetClassName() const override { return "UTouchPadSpreadButton"; }
    int GetType() const override;
    UString GetWidgetType() override;
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleSyncMessage(UMessage* msg) override;
    void MouseLBUp(UMessage* msg) override;
    // The choose-one button's, then the index of the value whose text is
    // shown (the last match).
    void InitParam() override;
    // The value centred in the lower half.
    UPoint GetParamStrPosi() override;
    // A valid index becomes current and closes the list; no event.
    void SetSelectItem(int index) override;

    // --- operations the kinds override, in this order ----------------------------
    // The caption centred in the upper half, at least 5 from the left.
    virtual UPoint GetCaptionTextPosi();

    int GetCurrentIndex() const { return m_nCurIndex; }

protected:
    // The spread button's answer to the selection broadcast.
    bool HandleSelectBroadcast(UMessage* msg);
    // The value at the current index; false while none is current.
    bool CurrentValue(int64_t& value) const;
    // The caption and value positions within the given width.
    UPoint CaptionPosiIn(int width);
    UPoint ParamPosiIn(int width);
    // The release point relative to the button; false without a message.
    bool ReleasePoint(const UMessage* msg, int& x, int& y);

private:
    int32_t m_nCurIndex = -1;
};
