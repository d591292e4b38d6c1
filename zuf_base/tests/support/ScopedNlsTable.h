#pragma once

// The translation table is process-wide, and NLSSetup keeps pointers into
// the caller's block: a test that installs a table, or counts on texts
// translating to themselves, holds one of these. No table is installed while
// the test starts, and none is left behind once it is over.

#include "NLSTranslate.h"

class ScopedNlsTable
{
public:
    ScopedNlsTable() { NLSResetForTesting(); }
    ~ScopedNlsTable() { NLSResetForTesting(); }

    ScopedNlsTable(const ScopedNlsTable&) = delete;
    ScopedNlsTable& operator=(const ScopedNlsTable&) = delete;
};
