/*
 * Deletes the pattern explicitly and clears the pointer, making a repeated call harmless.
 */
#include "UScanViewFinderBase.h"

#include "USinglePtn.h"

void UScanViewFinderBase::DestroyGraphic()
{
    delete m_pGraphic;
    m_pGraphic = nullptr;
}
