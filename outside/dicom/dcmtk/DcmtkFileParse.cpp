#include "DcmtkFileParse.h"

#include "DcmByteSource.h"
#include "DcmDescriptorStream.h"
#include "DcmtkArena.h"
#include "DcmtkDataset.h"
#include "DcmtkFileWriter.h"
#include "DcmtkLibrary.h"
#include "UDcmTextCodec.h"
#include "UException.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcistrmb.h>
#include <dcmtk/dcmdata/dcmetinf.h>
#include <dcmtk/dcmdata/dcsequen.h>
#include <dcmtk/dcmdata/dcxfer.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <cstdio>
#include <deque>
#include <vector>

namespace
{
// Meta information longer than this is no file's.
constexpr uint64_t kMaxMetaBytes = 1 << 20;
constexpr uint32_t kSopInstanceUidTag = 0x00080018u;
constexpr const char* kLogger = "zuvavir.dicom";

E_TransferSyntax DatasetSyntax(const DcmStreamLayout& layout)
{
    switch (layout.m_eEncoding)
    {
    case DcmStreamLayout::kImplicitLittle:
        return EXS_LittleEndianImplicit;
    case DcmStreamLayout::kExplicitBig:
        return EXS_BigEndianExplicit;
    case DcmStreamLayout::kDeflatedExplicitLittle:
        return EXS_DeflatedLittleEndianExplicit;
    case DcmStreamLayout::kExplicitLittle:
        break;
    }
    // A syntax DCMTK knows keeps its identity (the pixel data's codec is
    // chosen by it); any other is read as what it is on the wire.
    const DcmXfer named(layout.m_strTransferSyntax.c_str());
    const E_TransferSyntax xfer = named.getXfer();
    if (xfer != EXS_Unknown && named.isExplicitVR() && named.getByteOrder() == EBO_LittleEndian &&
        named.getStreamCompression() == ESC_none)
        return xfer;
    return EXS_LittleEndianExplicit;
}

// Walks the parsed tree without recursion: the deepest nesting of
// sequences, and whether any sequence or item had an undefined length.
int TreeDepth(DcmItem* root, bool& undefinedLengths)
{
    struct Pending
    {
        DcmItem* item;
        int depth;
    };
    std::vector<Pending> stack{{root, 0}};
    int deepest = 0;
    while (!stack.empty())
    {
        const Pending next = stack.back();
        stack.pop_back();
        // Stepped from one element to the next: reaching an element by its
        // index walks the list from its start every time.
        for (DcmObject* element = next.item->nextInContainer(nullptr); element != nullptr;
             element = next.item->nextInContainer(element))
        {
            if (element->ident() != EVR_SQ)
                continue;
            auto* sequence = static_cast<DcmSequenceOfItems*>(element);
            if (sequence->getLengthField() == DCM_UndefinedLength)
                undefinedLengths = true;
            const int depth = next.depth + 1;
            if (depth > deepest)
                deepest = depth;
            for (DcmObject* object = sequence->nextInContainer(nullptr); object != nullptr;
                 object = sequence->nextInContainer(object))
            {
                auto* item = static_cast<DcmItem*>(object);
                if (item->getLengthField() == DCM_UndefinedLength)
                    undefinedLengths = true;
                stack.push_back(Pending{item, depth});
            }
        }
    }
    return deepest;
}

// One replaced element, kept so the parsed content can be put back.
struct Swap
{
    DcmItem* owner;
    DcmElement* original;
    DcmElement* replacement;
};

void Restore(std::vector<Swap>& swaps)
{
    for (auto it = swaps.rbegin(); it != swaps.rend(); ++it)
    {
        if (it->replacement != nullptr)
            delete it->owner->remove(it->replacement);
        if (it->original != nullptr)
            it->owner->insert(it->original, OFTrue);
    }
    swaps.clear();
}

// Puts `value` in place of the element `key` of `owner`, recording the swap.
// The new element keeps the VR the element has in the file, or takes the
// dictionary's when `dictionaryVR` is set (for an element whose VR the
// reader relies on).
bool Replace(DcmItem* owner, const DcmTagKey& key, const std::string& value, std::vector<Swap>& swaps,
             bool dictionaryVR = false)
{
    DcmElement* existing = nullptr;
    owner->findAndGetElement(key, existing, OFFalse);
    DcmTag tag = existing != nullptr && !dictionaryVR ? existing->getTag() : DcmTag(key);
    const DcmEVR vr = tag.getEVR();
    if (vr == EVR_SQ || vr == EVR_UN || vr == EVR_UNKNOWN || vr == EVR_UNKNOWN2B || vr == EVR_PixelData ||
        vr == EVR_OB || vr == EVR_OW || vr == EVR_ox || vr == EVR_na)
        return false;
    // With the VR the element has in the file: one made by the dictionary
    // would be of unknown VR for a private tag and take no text.
    DcmElement* replacement = nullptr;
    if (DcmItem::newDicomElementWithVR(replacement, tag).bad() || replacement == nullptr)
    {
        delete replacement;
        return false;
    }
    if (replacement->putString(value.c_str(), static_cast<Uint32>(value.size())).bad())
    {
        delete replacement;
        return false;
    }
    DcmElement* original = existing != nullptr ? owner->remove(existing) : nullptr;
    if (owner->insert(replacement, OFFalse).bad())
    {
        delete replacement;
        if (original != nullptr)
            owner->insert(original, OFTrue);
        return false;
    }
    swaps.push_back(Swap{owner, original, replacement});
    return true;
}

// How the texts of a VR are read; false for VRs that hold no texts of the
// character set.
bool TextKindOf(DcmEVR vr, UDcmTextCodec::Kind& kind)
{
    switch (vr)
    {
    case EVR_PN: kind = UDcmTextCodec::Kind::kPersonName; return true;
    case EVR_SH:
    case EVR_LO:
    case EVR_UC: kind = UDcmTextCodec::Kind::kValues; return true;
    case EVR_ST:
    case EVR_LT:
    case EVR_UT: kind = UDcmTextCodec::Kind::kText; return true;
    default: return false;
    }
}

constexpr const char* kUTF8CharacterSet = "ISO_IR 192";

// Stores every text of the tree that is not plain ASCII as UTF-8 and names
// "ISO_IR 192" as the character set of the dataset and of every item that
// named one of its own, recording the swaps. An item's own Specific
// Character Set applies to its subtree. Walked without recursion.
bool ConvertTextsToUTF8(DcmDataset* data, std::vector<Swap>& swaps)
{
    struct Pending
    {
        DcmItem* item;
        const UDcmTextCodec* codec;
    };
    std::deque<UDcmTextCodec> codecs;
    std::vector<Pending> stack{{data, nullptr}};
    bool first = true;
    while (!stack.empty())
    {
        Pending next = stack.back();
        stack.pop_back();
        OFString charset;
        const bool names = next.item->findAndGetOFStringArray(DCM_SpecificCharacterSet, charset, OFFalse).good();
        if (names || next.codec == nullptr)
        {
            codecs.emplace_back(charset.c_str());
            next.codec = &codecs.back();
        }
        struct Change
        {
            DcmTagKey key;
            std::string value;
        };
        std::vector<Change> changes;
        // Read as CS whatever VR the file gave it: a reader finds the
        // character set it names.
        if ((names || first) && !Replace(next.item, DCM_SpecificCharacterSet, kUTF8CharacterSet, swaps, true))
            return false;
        first = false;
        for (DcmObject* object = next.item->nextInContainer(nullptr); object != nullptr;
             object = next.item->nextInContainer(object))
        {
            if (object->ident() == EVR_SQ)
            {
                auto* sequence = static_cast<DcmSequenceOfItems*>(object);
                for (DcmObject* item = sequence->nextInContainer(nullptr); item != nullptr;
                     item = sequence->nextInContainer(item))
                    stack.push_back(Pending{static_cast<DcmItem*>(item), next.codec});
                continue;
            }
            UDcmTextCodec::Kind kind;
            auto* element = static_cast<DcmElement*>(object);
            if (object->getTag() == DCM_SpecificCharacterSet || !TextKindOf(object->ident(), kind) ||
                element->getLength() == 0)
                continue;
            char* raw = nullptr;
            if (element->getString(raw).bad() || raw == nullptr)
                return false;
            const std::string bytes(raw, element->getLength());
            // ASCII reads the same in every set.
            const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != 0x1B; };
            if (std::all_of(bytes.begin(), bytes.end(), ascii))
                continue;
            std::string utf8;
            if (!next.codec->ToUTF8(bytes, kind, utf8))
                return false;
            changes.push_back({object->getTag(), utf8});
        }
        for (const Change& change : changes)
            if (!Replace(next.item, change.key, change.value, swaps))
                return false;
    }
    return true;
}
} // namespace

