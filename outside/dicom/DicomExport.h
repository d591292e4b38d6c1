#pragma once

// Symbols of the DICOM library are hidden unless marked with DICOM_EXPORT;
// the platform, the storage service and the programs use only marked classes.
// DCMTK, which the library is built over, never shows in its public headers.
#define DICOM_EXPORT __attribute__((visibility("default")))
