#include "MouseButtonActionKlogId.h"

MouseButtonActionKlogId::MouseButtonActionKlogId(int16_t release, int16_t press, int16_t doubleClick)
    : m_nRelease(release), m_nPress(press), m_nDoubleClick(doubleClick)
{
}
