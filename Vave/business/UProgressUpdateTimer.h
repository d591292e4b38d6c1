#pragma once

#include "UInterrupt.h"

class UVaveStudy;

// The periodic interrupt that watches a study's calculation from the main
// loop: it feeds the progress dialog and, once the calculation is complete,
// tells the result observers (on every tick until all expected passes are
// counted, then once more as it unregisters and closes the dialog).
class UProgressUpdateTimer : public UInterrupt
{
public:
    // study: the owner, whose calculation thread must have ended before
    // its results count as complete; null counts the progress alone.
    explicit UProgressUpdateTimer(const UVaveStudy* study = nullptr);
    ~UProgressUpdateTimer() override;

    void Response() override;

private:
    const UVaveStudy* m_pStudy; // not owned
};
