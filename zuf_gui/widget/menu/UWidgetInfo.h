#pragma once

#include "ULayoutAlign.h"
#include "UPoint.h"
#include "ZufGuiExport.h"

#include <string>

class UGraphObject;
class UObject;
class UTouchPadButton;
class UWidget;

// The description of one control of a touch-panel page (a mirror of a menu
// shows such controls beside it too): where it stands, how its text is
// laid out, which group it belongs to, what kind of button it is and how it
// is made. The concrete descriptions copy themselves and make their
// control; the rest has the defaults below. The operations keep their
// order: the touch-panel library and the edit mode derive from it.
class ZUF_GUI_EXPORT UWidgetInfo
{
public:
    UWidgetInfo() = default;
    UWidgetInfo(const UWidgetInfo&) = default;
    UWidgetInfo& operator=(const UWidgetInfo&) = default;

    virtual UWidgetInfo* Clone() const = 0;
    virtual ~UWidgetInfo();
    // Empty texts.
    virtual std::string GetText() const;
    virtual std::string GetIconName() const;
    // The control, under the parent.
    virtual UWidget* Create(UGraphObject* parent) = 0;
    virtual std::string GetId() const = 0;
    // Null: no button of its own for the add panel.
    virtual UTouchPadButton* CreateCustomAddButton(UObject* parent, int id, int x, int y, int width, int height);
    // The kinds of button; none by default.
    virtual bool isCustomBtnInfo() const;
    virtual bool isMeasBtnInfo() const;
    virtual bool isCommentBtnInfo() const;
    virtual bool isQuickStartFuncBtnInfo() const;
    virtual bool isOtherModeFuncBtnInfo() const;
    virtual int GetX() const = 0;
    virtual int GetY() const = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // -1: no group. The setters are ignored here.
    virtual int GetGroupId() const;
    virtual void SetGroupId(int group);
    virtual void SetIsSubstitute(bool substitute);
    // Centred both ways, margins of 3.
    virtual LayoutHAlign GetTextHAlign() const;
    virtual LayoutVAlign GetTextVAlign() const;
    virtual short GetTextLeftMargin() const;
    virtual short GetTextRightMargin() const;
    virtual short GetTextVMargin() const;
    // (-1, -1): not set.
    virtual UPoint GetIconStartPosi() const;
    // Ignored here; a control needs its place in the z-order changed.
    virtual void SetNeedChangeZOrder(bool need);
    virtual bool GetNeedChangeZOrder() const;
    // Nothing here.
    virtual void HandleBefore(void* data);
};
