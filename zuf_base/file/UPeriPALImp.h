#pragma once

#include "ZufBaseExport.h"

#include <cstddef>
#include <cstdint>

class UBufferHandler;

// The peripheral platform table: character-set aware text functions, UTF-16
// conversion and a small buffer facility, as plain C function pointers. Other
// programs index it by slot, so the order is fixed; slots 0 to 4 stay empty.
struct PeriPAL
{
    void (*Reserved0)();
    void (*Reserved1)();
    void (*Reserved2)();
    void (*Reserved3)();
    void (*Reserved4)();
    int32_t (*CharSize)(const char* p);
    uint16_t (*ToUnicode)(uint32_t code);
    uint32_t (*UnicodeToCharset)(uint32_t unit);
    void (*MultiByteToUnicode)(const char* src, char* dst, int32_t dstSize, int32_t* outBytes, bool bigEndian);
    void (*UnicodeToMultiByte)(const char* src, int32_t srcSize, char* dst, int32_t dstSize, bool bigEndian);
    char* (*StrChr)(const char* text, int32_t ch);
    char* (*StrRChr)(const char* text, int32_t ch);
    int32_t (*StrEndWith)(const char* text, int32_t ch);
    char* (*StrStr)(const char* text, const char* sub);
    char* (*StrPBrk)(const char* text, const char* set);
    void (*StrTrim)(char* text);
    void (*StrUpr)(char* text);
    void (*StrLwr)(char* text);
    UBufferHandler* (*BufAlloc)(uint32_t size);
    void* (*BufGetPtr)(UBufferHandler* handle);
    void (*BufFree)(UBufferHandler* handle);
};
static_assert(sizeof(PeriPAL) == 21 * sizeof(void*), "the table has 21 slots");
static_assert(offsetof(PeriPAL, CharSize) == 5 * sizeof(void*), "slot 5");
static_assert(offsetof(PeriPAL, BufFree) == 20 * sizeof(void*), "slot 20");

// The table; every slot is null until UPeriPALImp::InitPeriPAL has run.
extern "C" ZUF_BASE_EXPORT PeriPAL* GetPeriPAL();

// Fills the table and owns the character codec its functions use. The codec
// may be replaced while other threads search text, so every function that
// reads it holds the one process-wide PeriBase_CS lock for its whole run.
class ZUF_BASE_EXPORT UPeriPALImp
{
public:
    // Fills slots 5 to 20 and (re)creates the codec for the current
    // language. Runs at start-up, before other threads use the table.
    static void InitPeriPAL();
    // Replaces the codec when the language (a ULocale::LANGUAGE value)
    // differs from the current one or no codec exists.
    static void SetPeriLocalSetting(int32_t language);
    // Deletes the codec; the table keeps its slots and its text functions
    // then find nothing.
    static void UnInitPeriPAL();

    // For test programs, which run many cases in one process: empties every
    // slot, deletes the codec and goes back to the first language, as before
    // the first InitPeriPAL.
    static void ResetForTesting();
};