DcmtkFileParse::DcmtkFileParse(const char* path, uint64_t inMemoryBytes)
    : m_strPath(path != nullptr ? path : ""), m_nInMemoryBytes(std::min<uint64_t>(inMemoryBytes, DCM_MaxReadLength))
{
}

DcmtkFileParse::~DcmtkFileParse()
{
    Release();
}

void DcmtkFileParse::Release()
{
    m_pDataset.reset();
    m_pFile.reset();
    std::vector<unsigned char>().swap(m_vWhole);
    if (m_spFile)
        m_spFile.reset();
    else if (m_nFd >= 0)
        ::close(m_nFd);
    m_nFd = -1;
}

bool DcmtkFileParse::SystemFailed(const char* call, int error)
{
    DcmCallFailure failure;
    failure.Note(call, error != 0 ? error : EIO);
    m_strSystemFailure = failure.Words();
    return false;
}

bool DcmtkFileParse::ReadDataset(DcmFrmDataStruct::Dataset** dataset, int option)
{
    if (dataset != nullptr)
        *dataset = nullptr;
    if (dataset == nullptr || option != 0 || !Parse())
        return false;
    *dataset = m_pDataset.get();
    return true;
}

bool DcmtkFileParse::Parse()
{
    if (m_eState == State::kUnread)
    {
        m_strSystemFailure.clear();
        bool parsed = false;
        try
        {
            parsed = ParseOpenFile();
        }
        catch (const std::bad_alloc&)
        {
            SystemFailed("memory", ENOMEM);
        }
        m_eState = parsed ? State::kParsed : State::kFailed;
        if (m_eState == State::kFailed)
            Release();
    }
    return m_eState == State::kParsed;
}

