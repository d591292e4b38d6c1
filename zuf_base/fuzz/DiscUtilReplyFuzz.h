#pragma once

// Drive replies as outside input to the recorder and the disc utility: the
// disc and track information, format capacities, mode pages and sectors
// they read to tell a disc's capacity, status, type, space and file system,
// and a recording that gets as far as building its image. Replies come from
// the input in the format of the command-layer target (MmcReplyFuzz.h). The
// address sanitiser judges: no reply may make them read or write outside a
// buffer.

#include "BurnProgressNotice.h"
#include "DiscDevice.h"
#include "DiscReadiness.h"
#include "DiscUnitReady.h"
#include "ISO9660Image.h"
#include "ISO9660Tree.h"
#include "MmcReplyFuzz.h"
#include "UCDRWRecorder.h"
#include "UDrvSymbol.h"
#include "UISOCacheMng.h"
#include "UISOFile.h"
#include "UOpticalDiscUtil.h"

#include <cstdlib>

namespace disc_util_fuzz
{
constexpr char kLetter = 'Z';

inline void NoPause(uint32_t) {}

// The driver's single entries: one adapter with one target, and resets
// that succeed, so that the commands decide what happens.
inline int32_t GetDevPath(uint32_t, char*, int32_t)
{
    return 0;
}
inline int32_t Succeed()
{
    return 1;
}
inline int32_t SucceedFor(uint32_t)
{
    return 1;
}
inline int32_t OneAdapter(uint32_t* count)
{
    *count = 1;
    return 1;
}
inline int32_t OneTarget(uint8_t, uint8_t* count)
{
    *count = 1;
    return 1;
}

// What the target runs against whatever driver is installed.
inline void Exercise()
{
    UCDRWRecorder recorder(kLetter);
    uint32_t total = 0;
    uint32_t free = 0;
    recorder.GetDiscCapacity(false, &total, &free);
    recorder.GetDiscCapacity(true, &total, &free);
    // A source that is not there: the recording prepares the drive and the
    // medium, then the image builder stops it and what was begun is closed.
    char source[] = "/nonexistent/zuf-disc-fuzz";
    ListPath item{source, nullptr, nullptr};
    struct Quiet : BurnProgressNotice
    {
        bool Advance(uint32_t) override { return true; }
    } notice;
    recorder.Recorder(&item, &notice, "FUZZ", true);

    UOpticalDiscUtil* util = UOpticalDiscUtil::Instance();
    util->OnDiscChange(kLetter, true);
    util->IsExitCD(kLetter);
    util->GetDiscStatus(kLetter);
    util->GetDiscType(kLetter);
    util->GetFSType(kLetter);
    util->GetDiscSpace(kLetter, &total, &free);
    util->OnDiscChange(kLetter, false);
}

// Puts the letter, the pauses and the process-wide state of the disc code
// in place for one run and back afterwards.
class Scope
{
public:
    Scope()
    {
        UDrvSymbol::Instance()->GetDiscDrvId(kLetter, &m_SavedId);
        m_SavedMedium = UDrvSymbol::Instance()->GetMediumType(kLetter);
        UDrvSymbol::Instance()->SetDiscDrvId(kLetter, 0x00010002);
        UDrvSymbol::Instance()->SetMediumType(kLetter, MEDIUM_CDR);
        DiscSetPauseForTesting(&NoPause);
        DiscUnitReadySetSleepForTesting(&NoPause);
        discDeviceSetSleepForTesting(&NoPause);
    }
    ~Scope()
    {
        UOpticalDiscUtil::ResetForTesting();
        UISOFile::ResetForTesting();
        UISOCacheMng::ResetForTesting();
        isoimage::ResetImageForTesting();
        discDeviceSetSleepForTesting(nullptr);
        DiscUnitReadySetSleepForTesting(nullptr);
        DiscSetPauseForTesting(nullptr);
        UDrvSymbol::Instance()->SetFsType(kLetter, FS_TYPE_NONE);
        UDrvSymbol::Instance()->SetMediumType(kLetter, m_SavedMedium);
        UDrvSymbol::Instance()->SetDiscDrvId(kLetter, m_SavedId);
        scsiResetForTesting();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    uint32_t m_SavedId = 0;
    MediumType m_SavedMedium = MEDIUM_NONE;
};

inline bool RunOne(const uint8_t* data, size_t size)
{
    Scope scope;
    mmc_fuzz::g_Replies = mmc_fuzz::Replies{data, size, 0};
    const MMCDrvEntry table{&GetDevPath, &Succeed,    &SucceedFor,         &SucceedFor,
                            &OneAdapter, &OneTarget, &mmc_fuzz::ExecCmd, &mmc_fuzz::GetStatus};
    RegistMMCDrvEntry(&table);
    Exercise();
    return true;
}
} // namespace disc_util_fuzz
