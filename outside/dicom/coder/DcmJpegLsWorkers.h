#pragma once

#include "JpegLsWorkerProtocol.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The processes of the JPEG-LS decoder program (dicom-jpegls-decoder), which
// decode frames for DcmJpegLsDecoder. The program is found beside the DICOM
// library itself (or in the bin folder beside the library's), whatever
// program loaded the library; it is started with posix_spawn from one thread
// that lives as long as the process (the program ends with that thread),
// with a socket and a memory file of its own and nothing else of the
// process. A process that answered is kept for the next frame, a few at a
// time; one that stopped, ran past its budget or answered nonsense is ended
// and the next frame starts another. A kept process that ends while it
// waits (killed by the system's out-of-memory killer, or by a person) is
// reaped as it ends by the thread that started it, and never handed a frame;
// one found stopped (SIGSTOP, a debugger) when a frame comes is ended and
// handed none.
//
// A frame's budget is the program's own processor time, read from its CPU
// clock while the caller waits; wall time bounds the wait only loosely, at
// ten times the budget. A process that ends before it answers inside the
// budget has the frame decoded once more by a process started for it,
// which may spend what the first left of the budget and of the wall time:
// a stream that stops every process costs no more than one budget, and one
// kill costs no valid frame. So does one that is stopped while it has the
// frame: it is ended once it has been seen stopped for a second (or an
// eighth of the wall bound, where that is less), long before the wall
// bound is out.
//
// Only the frame's own doing refuses it: the program stopped on a fatal
// signal that the kernel raised for its own fault or that it raised itself
// (an abort), which it says on its socket before it dies (SignalNote), or
// its processor budget spent (its limit's SIGXCPU, or the hard limit's
// SIGKILL, told by the processor time it spent). A process ended from
// outside (SIGKILL from the system's out-of-memory killer or a person, any
// other signal another process sent), one that exited, stayed stopped,
// passed the wall bound on a busy machine or answered nonsense, also in the
// process started for the frame, leaves the frame not decoded for want of
// resources (shortOfResources), as a program that cannot be started does:
// a later try decodes it in a fresh process.
//
// The memory file is sealed against shrinking before a process is given it,
// so that nothing the process does to it can make this process's reads or
// writes of its mapping fault; the samples a process is to write are
// cleared before it is asked, so that one that answers without writing
// them gives zeros, never an earlier frame's samples.
namespace dcm_jpegls_workers
{
// The place the thread that starts the program's processes starts at
// (UThreadStarts): without it no process starts, and a frame is not
// decoded, with a reason that says so.
constexpr const char* kSpawnerThreadPlace = "JPEG-LS decoder starter";
// The places (UResourceFaults) where a process of the program is started,
// and where the memory shared with it is made for a frame: a test makes
// them fail as the system does when the account is at its process limit
// ("Resource temporarily unavailable") or the memory cannot be had.
constexpr const char* kProgramStartPlace = "JPEG-LS decoder program start";
constexpr const char* kFrameMemoryPlace = "JPEG-LS frame memory";

// Called with the reply and the samples (samplesBytes of them, written
// where reply.error is 0) once the program answered a request.
using TakeSamples = std::function<void(const jpegls_worker::Reply& reply, const std::uint8_t* samples)>;

// Decodes `stream` (`length` bytes) into `samplesBytes` of samples in a
// process of the program, which may take `budgetMilliseconds` of processor
// time. Empty when the program answered (whatever its reply said: `take`
// saw it); else why not, naming the program where it failed, with
// `shortOfResources` true where no running process had the frame: no
// process could be started, whatever the system answered (no process,
// descriptor or memory to be had; the program gone, not executable, or
// being written over), or a thread or the memory shared with it could not
// be had; or where the processes that had it ended for what the frame did
// not cause (above). That is nothing of the stream's, and a later try may
// decode it.
// The one more try a frame gets in a fresh process is for a process that
// died while it had the frame; a start that fails is no such death.
std::string Decode(const std::uint8_t* stream, std::size_t length, std::size_t samplesBytes,
                   std::uint64_t budgetMilliseconds, const TakeSamples& take, bool& shortOfResources);

// The program the next process is started from.
std::string ProgramPath();
// Where the program of a library in `libraryFolder` lies: beside it (a
// build's bin folder holds both), else in the bin folder beside the
// library's (an installed lib folder); the first place names it where
// neither holds it.
std::string ProgramFor(const std::string& libraryFolder);

// For tests: starts processes from `path` instead of the program beside the
// library (empty: the program beside the library again), and ends the kept
// ones.
void SetProgramForTests(const std::string& path);
// For tests: the ids of the processes kept for the next frame.
std::vector<int> KeptForTests();
} // namespace dcm_jpegls_workers