DcmtkFileParse::SmallRead DcmtkFileParse::ReadSmallDataset(DcmDataset* data, uint64_t fileSize)
{
    // A deflated dataset may grow past the limit once inflated: it takes the
    // stream. So does an empty one, which the stream reads as it always has.
    if (m_Layout.m_eEncoding == DcmStreamLayout::kDeflatedExplicitLittle || fileSize <= m_Layout.m_nDatasetOffset ||
        fileSize - m_Layout.m_nDatasetOffset > m_nInMemoryBytes)
        return SmallRead::kNotTaken;
    const size_t size = static_cast<size_t>(fileSize - m_Layout.m_nDatasetOffset);
    std::vector<unsigned char> body;
    const unsigned char* bytes = nullptr;
    if (!m_vWhole.empty() && fileSize == m_vWhole.size())
        bytes = m_vWhole.data() + m_Layout.m_nDatasetOffset;
    else
    {
        body.resize(size);
        const std::int64_t read = m_spFile->ReadAt(body.data(), body.size(), m_Layout.m_nDatasetOffset);
        if (read < 0)
        {
            m_strSystemFailure = m_spFile->LastFailure().Words();
            return SmallRead::kFailed;
        }
        if (read != static_cast<std::int64_t>(body.size()))
            return SmallRead::kNotTaken; // changed since the walk: the stream reads what is there now
        bytes = body.data();
    }
    DcmInputBufferStream stream;
    stream.setBuffer(bytes, static_cast<offile_off_t>(size));
    stream.setEos();
    data->transferInit();
    const OFCondition read = data->read(stream, DatasetSyntax(m_Layout), EGL_noChange, DCM_MaxReadLength);
    data->transferEnd();
    return read.good() && stream.eos() ? SmallRead::kRead : SmallRead::kFailed;
}

