#include "DcmNestingWalker.h"

#include "DcmByteSource.h"
#include "UJpegDecoder.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdict.h>
#include <dcmtk/dcmdata/dcdicent.h>
#include <dcmtk/dcmdata/dctagkey.h>

#include <cstring>
#include <map>
#include <vector>

namespace
{
constexpr uint64_t kUndefined = 0xFFFFFFFFu;
constexpr uint64_t kOpenEnded = UINT64_MAX;
constexpr uint32_t kItemTag = 0xFFFEE000u;
constexpr uint32_t kItemDelimiterTag = 0xFFFEE00Du;
constexpr uint32_t kSequenceDelimiterTag = 0xFFFEE0DDu;
constexpr uint32_t kPixelDataTag = 0x7FE00010u;
constexpr uint32_t kTransferSyntaxTag = 0x00020010u;
// A private creator longer than this is not a name the dictionary holds.
constexpr uint32_t kMaxCreatorLength = 64;

struct Coding
{
    bool implicit;
    bool little;
};

enum class FrameKind
{
    kDataset,
    kItem,
    kSequence,
    kPixelSequence,
};

struct Frame
{
    FrameKind kind;
    // Position where the frame ends, or kOpenEnded (a delimiter ends it, or
    // the end of the stream for the dataset).
    uint64_t end;
    Coding coding;
    // Sequences enclosing the frame's elements.
    int depth;
    // Private creators of this item: (group << 8 | block) -> name.
    std::map<uint32_t, std::string> creators;
};

uint16_t Get16(const uint8_t* p, bool little)
{
    return little ? static_cast<uint16_t>(p[0] | (p[1] << 8)) : static_cast<uint16_t>((p[0] << 8) | p[1]);
}

uint32_t Get32(const uint8_t* p, bool little)
{
    return little ? static_cast<uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24))
                  : static_cast<uint32_t>((static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]);
}

bool IsUpper(uint8_t c)
{
    return c >= 'A' && c <= 'Z';
}

bool IsStandardVR(const char vr[2])
{
    static const char* const kAll[] = {"AE", "AS", "AT", "CS", "DA", "DS", "DT", "FD", "FL", "IS", "LO", "LT", "OB",
                                       "OD", "OF", "OL", "OV", "OW", "PN", "SH", "SL", "SQ", "SS", "ST", "SV", "TM",
                                       "UC", "UI", "UL", "UN", "UR", "US", "UT", "UV"};
    for (const char* name : kAll)
        if (vr[0] == name[0] && vr[1] == name[1])
            return true;
    return false;
}

// Whether the explicit length field of the VR is 4 bytes after 2 reserved
// ones, as the parser reads it: so for the long VRs; for the parser's own
// names of VRs that may be OB or OW ("ox", "px", "lt"); and for a VR no
// standard names when both its characters are capitals (read like UN). Any
// other VR the standard does not name ("??", lower case, digits...) has a
// 16-bit length, as the short VRs do. Were the walk to read a length with
// another width than the parser, the parser would take bytes the walk
// skipped for elements of their own, with lengths the walk never checked.
bool HasLongLength(const char vr[2])
{
    static const char* const kLong[] = {"OB", "OD", "OF", "OL", "OV", "OW", "SQ", "SV",
                                        "UC", "UN", "UR", "UT", "UV", "ox", "px", "lt"};
    for (const char* name : kLong)
        if (vr[0] == name[0] && vr[1] == name[1])
            return true;
    return !IsStandardVR(vr) && IsUpper(static_cast<uint8_t>(vr[0])) && IsUpper(static_cast<uint8_t>(vr[1]));
}

// The value length of an explicit-VR element whose first 8 bytes are in
// `head`: 16 bits there, or 32 bits after them (HasLongLength).
bool ReadExplicitLength(DcmByteSource& source, const uint8_t* head, bool little, uint64_t& length)
{
    const char vr[2] = {static_cast<char>(head[4]), static_cast<char>(head[5])};
    if (HasLongLength(vr))
    {
        uint8_t more[4];
        if (!source.Read(more, 4))
            return false;
        length = Get32(more, little);
    }
    else
        length = Get16(head + 6, little);
    return true;
}

std::string TrimUID(const char* data, size_t size)
{
    std::string text(data, size);
    while (!text.empty() && (text.back() == '\0' || text.back() == ' '))
        text.pop_back();
    return text;
}

// The data dictionary's VR of a tag met in implicit VR is SQ.
bool DictionarySaysSequence(uint16_t group, uint16_t element, const std::string* creator)
{
    const DcmDataDictionary& dictionary = dcmDataDict.rdlock();
    const DcmDictEntry* entry = dictionary.findEntry(DcmTagKey(group, element), creator ? creator->c_str() : nullptr);
    const bool sequence = entry != nullptr && entry->getEVR() == EVR_SQ;
    dcmDataDict.rdunlock();
    return sequence;
}

