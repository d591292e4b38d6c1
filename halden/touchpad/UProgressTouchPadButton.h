#pragma once

#include "HaldenExport.h"
#include "UParamTouchPadButton.h"

// A touch-panel parameter button that can draw its value as a progress
// figure and flashes its activated look for about half a second after each
// change of the shown value. Its adjustments leave as UI events.
class HALDEN_EXPORT UProgressTouchPadButton : public UParamTouchPadButton
{
public:
    static constexpr int kType = 172;
    static constexpr int MSG_TIME_TICK = 0x1000002;
    static constexpr int MSG_KEY_SPIN_FIRST = 0x10010D8;
    static constexpr int MSG_KEY_SPIN_LAST = 0x10010DC;
    static constexpr int MSG_KEY_DOWN = 0x10010DD;
    static constexpr short kCodePercentage = 35;
    // The UI event kind that steps a function.
    static constexpr int kUiStep = 4;
    // The flash lasts this many tens of milliseconds.
    static constexpr int kFlashTime = 50;

    UProgressTouchPadButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UProgressTouchPadButton() override;

    int GetType() const override { return kType; }
    void InitParam() override;
    void OnUpdateCurrentData(UMessage* msg) override;
    void HandleSyncMessage(UMessage* msg) override;
    using UParamTouchPadButton::GetWidgetState;
    UWidgetState GetWidgetState() override;
    void MouseLBUp(UMessage* msg) override;

    // The figure runs from 0 to 100 over the percentage, for an integer
    // formatter only.
    void InitFigureBound();
    // 0 without a figure (or with an empty figure range), else where the
    // current value stands in the range.
    virtual float GetProgressRate();
    void SetFigure(bool figure) { m_bFigure = figure; }
    bool IsFigure() const { return m_bFigure; }
    bool IsModifying() const { return m_bModifying; }
    void SetNeedPaintCaption(bool need) { m_bNeedPaintCaption = need; }
    bool IsNeedPaintCaption() const { return m_bNeedPaintCaption; }
    void OnAdjust(long long delta);
    void OnTouchPadKeyDown(UMessage* msg);
    void OnTouchPadKeySpin(UMessage* msg);
    void Init();

protected:
    long long AskOwner(short code, long long lParam = 0);
    void Post(long long amount);

private:
    void EndFlash();

    bool m_bNeedPaintCaption = true;
    float m_fCurrent = 0;
    float m_fEnd = 0;
    float m_fBegin = 0;
    bool m_bFigure = true;
    bool m_bModifying = false;
    bool m_bTickSubscribed = false;
    int m_nModifyTime = 0;
};
