#pragma once

#include "UCacheSubSystem.h"
#include "UFontDriver.h"
#include "ZufBaseExport.h"

#include <atomic>
#include <cstdint>
#include <memory>

class ULockBase;

// One font file read through FreeType (TrueType, OpenType, PCF, BDF and
// Type 1). Every FreeType call of every driver is made under one
// process-wide recursive lock, which also guards the two glyph caches
// (except the kept glyph dimensions MeasureGlyph reads, which are atomic). A
// file that FreeType cannot open still gives a driver: IsValid is false and
// it answers every request with empty grids and zero metrics.
class ZUF_BASE_EXPORT UFreeTypeFontDriver : public UFontDriver
{
public:
    enum SUPPORTED_FILE_TYPE : int32_t
    {
        TTF = 0,
        PCF = 1,
        BDF = 2,
        PFB = 3,
        OTF = 4,
        UNSUPPORTED = 5
    };

    // `size` is in points at the display resolution of RudevUrudev.
    UFreeTypeFontDriver(const char* path, long size);
    ~UFreeTypeFontDriver() override;

    unsigned IndexOf(char16_t code) override;
    UFontGlyphGrids GenerateGrids(unsigned glyph) override;
    // A kept glyph is answered from the table without the lock; the first
    // request renders and keeps it as GenerateGrids does.
    UFontGlyphDim MeasureGlyph(unsigned glyph) override
    {
        UFontGlyphDim dim;
        const UCacheSubSystem::DimArray* dims = m_Dims.load(std::memory_order_acquire);
        if (dims != nullptr && dims->Find(glyph, dim))
            return dim;
        return UFontDriver::MeasureGlyph(glyph);
    }
    UFontGlyphGrids GenerateOutLine(unsigned glyph, int strokeWidth) override;
    void RenderGrids(UPointExport* receiver, int x, int y, UFontGlyphGrids& grids, int underlinePosition,
                     int underlineThickness, int strikeoutPosition, int strikeoutThickness) const override;
    void SetCharSize(int width, int size) override;
    int LineHeight() const override;
    int Ascent() const override;
    int Descent() const override;
    int UnderlinePosition() const override;
    int UnderlineThickness() const override;
    int StrikeoutPosition() const override;
    int StrikeoutThickness() const override;
    bool IsUseUnicode() const override;
    int GetExtraCharYOffset() override { return m_ExtraYOffset; }

    bool IsValid() const { return m_bValid; }
    void SetExtraCharYOffset(int offset) { m_ExtraYOffset = offset; }
    SUPPORTED_FILE_TYPE FileType() const { return m_FileType; }

    // Whole pixels by which the extended face's ascender exceeds the ASCII
    // face's, both at their sizes at the display resolution.
    static int AlignFont(const char* ascPath, int ascSize, const char* extPath, int extSize);
    // The face's family (style) name into buffer, terminated; false when the
    // face cannot be opened, has none or it does not fit.
    static bool GetFamilyName(const char* path, char* buffer, unsigned char bufferSize);
    static bool GetStyleName(const char* path, char* buffer, unsigned char bufferSize);

    // The lock every FreeType call is made under.
    static ULockBase& FreeTypeLock();

private:
    struct FaceRecord;

    static SUPPORTED_FILE_TYPE GetFileType(const char* path);
    void SelectCharMap();
    // Rendered glyph in the slot into the grid cache; the cached record.
    UFontGlyphGrids CacheRenderedSlot(uint32_t glyph, int loadedFormat, const UFontGlyphGrids& metrics) const;
    // Height of the face in font units; 0 without a face.
    int FaceHeight() const;

    // The glyph dimensions of the current size, read by MeasureGlyph
    // without the lock; kept beside the vtable pointer, which measuring has
    // just read anyway.
    std::atomic<const UCacheSubSystem::DimArray*> m_Dims{nullptr};
    std::unique_ptr<FaceRecord> m_pFace;
    int32_t m_ExtraYOffset = 0;
    SUPPORTED_FILE_TYPE m_FileType = UNSUPPORTED;
    std::unique_ptr<char[]> m_pPath;
    bool m_bValid = true;
};
