#pragma once

#include "UTouchPadButtonSpec.h"

// A button description with the framework functions the button drives;
// whoever builds it sets them (-10: none).
class HALDEN_EXPORT UFuncTouchPadButtonSpec : public UTouchPadButtonSpec
{
public:
    UFuncTouchPadButtonSpec(int ctrlId, int x, int y, int width, int height);
    UFuncTouchPadButtonSpec(const UFuncTouchPadButtonSpec&) = default;
    UFuncTouchPadButtonSpec& operator=(const UFuncTouchPadButtonSpec&) = default;
    ~UFuncTouchPadButtonSpec() override;

    virtual void SetFuncID(int funcId);
    virtual void SetSubFuncID(int funcId);

    int GetFuncID() const { return m_nFuncId; }
    int GetSubFuncID() const { return m_nSubFuncId; }

private:
    int m_nFuncId = -10;
    int m_nSubFuncId = -10;
};
