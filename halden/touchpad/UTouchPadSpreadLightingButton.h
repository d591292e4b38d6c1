#pragma once

#include "HaldenExport.h"
#include "UTouchPadSpreadButton.h"

#include <cstdint>
#include <vector>

// A spread button that is lit while the owner's lighting value is one of
// the lighting values the owner listed.
class HALDEN_EXPORT UTouchPadSpreadLightingButton : public UTouchPadSpreadButton
{
public:
    static constexpr short kAskLightingList = 24;
    static constexpr short kAskLighting = 33;

    UTouchPadSpreadLightingButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchPadSpreadLightingButton() override;

    using UTouchPadSpreadButton::GetWidgetState;
    UWidgetState GetWidgetState() override;
    // The spread button's, then the lighting list when the owner gives one.
    void InitParam() override;
    void OnUpdateCurrentData(UMessage* msg) override;

    const std::vector<int64_t>& GetLightingList() const { return m_LightingList; }

private:
    long long AskOwner(short wParam);

    std::vector<int64_t> m_LightingList;
};
