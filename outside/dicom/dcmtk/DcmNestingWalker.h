#pragma once

#include <cstdint>
#include <string>

class DcmByteSource;

// How a file is laid out, as the walk found it: the parser is then told
// exactly this (where the dataset starts and how it is encoded), so that it
// reads the structure the walk checked.
struct DcmStreamLayout
{
    enum Encoding
    {
        kImplicitLittle,
        kExplicitLittle,
        kExplicitBig,
        kDeflatedExplicitLittle,
    };

    // "DICM" after a 128-byte preamble.
    bool m_bPreamble = false;
    // The meta information (group 0002) ends and the dataset starts here.
    uint64_t m_nDatasetOffset = 0;
    // Transfer Syntax UID (0002,0010) without padding; empty when none.
    std::string m_strTransferSyntax;
    Encoding m_eEncoding = kExplicitLittle;
    // Deepest nesting of sequences met (0: none).
    int m_nMaxDepth = 0;
};

// Walks the structure of a DICOM stream without recursion before any
// recursive parser sees it: preamble, meta information, then every element of
// the dataset, into every sequence and item (explicit and implicit VR, little
// and big endian, deflated, defined and undefined lengths), skipping values.
//
// Sequences are recognised as the parser recognises them: VR SQ; in implicit
// VR a tag the data dictionary (with the item's private creators) calls SQ;
// and any element of undefined length other than encapsulated pixel data
// (an undefined-length UN is a sequence even at the pixel data's tag). The
// content of a sequence of VR UN (or of two capitals no standard names) is
// implicit VR little endian. Lengths are read as wide as the parser reads
// them, also after VRs the standard does not name.
class DcmNestingWalker
{
public:
    enum Result
    {
        kOk,
        // No preamble and no plausible first element.
        kNotDicom,
        // Truncated, a length past its container, a misplaced delimiter...
        kMalformed,
        // Sequences nested deeper than allowed.
        kTooDeep,
        // A deflated dataset that inflates past kMaxInflatedBytes.
        kInflatesTooFar,
        // The machine refused a read of the source (or memory to inflate
        // it): nothing is known of the bytes, and the source's Failure()
        // names the call.
        kReadFailed,
    };

    // The most a deflated dataset may inflate to: the parser holds all of
    // it in memory, so it keeps to the one bound a decoded frame keeps to.
    static const uint64_t kMaxInflatedBytes;

    // Walks `source` from its start; `maxDepth` sequences may nest.
    static Result Walk(DcmByteSource& source, int maxDepth, DcmStreamLayout& layout);
    static Result WalkFile(const char* path, int maxDepth, DcmStreamLayout& layout);
    static Result WalkMemory(const uint8_t* data, size_t size, int maxDepth, DcmStreamLayout& layout);

    // A file without preamble is taken for DICOM when its first element is
    // of this group: meta information (0002) or, as in older files, the
    // identifying group (0008).
    static bool StartsLikeDicom(uint16_t group) { return group == 0x0002 || group == 0x0008; }
};
