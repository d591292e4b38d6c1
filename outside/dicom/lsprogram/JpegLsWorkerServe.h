#pragma once

// The JPEG-LS decoder program's work: requests read, each frame decoded by
// CharLS in the memory file the request names, replies written. The fuzz
// program calls HandleRequest in its own process, so that it reaches CharLS
// through the same checks the program makes.

#include "JpegLsWorkerProtocol.h"

#include <cstddef>

namespace jpegls_worker
{
// Checks `request` against the memory file `sharedFd`, maps the file,
// decodes the stream it holds at 0 into the samples at request.samplesAt
// (pixel by pixel, or plane by plane where each scan holds one component:
// reply.interleave says which), unmaps it and fills `reply`. A frame whose
// header gives another size than request.samplesBytes is not decoded; the
// reply tells what CharLS read.
void HandleRequest(const Request& request, int sharedFd, Reply& reply);

// Reads `size` bytes from `fd`, through interruptions; false where the
// stream ends or fails first (`ended`: it ended before a byte of them).
bool ReadWhole(int fd, void* into, std::size_t size, bool& ended);
// Writes `size` bytes to `fd`, through interruptions; false where it fails.
bool WriteWhole(int fd, const void* from, std::size_t size);

// Has each fatal signal (a fault, an abort, the processor limit) write a
// SignalNote to the reply descriptor before it ends the program as its
// default would. Called by the program before it serves.
void ReportFatalSignals();

// The program's loop over the descriptors of JpegLsWorkerProtocol.h: until
// the request stream ends (0) or a descriptor fails (1). Before each frame
// the program holds itself to the request's processor time and to the
// address space its memory file and kWorkingBytes take.
int Serve();
} // namespace jpegls_worker