class Walker
{
public:
    Walker(DcmByteSource& source, int maxDepth, DcmStreamLayout& layout)
        : m_Source(source), m_nMaxDepth(maxDepth), m_Layout(layout)
    {
    }

    DcmNestingWalker::Result Run()
    {
        m_Layout = DcmStreamLayout();
        DcmNestingWalker::Result result = ReadPreambleAndMeta();
        if (result != DcmNestingWalker::kOk)
            return result;
        if (m_Layout.m_eEncoding == DcmStreamLayout::kDeflatedExplicitLittle)
        {
            // Everything after the meta information is one deflated stream;
            // the walk goes on over its inflated bytes.
            std::unique_ptr<DcmByteSource> inflated =
                DcmByteSource::Inflating(m_Source, DcmNestingWalker::kMaxInflatedBytes);
            const DcmNestingWalker::Result result = WalkDataset(*inflated, Coding{false, true});
            if (inflated->Failure().Failed())
                return DcmNestingWalker::kReadFailed;
            return result != DcmNestingWalker::kOk && inflated->PastLimit() ? DcmNestingWalker::kInflatesTooFar
                                                                            : result;
        }
        const bool implicit = m_Layout.m_eEncoding == DcmStreamLayout::kImplicitLittle;
        const bool little = m_Layout.m_eEncoding != DcmStreamLayout::kExplicitBig;
        return WalkDataset(m_Source, Coding{implicit, little});
    }

private:
    bool Peek(uint8_t* buffer, size_t size)
    {
        const uint64_t at = m_Source.Position();
        const bool read = m_Source.Read(buffer, size);
        return m_Source.Seek(at) && read;
    }

    DcmNestingWalker::Result ReadPreambleAndMeta()
    {
        uint8_t head[132];
        if (Peek(head, 132) && std::memcmp(head + 128, "DICM", 4) == 0)
        {
            m_Layout.m_bPreamble = true;
            m_Source.Skip(132);
        }
        else
        {
            // A file without preamble starts with its meta information or, as
            // the older files do, with the identifying group.
            if (!Peek(head, 8))
                return DcmNestingWalker::kNotDicom;
            const uint16_t groupLittle = Get16(head, true);
            const uint16_t groupBig = Get16(head, false);
            if (!DcmNestingWalker::StartsLikeDicom(groupLittle) && !DcmNestingWalker::StartsLikeDicom(groupBig))
                return DcmNestingWalker::kNotDicom;
        }
        DcmNestingWalker::Result result = ReadMetaElements();
        if (result != DcmNestingWalker::kOk)
            return result;
        m_Layout.m_nDatasetOffset = m_Source.Position();
        ChooseEncoding();
        return DcmNestingWalker::kOk;
    }

    // The meta information: the leading elements of group 0002, little
    // endian, all in explicit VR or all in implicit VR, as its first element
    // is (explicit when a VR the standard names follows its tag). The parser
    // reads the whole group in the coding of its first element: a walk that
    // chose otherwise would check other lengths than the parser reads.
    DcmNestingWalker::Result ReadMetaElements()
    {
        bool sawSyntax = false;
        bool implicit = false;
        for (bool first = true;; first = false)
        {
            uint8_t head[8];
            if (!Peek(head, 4) || Get16(head, true) != 0x0002)
                return DcmNestingWalker::kOk;
            if (!m_Source.Read(head, 8))
                return DcmNestingWalker::kMalformed;
            const uint32_t tag = static_cast<uint32_t>(Get16(head, true)) << 16 | Get16(head + 2, true);
            const char vr[2] = {static_cast<char>(head[4]), static_cast<char>(head[5])};
            if (first)
                implicit = !IsStandardVR(vr);
            uint64_t length = 0;
            if (implicit)
                length = Get32(head + 4, true);
            else if (!ReadExplicitLength(m_Source, head, true, length))
                return DcmNestingWalker::kMalformed;
            if (length == kUndefined || (!implicit && vr[0] == 'S' && vr[1] == 'Q'))
                return DcmNestingWalker::kMalformed;
            // The first transfer syntax counts, as for the parser, which
            // ignores a repeated element.
            if (tag == kTransferSyntaxTag && length <= 256 && !sawSyntax)
            {
                sawSyntax = true;
                char uid[256];
                if (!m_Source.Read(uid, static_cast<size_t>(length)))
                    return DcmNestingWalker::kMalformed;
                m_Layout.m_strTransferSyntax = TrimUID(uid, static_cast<size_t>(length));
            }
            else if (!m_Source.Skip(length))
                return DcmNestingWalker::kMalformed;
        }
    }

