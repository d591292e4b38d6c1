/*
 * Turns a numeric file error code into a message for the user. Two ways lead there:
 * GetFileErrorInfo hands the code to the function registered last, while FileErrInfo looks it up
 * in the constant table and passes the English text on for translation. Nothing here joins the two
 * by itself, so a function has to be registered before the first text is asked for through the
 * class. The registered pointer is the only state that changes; the table is read only.
 */
#include "UFileErrInfo.h"

#include "NLSTranslate.h"

// A constant initialiser, so the pointer is null before the start-up code of any source file runs,
// and a function registered that early is not wiped out afterwards.
UFileErrInfo::ErrInfoFunc UFileErrInfo::m_errinfofunc = nullptr;

// Codes 40, 60 (success) and 67 have no entry, nor has any code above 85;
// they read "Failed". The unused tail holds code 0 without a text and is
// never reached, because code 0 is found in the first entry.
const UFileErrInfo::FILE_ERRINFO UFileErrInfo::m_ErrorList[UFileErrInfo::kListSize] = {
    {0, "Opening failed. The driver is not ready."},
    {1, "Opening failed. The driver is not ready."},
    {2, "Operation failed. Parameters error."},
    {3, "Opening failed. The driver is not ready."},
    {4, "Opening failed. The driver is not ready."},
    {5, "Opening failed. The driver is not ready."},
    {6, "Opening failed. The driver is not ready."},
    {7, "Opening failed. The driver is not ready."},
    {8, "Opening failed. The driver is not ready."},
    {9, "Opening failed. The driver is not ready."},
    {10, "Opening failed. The driver is not ready."},
    {11, "Opening failed. The driver is not ready."},
    {12, "Formatting failed."},
    {13, "Formatting failed."},
    {14, "Formatting failed."},
    {15, "Formatting failed."},
    {16, "Operation failed. Disc is not yet formatted."},
    {17, "Path string or file name too long."},
    {18, "Invalid path or file name string."},
    {19, "Open file fail!"},
    {20, "Open file fail!"},
    {21, "Operation failed. File or directory is read-only."},
    {22, "Operation failed. No enough space. Please clean the disk and retry."},
    {23, "Failed"},
    {24, "Specified file or directory does not exist."},
    {25, "Operation failed. This file or directory has existed."},
    {26, "Failed"},
    {27, "Failed"},
    {28, "Deleting failed. This folder is not empty."},
    {29, "Failed"},
    {30, "Failed"},
    {31, "Failed"},
    {32, "Failed"},
    {33, "Failed"},
    {34, "Failed"},
    {35, "Failed"},
    {36, "Failed"},
    {37, "Failed"},
    {38, "Operation failed. Data cannot exceed 600MB."},
    {39, "File existed,replace it or not?"},
    {41, "Operation failed. Disk is in write-protect."},
    {42, "Operation failed. File cannot be copied to itself."},
    {43, "Operation failed. Directory cannot be copied to itself."},
    {44, "Operation failed. Cannot overwrite existed directory."},
    {45, "Including read-only or system files. Continue?"},
    {46, "Operation failed. Parameters error."},
    {47, "Opening failed. The driver is not ready."},
    {48, "Failed"},
    {49, "Operation failed. Please insert a disc and retry."},
    {50, "Recording failed. Please erase disc and retry."},
    {51, "Erasing failed. Disc cannot support erasing."},
    {52, "Recording failed. Errors in ISO files. Please retry."},
    {53, "No data in disc. Erasing is not necessary."},
    {54, "Operation failed. Too many levels of folders."},
    {55, "Failed"},
    {56, "Failed"},
    {57, "Write medium error!"},
    {58, "Operation failed. Too many folders."},
    {59, ""},
    {61, "Burning. Access Deny!"},
    {62, "Unknown Disc"},
    {63, "Can't continue multi-session disc!"},
    {64, "Unknown Disc"},
    {65, "Operation failed. Disk is in write-protect."},
    {66, "Failed"},
    {68, "Operation failed. Disc is not yet formatted."},
    {69, "Operation failed. Disc is not yet formatted."},
    {70, "Disc is Formatting!"},
    {71, "Disc is Closed!"},
    {72, "Failed"},
    {73, "Access Disc Error!#03"},
    {74, "Failed"},
    {75, "Access Disc Error!#03"},
    {76, "Failed"},
    {77, "Failed"},
    {78, "Failed"},
    {79, "Operation failed. Disk is in write-protect."},
    {80, "Failed"},
    {81, "Open file fail!"},
    {82, "Operation denied!"},
    {83, "Failed"},
    {84, "Opening failed. The driver is not ready."},
    {85, "Failed to connect the server"},
};

UFileErrInfo::~UFileErrInfo() = default;

void UFileErrInfo::RegisterErrInfoFunc(ErrInfoFunc func)
{
    m_errinfofunc = func;
}

void UFileErrInfo::UnRegisterErrInfoFunc()
{
    m_errinfofunc = nullptr;
}

const char* UFileErrInfo::GetFileErrorInfo(int32_t code)
{
    // The pointer is read once for the test and again for the call, without a lock, so it must not
    // be cleared while a text is being asked for.
    return m_errinfofunc == nullptr ? nullptr : m_errinfofunc(code);
}

// Searches by code instead of indexing, because the gaps in the numbering shift the later entries:
// code 41 stands at index 40, code 85 at index 82. The order of entries therefore does not matter,
// but of two entries with the same code the later one is not reached.
extern "C" const char* FileErrInfo(int32_t code)
{
    // Stays in force when the loop finds nothing: code 40 or a negative code runs through all 100
    // entries and leaves it unchanged.
    const char* message = "Failed";
    for (const auto& entry : UFileErrInfo::m_ErrorList)
    {
        // The 17 entries behind the 83 written ones are zero-filled, so their message is null;
        // this test keeps a null pointer from reaching the translation even if the entry for code
        // 0 were removed.
        if (entry.code == code && entry.message != nullptr)
        {
            message = entry.message;
            break;
        }
    }
    // The translation table keys on the English text and never writes to it.
    return NLSTranslate(const_cast<char*>(message));
}