bool DcmtkFileParse::ParseOpenFile()
{
    // What the machine refuses here (an open, a read, memory) is no verdict
    // on the file: it is said in SystemFailure.
    if (!DcmtkLibrary::EnsureStarted())
        return SystemFailed("the toolkit's set-up", ENOMEM);
    m_nFd = ::open(m_strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_nFd < 0)
        return SystemFailed("open", errno);
    struct stat viaFd;
    if (::fstat(m_nFd, &viaFd) != 0)
        return SystemFailed("fstat", errno);
    // Only a regular file holds a DICOM file's bytes.
    if (!S_ISREG(viaFd.st_mode))
        return false;
    // A file no bigger than a small dataset is read once: the walk, the meta
    // information and the dataset all read these bytes.
    m_vWhole.clear();
    if (viaFd.st_size > 0 && static_cast<uint64_t>(viaFd.st_size) <= m_nInMemoryBytes)
    {
        m_vWhole.resize(static_cast<size_t>(viaFd.st_size));
        ssize_t read = 0;
        do
            read = ::pread(m_nFd, m_vWhole.data(), m_vWhole.size(), 0);
        while (read < 0 && errno == EINTR);
        if (read < 0)
            return SystemFailed("pread", errno);
        if (read != static_cast<ssize_t>(m_vWhole.size()))
            m_vWhole.clear(); // changed since: read through the descriptor as any other file
    }
    {
        std::unique_ptr<DcmByteSource> source = m_vWhole.empty()
                                                    ? DcmByteSource::OverDescriptor(m_nFd)
                                                    : DcmByteSource::FromMemory(m_vWhole.data(), m_vWhole.size());
        if (!source)
            return SystemFailed("fstat", errno);
        const DcmNestingWalker::Result walk = DcmNestingWalker::Walk(*source, kMaxNesting, m_Layout);
        if (walk == DcmNestingWalker::kReadFailed)
        {
            m_strSystemFailure = source->Failure().Words();
            return false;
        }
        if (walk == DcmNestingWalker::kInflatesTooFar)
            USysLog::Instance()->Error(kLogger, UStrLogItem("DcmtkFileParse, %s refused: its deflated dataset "
                                                            "inflates to more than the %llu bytes a dataset may take",
                                                            m_strPath.c_str(),
                                                            static_cast<unsigned long long>(
                                                                DcmNestingWalker::kMaxInflatedBytes)));
        if (walk != DcmNestingWalker::kOk)
            return false;
    }
    if (m_Layout.m_nDatasetOffset > kMaxMetaBytes)
        return false;

    if (m_vWhole.empty() && ::fstat(m_nFd, &viaFd) != 0)
        return SystemFailed("fstat", errno);
    // From here on the descriptor is read through the file that DCMTK's
    // streams share.
    m_spFile = std::make_shared<DcmDescriptorFile>(m_nFd, static_cast<uint64_t>(viaFd.st_size));

    m_pFile = std::make_unique<DcmFileFormat>();
    DcmMetaInfo* meta = m_pFile->getMetaInfo();
    DcmDataset* data = m_pFile->getDataset();
    if (m_Layout.m_nDatasetOffset > 0)
    {
        std::vector<unsigned char> head;
        if (m_vWhole.empty())
        {
            head.resize(static_cast<size_t>(m_Layout.m_nDatasetOffset));
            const std::int64_t read = m_spFile->ReadAt(head.data(), head.size(), 0);
            if (read < 0)
            {
                m_strSystemFailure = m_spFile->LastFailure().Words();
                return false;
            }
            if (read != static_cast<std::int64_t>(head.size()))
                return false;
        }
        DcmInputBufferStream stream;
        stream.setBuffer(m_vWhole.empty() ? head.data() : m_vWhole.data(),
                         static_cast<offile_off_t>(m_Layout.m_nDatasetOffset));
        stream.setEos();
        meta->transferInit();
        const OFCondition read = meta->read(stream, EXS_Unknown, EGL_noChange, DCM_MaxReadLength);
        meta->transferEnd();
        if (read.bad())
        {
            m_strSystemFailure = DcmtkLibrary::SystemWords(read);
            return false;
        }
    }
    // The parser's meta information must name the syntax the walk used.
    OFString syntax;
    meta->findAndGetOFString(DCM_TransferSyntaxUID, syntax);
    std::string named(syntax.c_str(), syntax.length());
    while (!named.empty() && (named.back() == ' ' || named.back() == '\0'))
        named.pop_back();
    if (named != m_Layout.m_strTransferSyntax)
        return false;

    const SmallRead small = ReadSmallDataset(data, static_cast<uint64_t>(viaFd.st_size));
    if (small == SmallRead::kFailed)
        return false;
    // DCMTK reads the rest through a stream over the descriptor, and each
    // value it left there through another made as the value is read.
    if (small == SmallRead::kNotTaken)
    {
        // Opened at the file's start and moved on, not opened at the offset:
        // values left in the file are found again by the stream's position,
        // which counts from where the stream was opened.
        const std::unique_ptr<DcmInputStream> stream(DcmDescriptorFile::NewStream(m_spFile, 0));
        if (stream->skip(static_cast<offile_off_t>(m_Layout.m_nDatasetOffset)) !=
            static_cast<offile_off_t>(m_Layout.m_nDatasetOffset))
            return false;
        const std::uint64_t failedBefore = m_spFile->FailureCount();
        data->transferInit();
        const OFCondition read = data->read(*stream, DatasetSyntax(m_Layout), EGL_noChange, DCM_MaxReadLength);
        data->transferEnd();
        // A refused read ends the stream as the file's end would: whatever
        // the parser made of that, the machine refused it.
        if (m_spFile->FailureCount() != failedBefore)
        {
            m_strSystemFailure = m_spFile->LastFailure().Words();
            return false;
        }
        if (read.bad())
            m_strSystemFailure = DcmtkLibrary::SystemWords(read);
        if (read.bad() || !stream->eos())
            return false;
    }

    // The walk bounded the nesting already; the tree is checked as well, so
    // that nothing deeper than allowed reaches a caller, and a walk that
    // missed a sequence the parser found is reported.
    const int depth = TreeDepth(data, m_bUndefinedLengths);
    ZUF_ASSERT_MSG(depth <= m_Layout.m_nMaxDepth, "the structure walk missed a nested sequence");
    if (depth > kMaxNesting)
        return false;
    m_pDataset = std::make_unique<DcmtkDataset>(data, meta);
    m_pDataset->Arena().SetFile(m_spFile.get());
    return true;
}

