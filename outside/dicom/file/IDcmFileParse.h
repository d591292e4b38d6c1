#pragma once

#include "DicomExport.h"
#include "TagValuePair.h"

#include <functional>
#include <string>
#include <vector>

namespace DcmFrmDataStruct
{
class Dataset;
}

// The parser of one DICOM file (made by DcmInterfaceFactory::CreateFileParse,
// deleted by its owner). It parses the file on the first ReadDataset and
// keeps the dataset until it is deleted.
//
// Before anything else reads the file, its nesting of sequences is walked
// without recursion; a file nested deeper than kMaxNesting levels is refused
// (hostile files would otherwise exhaust the stack of the recursive reader).
//
// A parser is used by one thread at a time.
class DICOM_EXPORT IDcmFileParse
{
public:
    // Sequences inside sequences deeper than this refuse the file.
    static constexpr int kMaxNesting = 64;

    virtual ~IDcmFileParse();

    // The path the parser was made for.
    virtual const char* GetFilePath() const = 0;

    // Parses the file (on the first call) and hands out its dataset, owned by
    // the parser. `option` is 0 (the whole file); other values are refused.
    // False, with *dataset null, for a file that is missing, not DICOM,
    // damaged, truncated or nested too deeply: only a file parsed completely
    // gives a dataset.
    virtual bool ReadDataset(DcmFrmDataStruct::Dataset** dataset, int option) = 0;
    // Why the last ReadDataset failed when the file's bytes did not cause
    // it: the system's words of an open, a read or memory the machine
    // refused ("Too many open files"), which a later read may not meet.
    // Empty after a read that succeeded or that the bytes failed.
    const std::string& SystemFailure() const { return m_strSystemFailure; }

    // Writes the parsed file to `path` (the parsed file's own path rewrites
    // it) with each listed element's whole value replaced by its text, every
    // other element as it was. An element that is missing is added. When the
    // SOP Instance UID changes, the meta information's Media Storage SOP
    // Instance UID (0002,0003) follows it.
    //
    // The new content goes to a temporary file beside `path`, which replaces
    // `path` only once it is completely written and synced; a failed write
    // leaves `path` as it was. A file that did not parse completely is never
    // written, nor one whose dataset holds meta elements (group 0002), which
    // a rewrite would turn into meta information, nor one that would not
    // read back: the file written must parse again with each value put in
    // place (and, in UTF-8, with its character set "ISO_IR 192"). After a
    // rewrite the parser still describes the content it parsed.
    bool WriteFile(const char* path, const std::vector<DcmFrmDataStruct::TagValuePair>& replacements)
    {
        return WriteFile(path, replacements, WriteOptions());
    }

    // How WriteFile writes, beyond the replacements.
    struct WriteOptions
    {
        // In UTF-8: every text of the dataset (SH, LO, ST, LT, PN, UC and UT
        // values, those of sequence items included) is read through the
        // character set that applies to it and stored as UTF-8, Specific
        // Character Set (0008,0005) becomes "ISO_IR 192", and the
        // replacements are UTF-8 texts. For values the file's own character
        // set cannot hold. A text that does not convert stops the write.
        // Elements of unknown VR (UN, as private elements often are) keep
        // their bytes: nothing tells whether they hold text or binary data.
        bool inUTF8 = false;
        // Called with the temporary file, complete and synced, before it
        // replaces `path`; an answer of false keeps `path` as it was and
        // fails the write.
        std::function<bool(const char* writtenPath)> check;
    };
    virtual bool WriteFile(const char* path, const std::vector<DcmFrmDataStruct::TagValuePair>& replacements,
                           const WriteOptions& options) = 0;

protected:
    IDcmFileParse() = default;
    std::string m_strSystemFailure;
    IDcmFileParse(const IDcmFileParse&) = delete;
    IDcmFileParse& operator=(const IDcmFileParse&) = delete;
};
