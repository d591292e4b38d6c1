#pragma once

#include "HaldenExport.h"
#include "UFuncTouchPadButton.h"

#include <cstdint>
#include <map>
#include <string>

// A function button of the shadow panel whose picture follows the value of
// its function: one image name per value.
class HALDEN_EXPORT UTouchPadShadowSwitchButton : public UFuncTouchPadButton
{
public:
    UTouchPadShadowSwitchButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchPadShadowSwitchButton() override;

    // The image of the current state; empty without one.
    const char* GetPasteImgName() override;

    // The current state becomes the function's value; reported without a
    // function.
    void InitParam();
    void AddImages(int state, const std::string& name) { m_Images[state] = name; }
    void SetCurrentState(int state) { m_nCurrentState = state; }
    int GetCurrentState() const { return m_nCurrentState; }

private:
    std::map<int32_t, std::string> m_Images;
    int32_t m_nCurrentState = 0;
};
