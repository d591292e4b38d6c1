#pragma once

#include "UDIB.h"
#include "UGlyph.h"
#include "ZufBaseExport.h"

#include <string>

// A picture: a bitmap and the file it came from. The x-scale is the width in
// per cent of the usable page width (0: natural width); left and right
// margins are in per cent of the usable page width, top and bottom of the
// usable page height. With need-to-delete-origin-file set, the file is
// deleted when the glyph is destroyed.
class ZUF_BASE_EXPORT UPictureGlyph : public UGlyph
{
public:
    // An empty bitmap of the given size; horizontal margin for left and
    // right, vertical for top and bottom.
    UPictureGlyph(UGlyphContainer* parent, const char* fileName, int width, int height, int bitCount, double xScale,
                  double hMargin, double vMargin);
    UPictureGlyph(UGlyphContainer* parent, const char* fileName, int width, int height, int bitCount, double xScale,
                  double leftMargin, double rightMargin, double topMargin, double bottomMargin);
    // Named by a process-wide counter ("1", "2", ...); copies the bitmap's
    // pixels when one is given.
    UPictureGlyph(UGlyphContainer* parent, const UDIB* picture, double xScale, double hMargin, double vMargin);
    // Copies file name, x-scale, margins and the delete flag; the bitmap has
    // the source's size and depth and no pixels of it.
    UPictureGlyph(UGlyphContainer* parent, const UPictureGlyph& source);
    ~UPictureGlyph() override;
    void Accept(UGlyphVisitor& visitor) override;

    // Both return true and do nothing here; a subclass reads its file.
    virtual bool LoadDib();
    virtual bool ReleaseDib();

    std::string& FileName() { return m_strFileName; }
    UDIB& OriginalPicture() { return m_Picture; }
    double XScale() const { return m_dXScale; }
    double LeftMargin() const { return m_dLeftMargin; }
    double RightMargin() const { return m_dRightMargin; }
    double TopMargin() const { return m_dTopMargin; }
    double BottomMargin() const { return m_dBottomMargin; }
    void SetNeedToDelOriginFile(bool need) { m_bNeedToDelOriginFile = need; }

    // For test programs: the picture-name counter back at 0.
    static void ResetForTesting();

private:
    friend class UGlyphPrivateAccess;

    void SetFileName(const std::string& name) { m_strFileName = name; }
    // Copies the bitmap; nothing for null.
    void SetPicture(const UDIB* picture);
    void SetXScale(double scale) { m_dXScale = scale; }
    // Margins not greater than 0 are reported and stored all the same.
    void SetLeftMargin(double x);
    void SetRightMargin(double x);
    void SetTopMargin(double y);
    void SetBottomMargin(double y);
    int OriginalWidth() const { return m_Picture.Width(); }
    int OriginalHeight() const { return m_Picture.Height(); }
    // A clone that also carries the source's pixels.
    UPictureGlyph* Clone(UGlyphContainer* parent) const;

    std::string m_strFileName;
    UDIB m_Picture;
    double m_dXScale;
    double m_dLeftMargin;
    double m_dRightMargin;
    double m_dTopMargin;
    double m_dBottomMargin;
    bool m_bNeedToDelOriginFile = false;
};
