#pragma once

#include "ResUserInfo.h"
#include "ZufGuiExport.h"

// A request for the help bar: the text to show and how long it may stay
// (10-ms units, 0 for no limit). Every copy owns its own text.
class ZUF_GUI_EXPORT HelpBarResUserInfo : public ResUserInfo
{
public:
    HelpBarResUserInfo(UResourceApplicant* applicant, int priority, bool refuse, const char* text, int duration);
    HelpBarResUserInfo(const HelpBarResUserInfo& other);
    HelpBarResUserInfo& operator=(const HelpBarResUserInfo& other);
    ~HelpBarResUserInfo() override;

    ResUserInfo* Clone() const override;
    void FreeRes() override;

    // Never null: an empty text when none was given or after FreeRes.
    const char* GetText() const { return mText != nullptr ? mText : ""; }
    int GetDuration() const { return mDuration; }

private:
    static char* CopyText(const char* text);

    char* mText;
    int mDuration;
};
