#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

class UImage;

// Shows a block of 32-bit pixels, row by row, that someone else owns: the
// icon library or the caller. The picture remembers the block's own width
// and height, so that growing the widget later never reads past the block.
class ZUF_GUI_EXPORT UPicture : public UWidget
{
public:
    UPicture(UObject* parent, int id, short x, short y, short width, short height);
    ~UPicture() override;

    const char* GetClassName() const override { return "UPicture"; }
    int GetType() const override { return 16; }
    using UWidget::GetWidgetState;
    UWidgetState GetWidgetState() override;
    // Not owned; a block of the widget's present width x height. Repaints.
    virtual void SetPicData(const unsigned* pixels);
    // A picture block of the image manager: byte 1 the width, byte 2 the
    // height; the picture takes that size and shows the block's image.
    virtual void SetPicDataPtr(const unsigned char* pic_struct);
    // The icon of the name; the picture takes its size.
    virtual void LoadPicture(const char* name);
    // The image's pixels; the widget keeps its own size.
    virtual void LoadPicture(const UImage* image);

    // Not owned; a block of width x height pixels. Repaints.
    void SetPicData(const unsigned* pixels, int width, int height);
    const unsigned* GetPicData() const { return m_pPicData; }
    // The size of the block shown; painting copies no more than this.
    int GetPicWidth() const { return m_nPicWidth; }
    int GetPicHeight() const { return m_nPicHeight; }
    bool GetPaintAllRect() const { return m_bPaintAllRect; }
    void SetPaintAllRect(bool all) { m_bPaintAllRect = all; }
    bool BgColorMasked() const { return m_bColorMasked; }
    unsigned MaskedBgColor() const { return m_nMaskedBgColor; }
    // Masking makes the picture transparent to its parent.
    void SetMaskedBgColor(unsigned colour, bool masked);
    void SeBgColorMasked(bool masked);

private:
    void ApplyMasked(bool masked);

    const unsigned* m_pPicData;
    int m_nPicWidth;
    int m_nPicHeight;
    unsigned m_nMaskedBgColor;
    bool m_bColorMasked;
    bool m_bPaintAllRect;
};
