#pragma once

#include "ZufGuiExport.h"

#include <memory>

// A diagnostic recorder of mouse movement: while tracking is on it collects
// named series of points; switching it off appends every series with a
// summary to the record file (the GUI location "MouseMoveRecord") and
// empties it. It runs on the GUI thread that dispatches mouse messages and
// takes no lock.
class ZUF_GUI_EXPORT UMouseMoveTracker
{
public:
    // The process-wide tracker, made on first use.
    static UMouseMoveTracker* GetInstance();

    // A copy shares the original's series.
    UMouseMoveTracker(const UMouseMoveTracker& other);
    UMouseMoveTracker& operator=(const UMouseMoveTracker&) = delete;
    virtual ~UMouseMoveTracker();

    // Switches tracking on when it is off; when it is on, switches it off
    // and writes the report of all series, which are then discarded.
    void EnableTrack();
    bool IsTracking() const;
    // Appends (x, y) to the series `name` while tracking is on.
    void RecordTrack(const char* name, int x, int y);

private:
    UMouseMoveTracker();
    void WriteReport();

    struct Data;
    std::shared_ptr<Data> m_pData;
};
