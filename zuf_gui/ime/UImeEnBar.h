#pragma once

#include "UAbstractImeBar.h"
#include "UStringArray.h"
#include "ZufGuiExport.h"

#include <cstdint>

// The English candidate bar: one row of word completions shown as its own
// caption. It keeps no typed code; cursor moves are only counted.
class ZUF_GUI_EXPORT UImeEnBar : public UAbstractImeBar
{
public:
    UImeEnBar(UObject* parent, int id, short x, short y, short width, short height);
    ~UImeEnBar() override;

    void MoveCursor(int count) override;
    void ShowCode(const char*) override {}
    void MoveCursorEnd() override {}
    void MoveCursorVocableBack(int) override {}
    int SetFrmString(const UStringArray& candidates, int x, int start) override;
    void SetCodeIndex(short) override {}
    // The counted cursor moves.
    short GetImeCharX() override;
    void DealSelectedText(UMessage* msg) override;

private:
    UStringArray mCandidates;
    int16_t mCodeIndex;
};
