#pragma once

// What the measurement factory hands out as the measurement result view
// process. The platform has a table view of the same name of its own; this
// base stays inside the package (no export, an inline destructor) and is
// never included beside that one.

class UMeasResultView
{
public:
    virtual ~UMeasResultView() {}
};
