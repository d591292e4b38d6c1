#pragma once

#include "UUIStyleType.h"
#include "UWidgetState.h"
#include "ZufGuiExport.h"

class UColorGroup;
class UCtrlAbstractFactory;
class UGraphObject;
class UObject;
class UPainter;
class UWidget;

// Widgets do not paint themselves: a UI delegate knows how one kind of
// widget looks in the skin and paints (and creates) every widget of that
// kind. A delegate keeps no state of a widget, so one serves them all; it
// keeps the painter of the paint in progress only, so it paints one widget
// at a time. GUI thread only.
class ZUF_GUI_EXPORT UAbstractUIDelegate
{
public:
    UAbstractUIDelegate();
    // Copies share the painter and colour group pointers (neither is owned).
    UAbstractUIDelegate(const UAbstractUIDelegate& other);
    UAbstractUIDelegate& operator=(const UAbstractUIDelegate& other);
    virtual ~UAbstractUIDelegate();

    // A new copy of the delegate. Only delegates that can serve as
    // prototypes override it: this one reports and returns null.
    virtual UAbstractUIDelegate* Clone();
    virtual void Paint(UPainter* painter, UGraphObject* target) = 0;
    virtual void InitWidget(UGraphObject* target, UUIStyleType style);
    virtual const char* GetFolderFileName(int type, UWidgetState state, const UGraphObject* target);
    virtual unsigned GetBkGroundColor(UWidget* target);
    // Whether the delegate paints its widgets from pasted images.
    virtual bool IsImgPasteUiStyle();
    virtual bool MouseHabitatCaptionCanBeDisplayComplete(UWidget* target);
    virtual unsigned GetFontColor(UWidget* target);
    // A new widget of the delegate's kind; null here.
    virtual UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                                 UCtrlAbstractFactory* factory);

    // Create, then InitWidget with the style; returns what Create made.
    UGraphObject* CreateWidget(UObject* parent, int id, short x, short y, short width, short height,
                               UUIStyleType style, UCtrlAbstractFactory* factory);

protected:
    // The colour-role library's group of the style, kept in m_pColorGroup;
    // null, reported, for a style outside 0..2.
    UColorGroup* GetColorGroup(UUIStyleType style);

    UPainter* m_pPainter;       // the paint in progress; not owned
    UColorGroup* m_pColorGroup; // the group GetColorGroup last gave; not owned
};
