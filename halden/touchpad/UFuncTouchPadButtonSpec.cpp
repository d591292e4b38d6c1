#include "UFuncTouchPadButtonSpec.h"

UFuncTouchPadButtonSpec::UFuncTouchPadButtonSpec(int ctrlId, int x, int y, int width, int height)
    : UTouchPadButtonSpec(ctrlId, x, y, width, height)
{
    InitSpecType("UFuncTouchPadButtonSpec");
}

UFuncTouchPadButtonSpec::~UFuncTouchPadButtonSpec() = default;

void UFuncTouchPadButtonSpec::SetFuncID(int funcId)
{
    m_nFuncId = funcId;
}

void UFuncTouchPadButtonSpec::SetSubFuncID(int funcId)
{
    m_nSubFuncId = funcId;
}
