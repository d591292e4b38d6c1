#pragma once

// The storage service library shows a host only its plain C functions; every
// other symbol stays inside the library.
#define STORESVC_API extern "C" __attribute__((visibility("default")))
