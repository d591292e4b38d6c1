/*
 * Returns the test archive while one is set, and otherwise asks the application afresh on each
 * call, caching nothing.
 */
#include "UExamHostArchive.h"

#include "UVelmoraAppBase.h"

UPatientArchives* UExamHostArchive::s_pTestArchive = nullptr;

UPatientArchives* UExamHostArchive::Get()
{
    if (s_pTestArchive != nullptr)
        return s_pTestArchive;
    return pZufApp != nullptr ? pZufApp->GetHostPatientArchive() : nullptr;
}

void UExamHostArchive::SetForTesting(UPatientArchives* archive)
{
    s_pTestArchive = archive;
}
