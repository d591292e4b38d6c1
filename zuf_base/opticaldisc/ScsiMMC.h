#pragma once

#include "ZufBaseExport.h"

#include <cstddef>
#include <cstdint>

// The lowest layer of the optical-disc code: one plain C function per
// Multimedia Commands operation the disc code needs. Each builds its command
// descriptor block (CDB), hands it with its data phase to the process-wide
// driver entry table and, when the command fails, collects the device's sense
// data into the process-wide last-error record.
//
// The layer never touches a device itself. The entry table starts empty, so
// every command fails at once; InitMMC installs idle entries that report
// failure, and RegistMMCDrvEntry installs a real driver's entries.
//
// Commands return 1 on success and 0 on failure; the caller then reads
// scsiGetLastError. The last-error record and the remembered read method are
// process-wide and unsynchronised: the layers above serialise disc work with
// their own locks, and a caller that needs the sense data of its own command
// reads it before another thread issues one.

// A device address: host adapter and target (only the low 16 bits of the
// target are used). Drivers receive it as the 32-bit id
// adapter << 16 | (target & FFFFh).
struct ScsiImpUse
{
    int32_t adapter;
    int32_t target;
};
static_assert(sizeof(ScsiImpUse) == 8, "two 32-bit fields");

// Direction of a command's data phase as ExecCmd receives it. A command
// without data passes SCSI_DIR_IN with a null buffer and length 0.
enum : uint32_t
{
    SCSI_DIR_OUT = 0,
    SCSI_DIR_IN = 1,
};

// The driver entry table. Other programs fill it by slot, so the order is
// fixed. Every entry returns non-zero for success except GetStatus, which
// returns the status of the last executed command (only its low byte is
// used; 2 means busy or not ready yet).
struct MMCDrvEntry
{
    int32_t (*GetDevPath)(uint32_t deviceId, char* buffer, int32_t size);
    int32_t (*RescanBus)();
    int32_t (*ResetBus)(uint32_t deviceId);
    int32_t (*Rezero)(uint32_t deviceId);
    int32_t (*GetHANum)(uint32_t* adapterCount);
    int32_t (*GetTargetNum)(uint8_t adapter, uint8_t* targetCount);
    int32_t (*ExecCmd)(uint32_t deviceId, const uint8_t* cdb, uint32_t cdbLength, uint32_t timeout,
                       uint32_t direction, void* data, uint32_t dataLength, uint32_t* transferred);
    int32_t (*GetStatus)();
};
static_assert(sizeof(MMCDrvEntry) == 8 * sizeof(void*), "the table has eight slots");
static_assert(offsetof(MMCDrvEntry, GetDevPath) == 0 * sizeof(void*), "slot 0");
static_assert(offsetof(MMCDrvEntry, RescanBus) == 1 * sizeof(void*), "slot 1");
static_assert(offsetof(MMCDrvEntry, ResetBus) == 2 * sizeof(void*), "slot 2");
static_assert(offsetof(MMCDrvEntry, Rezero) == 3 * sizeof(void*), "slot 3");
static_assert(offsetof(MMCDrvEntry, GetHANum) == 4 * sizeof(void*), "slot 4");
static_assert(offsetof(MMCDrvEntry, GetTargetNum) == 5 * sizeof(void*), "slot 5");
static_assert(offsetof(MMCDrvEntry, ExecCmd) == 6 * sizeof(void*), "slot 6");
static_assert(offsetof(MMCDrvEntry, GetStatus) == 7 * sizeof(void*), "slot 7");

// One row of the sense description table: an ASC/ASCQ pair, an advisory
// action and flag (copied into the last-error record, interpreted nowhere
// here) and a 24-character text padded with blanks and ended by a zero.
struct SenseDesc
{
    uint8_t asc;
    uint8_t ascq;
    uint8_t action;
    uint8_t flag;
    char text[25];
};
static_assert(sizeof(SenseDesc) == 29, "29-byte rows");

// The advisory action of a sense row: what a caller might do about it.
enum : uint8_t
{
    SENSE_ACTION_NONE = 0x00,        // informational or recovered
    SENSE_ACTION_RETRY = 0x01,       // a transient transfer or positioning fault
    SENSE_ACTION_WAIT = 0x03,        // the unit becomes ready by itself
    SENSE_ACTION_CHECK_MEDIUM = 0x04, // the medium is missing, unknown or unusable
    SENSE_ACTION_RESET = 0x06,       // the unit needs a reset
    SENSE_ACTION_FIX_REQUEST = 0x08, // the request itself is wrong
    SENSE_ACTION_UNSUPPORTED = 0x09, // the unit cannot do it
    SENSE_ACTION_ABORTED = 0xFF,     // an operation in progress was lost
};

// Flags of the last-error record: all three set when a failure is being
// described; SCSI_ERR_NO_SENSE is cleared once sense data was read,
// SCSI_ERR_NO_DESC once its ASC/ASCQ pair was found in the sense table.
enum : uint8_t
{
    SCSI_ERR_FAILED = 0x01,
    SCSI_ERR_NO_DESC = 0x02,
    SCSI_ERR_NO_SENSE = 0x04,
};

