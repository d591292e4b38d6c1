#pragma once

class UPatientArchives;

// The patient archive the exam browser reads and writes: the application's
// host archive, or the one a test put in its place.
class UExamHostArchive
{
public:
    // Null when the application holds none and no test archive is set.
    static UPatientArchives* Get();
    // Null gives the application's archive back.
    static void SetForTesting(UPatientArchives* archive);

private:
    static UPatientArchives* s_pTestArchive;
};