    void ChooseEncoding()
    {
        const std::string& uid = m_Layout.m_strTransferSyntax;
        if (uid == "1.2.840.10008.1.2")
            m_Layout.m_eEncoding = DcmStreamLayout::kImplicitLittle;
        else if (uid == "1.2.840.10008.1.2.2")
            m_Layout.m_eEncoding = DcmStreamLayout::kExplicitBig;
        else if (uid == "1.2.840.10008.1.2.1.99")
            m_Layout.m_eEncoding = DcmStreamLayout::kDeflatedExplicitLittle;
        else if (!uid.empty())
            // Every other transfer syntax encodes its dataset in explicit VR
            // little endian.
            m_Layout.m_eEncoding = DcmStreamLayout::kExplicitLittle;
        else
        {
            // No syntax named: the first element tells, as in old files.
            uint8_t first[6];
            if (!Peek(first, 6))
                m_Layout.m_eEncoding = DcmStreamLayout::kExplicitLittle;
            else
            {
                const bool little = Get16(first, true) <= Get16(first, false);
                const char vr[2] = {static_cast<char>(first[4]), static_cast<char>(first[5])};
                if (!(IsUpper(first[4]) && IsUpper(first[5]) && IsStandardVR(vr)))
                    m_Layout.m_eEncoding = DcmStreamLayout::kImplicitLittle;
                else
                    m_Layout.m_eEncoding = little ? DcmStreamLayout::kExplicitLittle : DcmStreamLayout::kExplicitBig;
            }
        }
    }

    DcmNestingWalker::Result WalkDataset(DcmByteSource& data, Coding coding)
    {
        std::vector<Frame> stack;
        stack.push_back(Frame{FrameKind::kDataset, kOpenEnded, coding, 0, {}});
        while (!stack.empty())
        {
            Frame& frame = stack.back();
            const uint64_t position = data.Position();
            if (frame.end != kOpenEnded)
            {
                if (position == frame.end)
                {
                    stack.pop_back();
                    continue;
                }
                if (position > frame.end)
                    return DcmNestingWalker::kMalformed;
            }
            if (frame.kind == FrameKind::kDataset && data.AtEnd())
            {
                stack.pop_back();
                continue;
            }
            uint8_t head[8];
            if (!data.Read(head, 8))
                return DcmNestingWalker::kMalformed;
            const bool little = frame.coding.little;
            const uint16_t group = Get16(head, little);
            const uint16_t element = Get16(head + 2, little);
            const uint32_t tag = static_cast<uint32_t>(group) << 16 | element;

            // Items and delimiters carry no VR in any encoding.
            if (group == 0xFFFE)
            {
                const uint64_t length = Get32(head + 4, little);
                const bool inSequence = frame.kind == FrameKind::kSequence || frame.kind == FrameKind::kPixelSequence;
                if (inSequence && tag == kSequenceDelimiterTag && frame.end == kOpenEnded)
                {
                    stack.pop_back();
                    continue;
                }
                if (!inSequence && tag == kItemDelimiterTag && frame.kind == FrameKind::kItem &&
                    frame.end == kOpenEnded)
                {
                    stack.pop_back();
                    continue;
                }
                if (!inSequence || tag != kItemTag)
                    return DcmNestingWalker::kMalformed;
                if (frame.kind == FrameKind::kPixelSequence)
                {
                    if (length == kUndefined || !Fits(data, frame, length) || !data.Skip(length))
                        return DcmNestingWalker::kMalformed;
                    continue;
                }
                if (length != kUndefined && !Fits(data, frame, length))
                    return DcmNestingWalker::kMalformed;
                const uint64_t end = length == kUndefined ? kOpenEnded : data.Position() + length;
                const Coding itemCoding = frame.coding;
                const int depth = frame.depth;
                stack.push_back(Frame{FrameKind::kItem, end, itemCoding, depth, {}});
                continue;
            }
            if (frame.kind == FrameKind::kSequence || frame.kind == FrameKind::kPixelSequence)
                return DcmNestingWalker::kMalformed;

            // An element of the dataset or of an item.
            uint64_t length = 0;
            bool sequence = false;
            bool contentImplicit = frame.coding.implicit;
            if (frame.coding.implicit)
            {
                length = Get32(head + 4, little);
                if (length == kUndefined)
                    sequence = tag != kPixelDataTag;
                else if (group % 2 == 1 && element >= 0x0010 && element <= 0x00FF)
                {
                    // A private creator: remembered for the dictionary look-up
                    // of the elements of its block.
                    if (length <= kMaxCreatorLength)
                    {
                        char name[kMaxCreatorLength];
                        if (!Fits(data, frame, length) || !data.Read(name, static_cast<size_t>(length)))
                            return DcmNestingWalker::kMalformed;
                        frame.creators[static_cast<uint32_t>(group) << 8 | element] =
                            TrimUID(name, static_cast<size_t>(length));
                        continue;
                    }
                }
                else
                {
                    const std::string* creator = nullptr;
                    if (group % 2 == 1 && element >= 0x1000)
                    {
                        auto found = frame.creators.find(static_cast<uint32_t>(group) << 8 | (element >> 8));
                        if (found != frame.creators.end())
                            creator = &found->second;
                    }
                    sequence = DictionarySaysSequence(group, element, creator);
                }
            }
            else
            {
                const char vr[2] = {static_cast<char>(head[4]), static_cast<char>(head[5])};
                const bool standard = IsStandardVR(vr);
                if (!ReadExplicitLength(data, head, little, length))
                    return DcmNestingWalker::kMalformed;
                const bool isSQ = vr[0] == 'S' && vr[1] == 'Q';
                // The parser reads a VR it does not know, of two capitals,
                // as UN.
                const bool isUN = (vr[0] == 'U' && vr[1] == 'N') ||
                                  (!standard && IsUpper(static_cast<uint8_t>(vr[0])) &&
                                   IsUpper(static_cast<uint8_t>(vr[1])));
                if (length == kUndefined)
                {
                    // Undefined-length UN is a sequence of implicit VR little
                    // endian, at the pixel data's tag as well; any other VR
                    // there holds encapsulated pixel data.
                    sequence = isSQ || isUN || tag != kPixelDataTag;
                    contentImplicit = isUN;
                }
                else
                    sequence = isSQ;
            }

            if (length == kUndefined && !sequence)
            {
                stack.push_back(Frame{FrameKind::kPixelSequence, kOpenEnded, frame.coding, frame.depth, {}});
                continue;
            }
            if (sequence)
            {
                const int depth = frame.depth + 1;
                if (depth > m_Layout.m_nMaxDepth)
                    m_Layout.m_nMaxDepth = depth;
                if (depth > m_nMaxDepth)
                    return DcmNestingWalker::kTooDeep;
                if (length != kUndefined && !Fits(data, frame, length))
                    return DcmNestingWalker::kMalformed;
                const uint64_t end = length == kUndefined ? kOpenEnded : data.Position() + length;
                const Coding inner = contentImplicit ? Coding{true, true} : frame.coding;
                stack.push_back(Frame{FrameKind::kSequence, end, inner, depth, {}});
                continue;
            }
            if (!Fits(data, frame, length) || !data.Skip(length))
                return DcmNestingWalker::kMalformed;
        }
        return DcmNestingWalker::kOk;
    }