// The last-error record, 16 bytes. Every command clears it before it runs.
struct ScsiLastError
{
    uint8_t flags;
    uint8_t status;   // low byte of GetStatus
    uint8_t senseKey; // sense byte 2, low four bits
    uint8_t asc;      // sense byte 12
    uint8_t ascq;     // sense byte 13
    uint8_t action;   // of the matching sense row
    uint8_t descFlag; // of the matching sense row
    uint8_t reserved; // always 0
    const SenseDesc* desc; // the matching sense row, or null
};
static_assert(sizeof(ScsiLastError) == 16, "16-byte record");
static_assert(offsetof(ScsiLastError, status) == 1, "status at byte 1");
static_assert(offsetof(ScsiLastError, senseKey) == 2, "sense key at byte 2");
static_assert(offsetof(ScsiLastError, asc) == 3, "ASC at byte 3");
static_assert(offsetof(ScsiLastError, ascq) == 4, "ASCQ at byte 4");
static_assert(offsetof(ScsiLastError, action) == 5, "action at byte 5");
static_assert(offsetof(ScsiLastError, descFlag) == 6, "flag at byte 6");
static_assert(offsetof(ScsiLastError, reserved) == 7, "byte 7 unused");
static_assert(offsetof(ScsiLastError, desc) == 8, "row pointer at byte 8");

