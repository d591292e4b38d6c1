#pragma once

#include "HaldenExport.h"
#include "UPoint.h"
#include "UTouchPadBottomButton.h"

#include <cstdint>
#include <string>
#include <vector>

class UTouchPadPresetWidgetInfo;

// An image bottom button with exactly two functions that switches between
// them on every click of its multi-function button; the names of both are
// shown, the active one as the main caption. An optional function holds
// the index of the active one, which the button reads at start and sets on
// every switch.
class HALDEN_EXPORT UGeneralImgIndicatorSwitchTouchPadBottomButton : public UTouchPadBottomButton
{
public:
    static constexpr int kType = 114;

    UGeneralImgIndicatorSwitchTouchPadBottomButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UGeneralImgIndicatorSwitchTouchPadBottomButton() override;

    void HandleSyncMessage(UMessage* msg) override;
    int GetType() const override { return kType; }

    // Reported unless there are two descriptions.
    void Init(const std::vector<UTouchPadPresetWidgetInfo*>& infos, int activeFuncId);
    // The index shown first, before Init.
    void SetActivedParam(int index) { m_nActiveParam = index; }
    int GetActivedParam() const { return m_nActiveParam; }
    const char* GetMainCaption() const { return m_strMainCaption.c_str(); }
    const char* GetBrotherCaption() const { return m_strBrotherCaption.c_str(); }
    bool GetMainStatus() const { return m_bMainStatus; }
    UPoint GetMainCaptionPos() const { return UPoint(0, 48); }
    UPoint GetBrotherCaptionPos() const { return UPoint(0, 10); }

private:
    void Clear();
    void SwitchToSub();
    // The display properties of the active description.
    void ApplyProperties(const UTouchPadPresetWidgetInfo& info);

    bool m_bMainStatus = true;
    std::string m_strBrotherCaption;
    std::string m_strMainCaption;
    int32_t m_nActiveParam = -1;
    int32_t m_nActiveParamFuncId = kNoFunction;
    std::vector<UTouchPadPresetWidgetInfo*> m_Infos;
};
