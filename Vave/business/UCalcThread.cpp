/*
 * Runs a study's Calculate on a thread of its own and joins it before the object goes.
 */
#include "UCalcThread.h"

#include "UVaveStudy.h"

UCalcThread::UCalcThread(UVaveStudy* study, unsigned long stackSize) : UThread(stackSize), m_pStudy(study) {}

UCalcThread::~UCalcThread()
{
    JoinBeforeDestruction();
}

int UCalcThread::Run()
{
    if (m_pStudy != nullptr)
        m_pStudy->Calculate();
    return 1;
}
