#pragma once

#include "VelmoraPlatformExport.h"

#include <utility>
#include <vector>

struct UStandardKio;

// Turns the key-input records the Qt view queues into UI events of the
// framework's function library: keys, relative moves and the mouse buttons
// of its logical function table (the middle button has no entry and is
// dropped, as are wheel records and kinds it does not know). The function
// items that route the events are the architecture's. Main task only.
class VELMORA_PLATFORM_EXPORT UVelmoraLogicalPanel
{
public:
    // Function ids of the UI events.
    static constexpr int Func_Key = 0x8003;
    static constexpr int Func_Move = 0x800C;
    static constexpr int Func_Head10 = 0x801D;

    UVelmoraLogicalPanel();

    // Takes the oldest key-input record and queues its UI event; false when
    // the queue was empty (true also when the record was dropped).
    bool TranslateOne();
    // One record's UI event; false when the record has none.
    bool Translate(const UStandardKio& record) const;

    // (button code, function id), ascending by button code.
    const std::vector<std::pair<int, int>>& GetTable() const { return m_Table; }

private:
    std::vector<std::pair<int, int>> m_Table;
};
