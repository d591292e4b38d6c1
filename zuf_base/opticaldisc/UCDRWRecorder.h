#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

class BurnProgressNotice;
struct ListPath;

// Records a list of files and folders onto the medium in one optical drive as
// a new ISO 9660 session with Joliet names: prepares the drive and medium,
// lets the image builder write the image straight to the drive and closes the
// track and session the way each medium needs. CD-R, CD-RW, DVD-R, DVD-RW
// (both modes), DVD+RW and DVD+R.
//
// Failures give false with a file error code in GetErrorInfo: 35 a device
// command failed, 46 no list or notice, 59 cancelled, 62 a medium that is not
// recordable, 79 no writable address, 84 the drive did not become ready, or
// the image builder's own code.
//
// One recording at a time in the process: the burn drive letter and the
// previous session's volume are process-wide. Recorder runs on the caller's
// thread for the whole recording.
class ZUF_BASE_EXPORT UCDRWRecorder
{
public:
    explicit UCDRWRecorder(char driveLetter);
    UCDRWRecorder(const UCDRWRecorder& other) = default;
    UCDRWRecorder& operator=(const UCDRWRecorder& other) = default;
    virtual ~UCDRWRecorder();

    bool Recorder(ListPath* list, BurnProgressNotice* notice, const char* volumeId, bool multiSession);
    // Capacity in KiB: total = (blocks + start) * 2, free = blocks * 2.
    bool GetDiscCapacity(bool multiSession, uint32_t* totalKiB, uint32_t* freeKiB);
    int32_t GetErrorInfo() const { return m_nError; }

    // Shared with the disc utility and the disc reader.
    static int32_t GetConfiguration(char driveLetter, uint16_t* profile);
    static bool testUnitReady(char driveLetter, int32_t tries);

private:
    bool Ready(int32_t tries);
    bool ReadProfile();
    bool SetSpeed();
    bool ChangeWritePage(void (*change)(uint8_t* page, uint16_t profile, bool multiSession), bool multiSession);
    bool open_session(bool multiSession);
    bool open_track();
    bool get_recordable_track_info(uint32_t* blocks, uint32_t* start);
    bool get_track_number(uint16_t* track);
    bool get_next_wr_add(uint32_t* address);
    bool isformatted(bool* formatted);
    bool formatDVDpRW();
    bool formatDVDmRW();
    bool prepare_multi_session(ListPath* list, ListPath** newList, uint32_t* start);
    bool create_new_file_list(ListPath** newList, ListPath* list);
    static void free_new_file_list(ListPath* newList, ListPath* list);
    bool close_track();
    bool fixation(int32_t unused1, int32_t unused2);
    bool write_pvd_and_td();
    // Closes what was written so that the disc stays readable (results
    // ignored).
    void CloseWritten();
    bool Fail(int32_t code);

    char m_cDrive;
    int32_t m_nError;
    uint16_t m_nProfile;
};
