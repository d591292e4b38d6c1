#pragma once

#include "UKeyboardEditText.h"
#include "UString.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UStringArray;

// The candidate line of the on-screen keyboards with an input-method
// engine: it shows the engine's candidates on one line and lets the user
// pick one by touch. The engine drives it, and its partner echo line (the
// engine's pending input), through the messages it would send to the
// toolkit's candidate bar. While a press rests on a candidate, the overlay
// string and x hold that candidate's text and where it starts on the line
// (from the line's left edge), for the painter to mark it; they are cleared
// with the hit.
class ZUF_GUI_EXPORT UImeEditText : public UKeyboardEditText
{
public:
    static constexpr int kType = 249;
    enum : int
    {
        MSG_NEW_CN_BAR = 0x1002035,
        MSG_DESTROY_BAR = 0x1002036,
        // lParam low word: +1 or -1.
        MSG_MOVE_CARET = 0x1002037,
        // Answers the caret offset.
        MSG_CARET_OFFSET = 0x1002038,
        // lParam: the candidates (UStringArray*); wParam: the first index.
        MSG_SET_CANDIDATES = 0x1002039,
        // lParam: the pending text; wParam: added to the caret offset.
        MSG_SHOW_CODE = 0x100203A,
        // lParam low word: the length of the code left after an undo.
        MSG_UNDONE = 0x1002056,
        // lParam low word: the new caret offset.
        MSG_PICKED = 0x1002057,
        MSG_NEW_EN_BAR = 0x1002058,
        // To the parent: the candidate touched (lParam: its index on the line).
        REQ_CANDIDATE_TOUCHED = 0x1002038,
        // The touch-panel sounder and its play request.
        ID_TOUCHPAD_SOUNDER = 0x1001034,
        MSG_PLAY_TOUCH_SOUND = 0x10010E3,
    };
    // What stands between two candidates on the line.
    static constexpr const char* kGap = "    ";

    UImeEditText(UObject* parent, int id, short x, short y, short width, short height);
    ~UImeEditText() override;

    // The echo line whose text is the engine's pending input.
    void SetEditText(UKeyboardEditText* partner);
    UKeyboardEditText* GetEditText() const { return m_pEditText; }

    int GetType() const override { return kType; }
    void HandleSyncMessage(UMessage* msg) override;
    void MouseLBDown(UMessage* msg) override;
    void MouseLBUp(UMessage* msg) override;

    // Shows from the first index as many candidates as fit the line and
    // gives their number.
    int ShowCandidates(const UStringArray& candidates, int first);

    int16_t GetCaretOffset() const { return m_nCaretOffset; }
    int GetFirstIndex() const { return m_nFirstIndex; }
    int GetShownCount() const { return m_nShownCount; }
    // The index on the line of the candidate the press rests on, or -1.
    int GetHitIndex() const { return m_nHitIndex; }

    const UString& GetOverlayString() const { return mOverlayString; }
    void SetOverlayString(const UString& overlay);
    // Relative to the edit.
    int16_t GetOverlayX() const { return mOverlayX; }
    void SetOverlayX(int16_t x);

private:
    // Empties both lines and the caret offset.
    void ClearLines();
    void MoveCaret(int step);
    // The caret offset after an undo: the partner's text past its leading
    // double-byte characters, less the code left.
    void OnUndone(unsigned codeLength);
    int TextWidth(const std::string& text);
    // The candidate line at the press's x; -1 when none lies there.
    void FindHit(int x);
    void ClearHit();

    UKeyboardEditText* m_pEditText;
    int16_t m_nCaretOffset;
    std::vector<std::string> m_Candidates;
    int m_nFirstIndex;
    int m_nShownCount;
    bool m_bPressed;
    int m_nHitIndex;
    UString mOverlayString;
    int16_t mOverlayX;
};
