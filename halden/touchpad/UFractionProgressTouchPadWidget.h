#pragma once

#include "HaldenExport.h"
#include "UProgressTouchPadWidget.h"

#include <cstdint>
#include <string>

class UFractionProgressOnOffButton;
class UFractionProgressTouchPadUnit;
class UParamToStr;

// A progress widget that shows its value as a fraction with a thin bar
// across the top, and optionally a sub parameter of another function with
// an on/off switch: the switch shows the sub parameter's text ("On" turns
// it on) and a press on it presses the sub function.
class HALDEN_EXPORT UFractionProgressTouchPadWidget : public UProgressTouchPadWidget
{
public:
    static constexpr int onoff_button_id = 34821;
    static constexpr int kNoSubFunction = -10;
    // The UI event kind that presses a function.
    static constexpr int kUiClick = 2;

    UFractionProgressTouchPadWidget(UObject* parent, int x, int y, int width, int height, int unused);
    ~UFractionProgressTouchPadWidget() override;

    // The children, the value, the progress, the state and the sub
    // parameter.
    void InitParam() override;
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleSyncMessage(UMessage* msg) override;
    void OnUpdateCurrentData(UMessage* msg) override;
    // The formatter's text of the value (the widget's own) captions the
    // unit too.
    void SetParamStr(long long value) override;

    // --- operations the kinds override, in this order ------------------------------------
    virtual void InitSubParam();
    // The sub formatter's text of the value (the widget's own); switches
    // the on/off button, created on first use.
    virtual void SetSubParamStr(long long value);
    // The unit and the bar for a widget of this size (the ones there were
    // are freed).
    virtual void CreatChildrenWidget(int width, int height);

    void SetSubFuncId(int id) { m_nSubFuncId = id; }
    int GetSubFuncId() const { return m_nSubFuncId; }
    // Not owned.
    void SetSubParamToStr(UParamToStr* formatter) { m_pSubParamToStr = formatter; }
    const char* GetSubParamText() const { return m_pSubParamStr; }
    const std::string& GetSubParamCaption() const { return m_strSubParamCaption; }
    int GetSubMsg() const { return m_nSubMsg; }
    long long GetLastCurrentValue() const { return m_nLastCurValue; }
    UFractionProgressOnOffButton* GetOnOffButton() const { return m_pOnOffButton; }
    UFractionProgressTouchPadUnit* GetFractionUnit() const;

protected:
    // The unit and the bar at the given places.
    void MakeChildren(int unitX, int unitY, int unitW, int unitH, int barX, int barY, int barW, int barH);

private:
    std::string m_strSubParamCaption;
    char* m_pSubParamStr = nullptr;
    int32_t m_nSubMsg = 0;
    int32_t m_nSubSecondId = 0;
    long long m_nLastCurValue = 0;
    UParamToStr* m_pSubParamToStr = nullptr;
    UFractionProgressOnOffButton* m_pOnOffButton = nullptr;
    int32_t m_nSubFuncId = kNoSubFunction;
    // The sub message subscribed to (0: none).
    int32_t m_nSubscribedSubMsg = 0;
};
