#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

class UInterruptDispatcher;

// A table of 32 interrupt vectors. A vector installed with an interval and a
// receiver message can be triggered from any thread; the next pass of the
// message loop (Check) turns every triggered vector into a one-shot timed
// interrupt that, after the vector's interval, sends the message on the
// main task. Vectors are addressed by a NAME, the single bit of their
// number.
class ZUF_BASE_EXPORT UInterruptVectorTable
{
public:
    UInterruptVectorTable() = delete;

    using FlagType = std::uint32_t;

    static constexpr int TABLE_SIZE = 32;

    enum NAME : FlagType
    {
        VECTOR00 = 1u << 0, VECTOR01 = 1u << 1, VECTOR02 = 1u << 2, VECTOR03 = 1u << 3,
        VECTOR04 = 1u << 4, VECTOR05 = 1u << 5, VECTOR06 = 1u << 6, VECTOR07 = 1u << 7,
        VECTOR08 = 1u << 8, VECTOR09 = 1u << 9, VECTOR10 = 1u << 10, VECTOR11 = 1u << 11,
        VECTOR12 = 1u << 12, VECTOR13 = 1u << 13, VECTOR14 = 1u << 14, VECTOR15 = 1u << 15,
        VECTOR16 = 1u << 16, VECTOR17 = 1u << 17, VECTOR18 = 1u << 18, VECTOR19 = 1u << 19,
        VECTOR20 = 1u << 20, VECTOR21 = 1u << 21, VECTOR22 = 1u << 22, VECTOR23 = 1u << 23,
        VECTOR24 = 1u << 24, VECTOR25 = 1u << 25, VECTOR26 = 1u << 26, VECTOR27 = 1u << 27,
        VECTOR28 = 1u << 28, VECTOR29 = 1u << 29, VECTOR30 = 1u << 30, VECTOR31 = 1u << 31,
    };

    // Uninstalls every vector and forgets every trigger; the vectors are
    // named "VECTOR00" to "VECTOR31".
    static void Reset();

    // Main task only. interval is in microseconds; the message is sent with
    // wParam as 16 bits and lParam sign-extended.
    static void Install(NAME n, int interval, int receiver, int message, int wParam, short lParam);
    static void Deinstall(NAME n);

    // Marks an installed vector pending; any thread.
    static void TriggerInterrupt(NAME n);

    // Main task, at the start of every loop pass: registers each pending
    // vector (from vector 0 up) as a one-shot interrupt and clears it.
    // Returns the pending word as it was.
    static unsigned Check();

private:
    friend class UInterruptVectorTableTestAccess;

    static void ClearInterrupt(NAME n);
    // The number of the lowest set bit; -1 for a NAME of 0.
    static int NameToIndex(NAME n);
    // The dispatcher of vector 0..31.
    static const UInterruptDispatcher& VectorAt(int index);
};
