#pragma once

#include "UAbstractUIDelegate.h"
#include "ZufGuiExport.h"

#include <string>

// The base delegate of widgets: paints the background (a pasted skin image
// or a colour), the caption (one line or wrapped) and the border, and
// answers a widget's colours from its skin entry (type code and state) and
// the colour group of its style. The delegates of the widget kinds derive
// from it and replace single steps through the virtual table.
class ZUF_GUI_EXPORT UWidgetUIDelegate : public UAbstractUIDelegate
{
public:
    UWidgetUIDelegate();
    UWidgetUIDelegate(const UWidgetUIDelegate& other);
    UWidgetUIDelegate& operator=(const UWidgetUIDelegate& other);
    ~UWidgetUIDelegate() override;

    // InitPainter, then PaintEvent. Without a painter or a widget target
    // InitPainter reports and nothing is painted.
    void Paint(UPainter* painter, UGraphObject* target) override;
    // Gives the widget the style; reported and nothing else for null.
    void InitWidget(UGraphObject* target, UUIStyleType style) override;
    // The image name of the skin entry (type, state); empty unless set.
    const char* GetFolderFileName(int type, UWidgetState state, const UGraphObject* target) override;
    unsigned GetBkGroundColor(UWidget* target) override;
    bool IsImgPasteUiStyle() override;
    // Whether the caption under the mouse fits the widget's user area.
    bool MouseHabitatCaptionCanBeDisplayComplete(UWidget* target) override;
    unsigned GetFontColor(UWidget* target) override;
    // A plain UWidget; the factory is not used.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;

    // Paints the named image over the whole widget; "Not_Found" for an
    // empty name. The flag is not used.
    virtual void PaintImgByName(UWidget* target, const std::string& name, bool flag);
    // Background, caption and border, in this order.
    virtual void PaintEvent(UGraphObject* target);
    // Takes the painter for this paint and makes the widget's text font
    // the painter's font. Reported when either is null; the delegate then
    // forgets the painter of any earlier paint.
    virtual void InitPainter(UPainter* painter, UWidget* target);
    virtual void PaintBkGround(UWidget* target);
    virtual void PaintBkGround(UWidget* target, unsigned colour);
    virtual void PaintCaption(UWidget* target);
    virtual void PaintSingleLineTextCaption(UWidget* target);
    virtual void PaintMultiLineTextCaption(UWidget* target);
    virtual void PaintBorder(UWidget* target, bool top, bool bottom, bool left, bool right);
    virtual unsigned GetBorderColor(UWidget* target);

protected:
    UColorGroup* GetWidgetColorGroup(UWidget* target);
    // The colour of a role in the colour group of the widget's style; 0
    // without a group.
    unsigned RoleColour(UWidget* target, const char* role);
    // The colour of a role in the system colour group; 0 without one.
    static unsigned SysRoleColour(const char* role);
    // A colour value of the colour-information file (0 for a missing key).
    static unsigned InfoColour(const char* key);
    // The image name the image-information file gives a key; empty when
    // there is no such file or key.
    static std::string ImageInfoName(const char* key);
    // A layout-information integer read again on every call (the keys
    // that are read once go through UDelegateOnceValues).
    static int LayoutIntNow(const char* key);
    // Rings of the widget's border thickness: top and left lines in
    // luColour, bottom and right lines in rdColour.
    void PaintBorder(UWidget* target, unsigned luColour, unsigned rdColour, bool top, bool bottom, bool left,
                     bool right);
    // The rounded border of the view's corner radii and corner flags.
    void PaintCornerBorder(UWidget* target, unsigned luColour, unsigned rdColour, bool top, bool bottom, bool left,
                           bool right);
};
