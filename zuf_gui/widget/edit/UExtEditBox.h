#pragma once

#include "UEditBox.h"
#include "ZufGuiExport.h"

#include <string>

// A multi-line edit box whose caption ends its lines with carriage return
// and line feed, as text files and outside programs expect, and whose byte
// limit counts each line break as those two bytes. It also tells its parent
// when it gains the focus.
class ZUF_GUI_EXPORT UExtEditBox : public UEditBox
{
public:
    UExtEditBox(UObject* parent, int id, short x, short y, short width, short height,
                UCtrlAbstractFactory* factory = nullptr);
    ~UExtEditBox() override;

    // Mails, then requests, the focus gain before the box takes the focus.
    void ReceiveFocus(int type) override;
    // "\r\n" and a lone "\n" both end a line; a lone "\r" is dropped.
    using UEditBox::SetCaption;
    void SetCaption(const char* text) override;
    // The lines joined by "\r\n"; valid until the next call or caption
    // change.
    const char* GetCaption() override;
    // Refused, without a report, when the text in carriage-return form
    // would no longer be below the byte limit.
    void DoInsertString(const char* text) override;

    // The number of "\n" in the text.
    static int CalcEnterSum(const char* str);

private:
    std::string mCaptionCrLf;
};
