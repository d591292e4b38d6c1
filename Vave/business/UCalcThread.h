#pragma once

#include "UThread.h"

class UVaveStudy;

// The thread of one calculation of a study: its body is the study's
// Calculate. The study owns it and waits for it before it goes.
class UCalcThread : public UThread
{
public:
    // stackSize 0: the platform's default.
    explicit UCalcThread(UVaveStudy* study, unsigned long stackSize = 0);
    ~UCalcThread() override;

protected:
    int Run() override;

private:
    UVaveStudy* m_pStudy; // not owned
};
