/*
 * Gives exporters defaults for the optional steps: the real frame rate is ignored, preparing
 * answers false and the error code is 0 unless a subclass overrides them.
 */
#include "UStorageExport.h"

UStorageExport::~UStorageExport() = default;

void UStorageExport::SetRealFps(int) {}

bool UStorageExport::Prepare(int, int, int, double, int, int, const char*, const char*)
{
    return false;
}

bool UStorageExport::Prepare(int, int, int, int, int, int, const char*, const char*)
{
    return false;
}

bool UStorageExport::PrepareTmp(int, int, int, int, int, int, int, int, const char*, const char*)
{
    return false;
}

int UStorageExport::GetErrorCode()
{
    return 0;
}