extern "C" {

// ---- Device commands -------------------------------------------------------

// TEST UNIT READY. Reads the sense data even after success: 1 when the sense
// key, the ASC or the ASCQ read then is zero. Callers decide from the
// last-error record whether to wait.
ZUF_BASE_EXPORT int32_t scsiTestUnitReady(ScsiImpUse device);
// FORMAT UNIT with a 12-byte parameter list: one descriptor of blocks, the
// format type (six bits) and its 24-bit parameter.
ZUF_BASE_EXPORT int32_t scsiFormat(ScsiImpUse device, uint8_t formatType, uint32_t blocks, uint32_t typeParameter);
ZUF_BASE_EXPORT int32_t scsiInquiry(ScsiImpUse device, uint8_t* out96);
// value: 1 start, 2 eject, 3 load.
ZUF_BASE_EXPORT int32_t scsiStartStopUnit(ScsiImpUse device, uint8_t value);
// Loads (non-zero) or ejects the medium.
ZUF_BASE_EXPORT int32_t scsiLoadUnload(ScsiImpUse device, int32_t load);
ZUF_BASE_EXPORT int32_t scsiPreventAllowRemove(ScsiImpUse device, uint8_t prevent);
ZUF_BASE_EXPORT int32_t scsiReadFormatCapacity(ScsiImpUse device, uint8_t* out252);
ZUF_BASE_EXPORT int32_t scsiReadCapacity(ScsiImpUse device, uint8_t* out8);
// READ(10) of count blocks (at most FFFFh), up to four attempts: a partial
// transfer goes on from where it stopped, a not-ready failure is tried again.
ZUF_BASE_EXPORT int32_t scsiRead10(ScsiImpUse device, uint32_t address, uint32_t count, uint32_t blockSize,
                                   void* buffer);
// WRITE(10), WRITE AND VERIFY(10), VERIFY(10): the count must fit in 16 bits,
// otherwise 0 at once with the previous last-error record left in place.
ZUF_BASE_EXPORT int32_t scsiWrite10(ScsiImpUse device, uint32_t address, uint32_t count, uint32_t blockSize,
                                    const void* buffer);
ZUF_BASE_EXPORT int32_t scsiWriteAndVerify10(ScsiImpUse device, uint32_t address, uint32_t count,
                                             uint32_t blockSize, const void* buffer);
ZUF_BASE_EXPORT int32_t scsiVerify10(ScsiImpUse device, uint32_t address, uint32_t count);
ZUF_BASE_EXPORT int32_t scsiSynchronizeCache(ScsiImpUse device);
// The current profile, bytes 6-7 of the feature header.
ZUF_BASE_EXPORT int32_t scsiGetConfiguration(ScsiImpUse device, uint16_t* profile);
ZUF_BASE_EXPORT int32_t scsiReadDiscInformation(ScsiImpUse device, uint8_t* out32);
// track 255 addresses the invisible (next writable) track. A reply whose data
// length is 0 or below gives 0 with a clear last-error record; bytes beyond
// the reported length are zero.
ZUF_BASE_EXPORT int32_t scsiReadTrackInformation(ScsiImpUse device, uint16_t track, uint8_t* out48);
ZUF_BASE_EXPORT int32_t scsiReserveTrack(ScsiImpUse device, uint32_t blocks);
// length 0 sends no parameter data.
ZUF_BASE_EXPORT int32_t scsiSendOPCInformation(ScsiImpUse device, uint8_t doOPC, const void* parameters,
                                               uint16_t length);
// Sends mode data as MODE SENSE returned it, its length taken from its own
// mode data length field (bytes 0-1, plus 2); the buffer must hold that much.
ZUF_BASE_EXPORT int32_t scsiModeSelect10(ScsiImpUse device, const uint8_t* modeData);
// Reads a whole mode page: on success *buffer receives the mode data (header,
// block descriptors, page; allocated with malloc, the caller frees it) and
// *page points at the page inside it. A failed second request, or one whose
// mode data length or block descriptor length differs from the first
// answer's (by which the buffer was sized), sets both to null; a failed
// first request leaves them untouched.
ZUF_BASE_EXPORT int32_t scsiModeSense10(ScsiImpUse device, uint8_t** buffer, uint8_t** page, uint8_t pageCode,
                                        uint8_t pageControl);
ZUF_BASE_EXPORT int32_t scsiCloseTrackSession(ScsiImpUse device, uint8_t closeFunction, uint16_t track);
ZUF_BASE_EXPORT int32_t scsiReadBuffCapacity(ScsiImpUse device, uint8_t* out12);
// BLANK, immediate; the low three bits of the type are used.
ZUF_BASE_EXPORT int32_t scsiBlankDisc(ScsiImpUse device, uint8_t blankingType, uint32_t startOrTrack);
ZUF_BASE_EXPORT int32_t scsiWrite12(ScsiImpUse device, uint32_t address, uint32_t count, uint32_t blockSize,
                                    const void* buffer);
// GET PERFORMANCE of the given type: on success *data receives the whole
// reply (header and descriptors; malloc'ed, the caller frees it), else null.
ZUF_BASE_EXPORT int32_t scsiGetPerformance(ScsiImpUse device, uint8_t type, uint8_t** data);
ZUF_BASE_EXPORT int32_t scsiReadDvdStructure(ScsiImpUse device, uint8_t* out20);
// SET STREAMING over the whole medium with the speeds in kB per second (the
// first argument is not used).
ZUF_BASE_EXPORT int32_t scsiSetSreaming(ScsiImpUse device, int32_t unused, uint16_t readSpeed,
                                        uint16_t writeSpeed);
// SET CD SPEED; FFFFh asks for the maximum.
ZUF_BASE_EXPORT int32_t scsiSetCDSpeed(ScsiImpUse device, uint8_t rotation, uint16_t readSpeed,
                                       uint16_t writeSpeed);
// READ CD of user data only, any sector type; count at most FFFFFFh; retried
// like scsiRead10.
ZUF_BASE_EXPORT int32_t scsiReadCD(ScsiImpUse device, uint32_t address, uint32_t count, uint32_t blockSize,
                                   void* buffer);
// Reads blocks with the read method that worked first in this process:
// READ(10), or READ CD when READ(10) failed.
ZUF_BASE_EXPORT int32_t scsiRead(ScsiImpUse device, uint32_t address, uint32_t count, uint32_t blockSize,
                                 void* buffer);

// ---- Last error --------------------------------------------------------------

// Copies the last-error record and clears it.
ZUF_BASE_EXPORT void scsiGetLastError(ScsiLastError* out);
// Describes the device's last failed command in the last-error record: the
// status, then REQUEST SENSE and the matching sense row.
ZUF_BASE_EXPORT void GetError(ScsiImpUse device);

// ---- Single driver entries (0 when the entry is empty) ----------------------

ZUF_BASE_EXPORT int32_t scsiGetDevPath(ScsiImpUse device, char* buffer, int32_t size);
ZUF_BASE_EXPORT int32_t scsiRescanBus(int32_t unused1, int32_t unused2);
ZUF_BASE_EXPORT int32_t scsiResetBus(ScsiImpUse device);
ZUF_BASE_EXPORT int32_t scsiRezero(ScsiImpUse device);
ZUF_BASE_EXPORT int32_t scsiGetHANum(uint32_t* adapterCount);
ZUF_BASE_EXPORT int32_t scsiGetTargetNum(int32_t adapter, uint8_t* targetCount);

// ---- Addresses ---------------------------------------------------------------

// Logical block address to minute, second and frame. Addresses below -150
// are the lead-in, counted back from 90:00:00; below -45150 all three outputs
// are -1 and the result 0. Addresses from 404850 on convert but give 0.
ZUF_BASE_EXPORT int32_t lba_to_msf(int32_t address, int32_t* minute, int32_t* second, int32_t* frame);
// Minute, second and frame to a logical block address; minutes from 90 on
// are the lead-in unless flag is non-zero.
ZUF_BASE_EXPORT int32_t msf_to_lba(int32_t minute, int32_t second, int32_t frame, int32_t flag);

// ---- The entry table -----------------------------------------------------------

ZUF_BASE_EXPORT MMCDrvEntry* GetMMCDrvEntry();
// Installs the idle table: every entry reports failure, GetStatus 1.
ZUF_BASE_EXPORT void InitMMC();
ZUF_BASE_EXPORT void UnregistMMCDrvEntry();
// Copies all eight entries of the given table into the process table.
ZUF_BASE_EXPORT void RegistMMCDrvEntry(const MMCDrvEntry* table);

// For test programs, which run many cases in one process: the state at
// process start (empty table, clear last error, no remembered read method).
ZUF_BASE_EXPORT void scsiResetForTesting();
}
