#pragma once

#include "ZufBaseExport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class UDIB;
class UFile;
class UPictureGlyph;
class URtfPicStrategy;
struct UImagePrintParam;

// The body of an RTF document while the RTF visitor walks the glyph tree.
// Text goes into blocks of fixed size that are never moved, only added or
// reused. A picture takes a block of its own that holds the picture glyph
// and the RTF picture prefix; its data is made only when the body is
// written, one picture at a time, so that a report with many pictures never
// holds more than one encoding in memory.
class ZUF_BASE_EXPORT RtfFile
{
public:
    static constexpr size_t kBlockSize = 512;
    // Bytes of text a block holds; the bytes after them stay zero.
    static constexpr size_t kTextCapacity = 506;
    // The byte that tells a picture block from a text block (0).
    static constexpr size_t kKindByte = 507;
    static constexpr unsigned char RTF_BITMAP_FLAG = 0x7F;
    // The bitmap information header stored in a bitmap picture block.
    static constexpr size_t BMP_HSZ = 40;
    // Longest prefixes a picture block holds, with their zero byte.
    static constexpr size_t kBmpPrefixCapacity = 458;
    static constexpr size_t kJpgPrefixCapacity = 498;
    // Picture data goes out in pieces of at most this many bytes.
    static constexpr size_t kJpgPieceBytes = 10240;

    struct RtfBolck
    {
        unsigned char buffer[kBlockSize];
        uint64_t count;
    };

    RtfFile();
    ~RtfFile();

    RtfFile(const RtfFile&) = delete;
    RtfFile& operator=(const RtfFile&) = delete;

    // Appends the bytes (up to the first zero byte of a C string); a full
    // block continues in the next one.
    void AddText(const char* text);
    void AddText(const std::string& text);

    // Stores a picture in a block of its own: the prefix text, for the
    // bitmap form the 40-byte information header, and the glyph, which must
    // outlive OutPut. Text added afterwards starts in the next block.
    void AddBmpPict(const std::string& prefix, const unsigned char* header, UPictureGlyph* glyph);
    void AddJpgPict(const std::string& prefix, UPictureGlyph* glyph);

    // Turns the trailing "\par\r\n" of the text into "\cell ". False when
    // it could not be done (a picture block ends the body, or the six bytes
    // straddle a block that cannot be changed): the caller then writes
    // "\cell " itself.
    bool ReplacePar();

    // Empty again; the blocks stay allocated for reuse.
    void Reset();

    // Writes the text and pictures in order. False at the first write that
    // wrote less than asked, or at a picture whose glyph has no file name.
    bool OutPut(UFile& file);

    // Neither is owned; the parameters may be null (pictures unadjusted).
    void SetPicStrategy(URtfPicStrategy* strategy) { m_pStrategy = strategy; }
    void SetPrintImageParam(UImagePrintParam* param) { m_pImageParam = param; }

    // The blocks in use are 0 to CurrentIndex().
    size_t BlockCount() const { return m_Blocks.size(); }
    size_t CurrentIndex() const { return m_nCurrent; }
    const RtfBolck& Block(size_t index) const { return *m_Blocks[index]; }
    static bool IsPictureBlock(const RtfBolck& block) { return block.buffer[kKindByte] == RTF_BITMAP_FLAG; }

private:
    void GotoNextBlock();
    void AddText(const char* text, size_t length);
    // A new block for a picture, marked and filled so that text goes on
    // in the block after it.
    RtfBolck& StartPictureBlock(UPictureGlyph* glyph, bool jpeg);
    bool PrintRtfPict(UFile& file, const RtfBolck& block);
    bool PrintRtfBmpPict(UFile& file, const RtfBolck& block, const UDIB& dib);
    bool PrintRtfJpgPict(UFile& file, const RtfBolck& block, UDIB& dib);

    std::vector<RtfBolck*> m_Blocks; // owned
    RtfBolck* m_pCurrent;
    size_t m_nCurrent = 0;
    URtfPicStrategy* m_pStrategy = nullptr;
    UImagePrintParam* m_pImageParam = nullptr;
};