    // The value fits in what is left of its frame and of the stream.
    static bool Fits(DcmByteSource& data, const Frame& frame, uint64_t length)
    {
        const uint64_t position = data.Position();
        if (frame.end != kOpenEnded && length > frame.end - position)
            return false;
        const uint64_t remaining = data.Remaining();
        return remaining == DcmByteSource::kUnknown || length <= remaining;
    }

    DcmByteSource& m_Source;
    int m_nMaxDepth;
    DcmStreamLayout& m_Layout;
};
} // namespace

const uint64_t DcmNestingWalker::kMaxInflatedBytes = UJpegDecoder::kMaxDecodedBytes;

DcmNestingWalker::Result DcmNestingWalker::Walk(DcmByteSource& source, int maxDepth, DcmStreamLayout& layout)
{
    Walker walker(source, maxDepth, layout);
    const Result result = walker.Run();
    // Whatever the walk made of bytes it did not get, a read the machine
    // refused is no verdict on them.
    return source.Failure().Failed() ? kReadFailed : result;
}

DcmNestingWalker::Result DcmNestingWalker::WalkFile(const char* path, int maxDepth, DcmStreamLayout& layout)
{
    std::unique_ptr<DcmByteSource> source = DcmByteSource::OpenFile(path);
    if (!source)
    {
        layout = DcmStreamLayout();
        return kNotDicom;
    }
    return Walk(*source, maxDepth, layout);
}

DcmNestingWalker::Result DcmNestingWalker::WalkMemory(const uint8_t* data, size_t size, int maxDepth,
                                                      DcmStreamLayout& layout)
{
    std::unique_ptr<DcmByteSource> source = DcmByteSource::FromMemory(data, size);
    return Walk(*source, maxDepth, layout);
}
