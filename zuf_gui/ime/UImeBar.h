#pragma once

#include "UAbstractImeBar.h"
#include "UStringArray.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UColorChangableWidget;
class USinglePtn;

// The Chinese candidate bar: two rows, the typed code with a caret mark
// above and the candidates below. The caret moves within the letters still
// to be converted (the code after its leading multi-byte characters).
class ZUF_GUI_EXPORT UImeBar : public UAbstractImeBar
{
public:
    // The caret mark's place at the start of the code, in the bar.
    static constexpr int kCaretStartX = 6;
    static constexpr int kCaretStartY = 6;

    UImeBar(UObject* parent, int id, short x, short y, short width, short height);
    ~UImeBar() override;

    void MoveCursor(int count) override;
    void ShowCode(const char* code) override;
    void MoveCursorEnd() override;
    void MoveCursorVocableBack(int count) override;
    int SetFrmString(const UStringArray& candidates, int x, int start) override;
    void SetCodeIndex(short index) override;
    // The caret's offset in pixels from the start of the code.
    short GetImeCharX() override;
    void DealSelectedText(UMessage* msg) override;
    // Acts only on a release inside the candidate row.
    void MouseLBUp(UMessage* msg) override;

    UColorChangableWidget* GetCodeLabel() const { return mCodeLabel; }
    UColorChangableWidget* GetCandidateLabel() const { return mCandidateLabel; }
    USinglePtn* GetCaretMark() const { return mCaretMark; }
    short GetCodeIndex() const { return mCodeIndex; }
    short GetCaretOffset() const { return mCaretOffset; }
    // The letters still to be converted: the code after its leading
    // multi-byte characters.
    const char* GetInputCode();

private:
    void Clear();
    void ResetBarWidth(int width);
    // Each refuses a move while the code index lies outside the input code.
    void MoveLeft(long long bytes);
    void MoveRight(long long bytes);
    bool IndexInInput(const char* input) const;
    // Puts the caret mark at the offset from the start of the code.
    void PlaceCaretMark();
    int CodeWidth();

    UColorChangableWidget* mCodeLabel;
    UColorChangableWidget* mCandidateLabel;
    USinglePtn* mCaretMark;
    int16_t mCodeIndex;
    int16_t mCaretOffset;
    UStringArray mCandidates;
};
