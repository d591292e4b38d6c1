#pragma once

#include "UFuncTouchPadButtonSpec.h"

class UParamToStr;
struct UImgFuncDesc;

// A function button description with the formatter of its value (shared,
// not owned).
class HALDEN_EXPORT UParamTouchPadButtonSpec : public UFuncTouchPadButtonSpec
{
public:
    UParamTouchPadButtonSpec(int ctrlId, int x, int y, int width, int height);
    UParamTouchPadButtonSpec(const UParamTouchPadButtonSpec&) = default;
    UParamTouchPadButtonSpec& operator=(const UParamTouchPadButtonSpec&) = default;
    ~UParamTouchPadButtonSpec() override;

    // Reported: the function's destination is not read from the element at
    // this level.
    virtual void InitFuncDestByXmlNode(UXmlNode* node);

    void SetParamToStr(UParamToStr* formatter) { m_pParamToStr = formatter; }
    UParamToStr* GetParamToStr() const { return m_pParamToStr; }

private:
    // No function, whatever the name.
    UImgFuncDesc GetFuncDescForImg(const char* name) const;

    UParamToStr* m_pParamToStr = nullptr;
};