bool DcmtkFileParse::ReadsBack(const char* path, const std::vector<std::pair<uint32_t, std::string>>& expected) const
{
    DcmtkFileParse again(path, m_nInMemoryBytes);
    DcmFrmDataStruct::Dataset* dataset = nullptr;
    if (!again.ReadDataset(&dataset, 0))
        return false;
    DcmDataset* data = again.m_pFile->getDataset();
    for (const auto& [tag, text] : expected)
    {
        OFString read;
        const DcmTagKey key(static_cast<uint16_t>(tag >> 16), static_cast<uint16_t>(tag & 0xFFFF));
        if (data->findAndGetOFStringArray(key, read, OFFalse).bad() || read.c_str() != text)
            return false;
    }
    return true;
}

bool DcmtkFileParse::WriteFile(const char* path, const std::vector<DcmFrmDataStruct::TagValuePair>& replacements,
                               const WriteOptions& options)
{
    if (path == nullptr || path[0] == '\0' || !Parse())
        return false;
    DcmDataset* data = m_pFile->getDataset();
    DcmMetaInfo* meta = m_pFile->getMetaInfo();
    const bool hasMeta = meta->card() > 0;
    // Meta elements misplaced in the dataset would be written first and be
    // read back as meta information: such a file is not rewritten.
    for (unsigned long i = 0; i < data->card(); ++i)
        if (data->getElement(i)->getGTag() == 0x0002)
            return false;
    // Without meta information the dataset's first element (the lowest tag)
    // is what tells a reader the file is DICOM.
    if (!hasMeta && (data->card() == 0 || !DcmNestingWalker::StartsLikeDicom(data->getElement(0)->getGTag())))
        return false;
    std::vector<Swap> swaps;
    bool accepted = !options.inUTF8 || ConvertTextsToUTF8(data, swaps);
    for (const DcmFrmDataStruct::TagValuePair& pair : replacements)
    {
        if (!accepted)
            break;
        const uint16_t group = static_cast<uint16_t>(pair.m_nTag >> 16);
        const DcmTagKey key(group, static_cast<uint16_t>(pair.m_nTag & 0xFFFF));
        // The meta information follows the dataset; delimiters and the pixel
        // data are no texts.
        if (group == 0x0002 || group == 0xFFFE || key == DCM_PixelData || !Replace(data, key, pair.m_strValue, swaps))
        {
            accepted = false;
            break;
        }
        if (pair.m_nTag == kSopInstanceUidTag && hasMeta &&
            !Replace(meta, DCM_MediaStorageSOPInstanceUID, pair.m_strValue, swaps))
        {
            accepted = false;
            break;
        }
    }
    const bool completeMeta = hasMeta && meta->tagExists(DCM_TransferSyntaxUID);
    // The meta information's group length follows what it now holds.
    if (accepted && completeMeta && meta->tagExists(DCM_FileMetaInformationGroupLength))
    {
        Uint32 length = 0;
        for (unsigned long i = 0; i < meta->card(); ++i)
        {
            DcmElement* element = meta->getElement(i);
            if (element->getTag() != DCM_FileMetaInformationGroupLength)
                length += element->calcElementLength(EXS_LittleEndianExplicit, EET_ExplicitLength);
        }
        accepted = Replace(meta, DCM_FileMetaInformationGroupLength, std::to_string(length), swaps);
    }
    // Only a file that reads back is written: it parses again, with the
    // values put in place and, in UTF-8, the character set that says so.
    // (A dataset without meta information whose bytes put "DICM" where a
    // preamble would end reads as another file, for one.)
    std::vector<std::pair<uint32_t, std::string>> expected;
    if (accepted)
    {
        for (const DcmFrmDataStruct::TagValuePair& pair : replacements)
        {
            OFString text;
            const DcmTagKey key(static_cast<uint16_t>(pair.m_nTag >> 16), static_cast<uint16_t>(pair.m_nTag & 0xFFFF));
            data->findAndGetOFStringArray(key, text, OFFalse);
            expected.emplace_back(pair.m_nTag, std::string(text.c_str(), text.length()));
        }
        if (options.inUTF8)
            expected.emplace_back(0x00080005u, kUTF8CharacterSet);
    }
    // The caller's own check first: it learns of every file it refuses.
    const auto readsBack = [&](const char* writtenPath) {
        return (!options.check || options.check(writtenPath)) && ReadsBack(writtenPath, expected);
    };
    bool written = false;
    if (accepted)
        written = DcmtkFileWriter::Write(*m_pFile, path, data->getOriginalXfer(),
                                         m_bUndefinedLengths ? EET_UndefinedLength : EET_ExplicitLength,
                                         !hasMeta       ? DcmtkFileWriter::Layout::kDatasetOnly
                                         : completeMeta ? DcmtkFileWriter::Layout::kMetaAsIs
                                                        : DcmtkFileWriter::Layout::kMetaCompleted,
                                         readsBack);
    Restore(swaps);
    return written;
}
