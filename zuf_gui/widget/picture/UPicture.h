#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

class UImage;

// Shows a block of 32-bit pixels (width times height of the widget, row by
// row) that someone else owns: the icon library or the caller.
class ZUF_GUI_EXPORT UPicture : public UWidget
{
public:
    UPicture(UObject* parent, int id, short x, short y, short width, short height);
    ~UPicture() override;

    const char* GetClassName() const override { return "UPicture"; }
    int GetType() const override { return 16; }
    using UWidget::GetWidgetState;
    UWidgetState GetWidgetState() override;
    // Not owned; repaints.
    virtual void SetPicData(const unsigned* pixels);
    // The icon of the name; the picture takes its size.
    virtual void LoadPicture(const char* name);
    // The image's pixels, at the picture's own size.
    virtual void LoadPicture(const UImage* image);

    const unsigned* GetPicData() const { return m_pPicData; }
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
    unsigned m_nMaskedBgColor;
    bool m_bColorMasked;
    bool m_bPaintAllRect;
};
