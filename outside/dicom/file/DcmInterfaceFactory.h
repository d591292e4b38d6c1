#pragma once

#include "DicomExport.h"

#include <cstddef>
#include <cstdint>
#include <functional>

class IDcmFileParse;

// The library's entry: the process-wide factory of its interfaces.
class DICOM_EXPORT DcmInterfaceFactory
{
public:
    // The standard parse type: the whole file, pixel data read on demand.
    static constexpr int kParseTypeStandard = 1;

    // The factory of the process (never null here).
    static DcmInterfaceFactory* GetInstance();

    // A parser for the file at `path`, owned by the caller; null for a null
    // or empty path or a type other than kParseTypeStandard. The file is not
    // read until the parser's ReadDataset.
    IDcmFileParse* CreateFileParse(const char* path, int type);

    // A look at every block a rewrite is about to write into its temporary
    // file (the temporary path, the offset and length of the block). Its
    // false fails the write there, as a full disk would. For tests, which
    // must put back the previous hook (the one returned).
    using WriteHook = std::function<bool(const char* tempPath, uint64_t offset, size_t length)>;
    static WriteHook SetWriteHook(WriteHook hook);

    DcmInterfaceFactory(const DcmInterfaceFactory&) = delete;
    DcmInterfaceFactory& operator=(const DcmInterfaceFactory&) = delete;

private:
    DcmInterfaceFactory() = default;
};
