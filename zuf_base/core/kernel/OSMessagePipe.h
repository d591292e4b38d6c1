#pragma once

// Process-internal message pipes: fixed slots into which any thread writes a
// record and from which one reader takes the records in the order they were
// sent. The pipe into the main task carries 48-byte UMessage records in 80
// slots; the message loop takes at most one record per pass without waiting.
//
// Results: 0 success; -1 when a record is refused (every slot in use, a
// record longer than a slot, bad arguments) or none came in time. Waits
// count in ticks of 10 ms: 0 does not wait, 0xFFFFFFFF waits without limit.

#include "ZufBaseExport.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// A new pipe of slotCount slots of slotSize bytes; null when either is 0 or
// the slot memory cannot be allocated.
ZUF_BASE_EXPORT void* OS_Create_Pipe(uint32_t slotCount, uint32_t slotSize);

// Stores a copy of the record's length bytes in the free slot with the
// lowest index; never waits. -1 when every slot is in use or the record
// does not fit in a slot: a sender that must not lose its record repeats
// the call until it returns 0. The last argument is not used.
ZUF_BASE_EXPORT int OS_Send_To_Pipe(void* pipe, const void* record, int length, uint32_t ticks);

// Waits up to ticks for a record, then takes the oldest one: copies at most
// length bytes, and never more than were stored, into destination and
// stores the number copied in *outLength (when not null). -1 when no record
// came in time.
ZUF_BASE_EXPORT int OS_Receive_From_Pipe(void* pipe, void* destination, int length, int* outLength,
                                         uint32_t ticks);

// Drops every record and frees every slot; a receiver waiting at that
// moment wakes and finds nothing. Returns 0.
ZUF_BASE_EXPORT int OS_Reset_Pipe(void* pipe);

// Frees the pipe (null is ignored). Returns 1.
ZUF_BASE_EXPORT int OS_Delete_Pipe(void* pipe);

#ifdef __cplusplus
}
#endif
