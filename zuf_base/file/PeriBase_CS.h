#pragma once

#include "ZufBaseExport.h"

class UCriticalSection;

// A lock over a critical section of its own (the thread that holds it may
// take it again). It guards the character codec of the peripheral functions.
class ZUF_BASE_EXPORT PeriBase_CS
{
public:
    PeriBase_CS();
    ~PeriBase_CS();
    PeriBase_CS(const PeriBase_CS&) = delete;
    PeriBase_CS& operator=(const PeriBase_CS&) = delete;

    void Lock();
    void Unlock();

private:
    UCriticalSection* m_pCS;
};

// Holds a PeriBase_CS for its own lifetime (a null lock is not taken).
class ZUF_BASE_EXPORT peribase_auto_cs
{
public:
    explicit peribase_auto_cs(PeriBase_CS* cs);
    ~peribase_auto_cs();
    peribase_auto_cs(const peribase_auto_cs&) = delete;
    peribase_auto_cs& operator=(const peribase_auto_cs&) = delete;

private:
    PeriBase_CS* m_pCS;
};

// The names the optical disc code uses for its own locks.
typedef PeriBase_CS Peri_CS;
typedef peribase_auto_cs peri_auto_cs;
