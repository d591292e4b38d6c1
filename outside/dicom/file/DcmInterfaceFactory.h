#pragma once

#include "DicomExport.h"

#include <cstddef>
#include <cstdint>
#include <functional>

class IDcmFileParse;
class IDcmFrameworkModule;
class IDcmTransactionCtrl;
class IDcmTransactionQuery;

// The library's entry: the process-wide factory of its interfaces.
class DICOM_EXPORT DcmInterfaceFactory
{
public:
    // The standard parse type: the whole file, pixel data read on demand.
    static constexpr int kParseTypeStandard = 1;

    // The factory of the process (null only while withheld for a test).
    static DcmInterfaceFactory* GetInstance();

    // The process's framework module (null only while withheld for a test),
    // transaction control and transaction query; they live as long as the
    // process.
    IDcmFrameworkModule* GetFrameworkModule();
    IDcmTransactionCtrl* GetTransactionCtrl();
    IDcmTransactionQuery* GetTransactionQuery();

    // For tests of callers that must cope with an unusable library: makes
    // GetInstance, or GetFrameworkModule, answer null until called again
    // with false.
    static void WithholdForTesting(bool factory, bool frameworkModule);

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
