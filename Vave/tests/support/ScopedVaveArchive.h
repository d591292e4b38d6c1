#pragma once

// The patient archive the contrast program's code asks (the application's
// host archive) replaced by the test's for the scope, however the test ends.

#include "UVaveExamDataMng.h"

class ScopedVaveArchive
{
public:
    explicit ScopedVaveArchive(UPatientArchives* archive) { UVaveExamDataMng::SetHostArchiveForTesting(archive); }
    ~ScopedVaveArchive() { UVaveExamDataMng::SetHostArchiveForTesting(nullptr); }
    ScopedVaveArchive(const ScopedVaveArchive&) = delete;
    ScopedVaveArchive& operator=(const ScopedVaveArchive&) = delete;
};
