#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <memory>

class UBufferHandler;

// Loads a national-language string file (pairs of zero-terminated texts: the
// text and its translation) and installs it as the process's translation
// table. The table refers to the texts in place, so the loader keeps the
// file's bytes in a block of the large buffer pools until a later file
// replaces them or the process ends; a later file that fits reuses the
// block.
class ZUF_BASE_EXPORT UNlsLoader
{
public:
    static UNlsLoader* Instance();

    // True once the file's bytes are installed. False, with the installed
    // table and its block left as they were, for a file that cannot be
    // opened or read whole, an empty file and one that holds no pair.
    bool LoadNlsFile(const char* nls_file_name);

    // For test programs, which run many cases in one process: drops the
    // installed table and then frees the block it referred to.
    static void ResetForTesting();

    ~UNlsLoader();
    UNlsLoader(const UNlsLoader&) = delete;
    UNlsLoader& operator=(const UNlsLoader&) = delete;

private:
    UNlsLoader();

    // False when no block could be had for a larger file.
    bool Install(const char* bytes, uint64_t length);
    void FreeBlock();

    // The pool knows a handle by its address: a replacement block comes in a
    // handle of its own, which then takes this one's place.
    std::unique_ptr<UBufferHandler> m_pHandler;
    char* m_pBlock;
    uint64_t m_nBlockSize;
};
