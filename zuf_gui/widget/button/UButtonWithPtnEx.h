#pragma once

#include "UButtonWithPtn.h"
#include "ZufGuiExport.h"

// A pattern button that belongs logically to another object than its
// window parent (the remove buttons below a drop-down list): its click goes
// to that object. Its patterns and their colours come from the skin's
// entries of widget kind 8.
class ZUF_GUI_EXPORT UButtonWithPtnEx : public UButtonWithPtn
{
public:
    UButtonWithPtnEx(UObject* parent, int id, short x, short y, short width, short height);
    ~UButtonWithPtnEx() override;

    UObject* GetLogicalparent() override { return m_pLogicalParent; }
    // The paste image over the whole button, then the visible caption in
    // the pattern colour at the text position, within the user area.
    void Paint(UPainter* painter) override;
    void SetLogicalparent(UObject* parent) { m_pLogicalParent = parent; }
    // Mails 0x1002004 to the logical parent, then logs the operation.
    void NotifyParetnOnMouseLBUp(UMessage* msg) override;

private:
    UObject* m_pLogicalParent = nullptr;
};
