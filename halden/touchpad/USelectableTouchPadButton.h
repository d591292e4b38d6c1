#pragma once

#include "HaldenExport.h"
#include "UParamTouchPadButton.h"

#include <cstdint>

// A parameter button that stands for one value of its parameter: it is
// selected while the parameter holds that value (and tells its group so),
// and a release sets the parameter to it.
class HALDEN_EXPORT USelectableTouchPadButton : public UParamTouchPadButton
{
public:
    static constexpr int kType = 192;
    // To the parent: this button became the selected one (lParam).
    static constexpr int REQ_SELECTED = 0x10010E4;

    USelectableTouchPadButton(UObject* parent, int id, int x, int y, int width, int height);
    ~USelectableTouchPadButton() override;

    int GetType() const override;
    void MouseLBUp(UMessage* msg) override;
    // Messages and owner from the function item, no caption or value text.
    void InitParam() override;
    void OnUpdateCurrentData(UMessage* msg) override;

    void SetSelectValue(int value);
    int64_t GetSelectValue() const { return m_nSelectValue; }
    uint8_t GetQueryIndex() const { return m_nQueryIndex; }

private:
    void RefreshSelected();
    void OnSelected();

    int64_t m_nSelectValue = -1;
    uint8_t m_nQueryIndex = 255;
    int32_t m_nSubscribedOut = 0;
};
