/*
 * Setters store what the ruler gives and getters hand it back, so the ruler under test sees a port
 * that behaves consistently without a screen. Noted calls pass through Note, which drops them
 * while bNoting is false; the state is kept either way. Several plain setters, such as SetHeight
 * and SetCanBeVisible, change state without leaving a note, so tests check their fields instead.
 * On destruction the port copies its calls into the PortWatch, if it was given one.
 */
#pragma once

// A ruler port that draws nothing: it keeps the cursor, the remembered
// position, visibility, freezing, transparency, colour and capture state
// the ruler sets, and notes every call in order. Tests may look at a port
// after its ruler deleted it through a PortWatch.

#include "ResUserInfo.h"
#include "URulerUIProxy.h"
#include "UTrackBallInfo.h"

#include <string>
#include <vector>

namespace meas_test
{
// What a test keeps of a port that may be deleted: whether it was, and
// its calls.
struct PortWatch
{
    bool bDeleted = false;
    // Stays empty until the port is destroyed; while the port lives, read its own vecCalls.
    std::vector<std::string> vecCalls;
};

class RecordingRulerUIProxy : public URulerUIProxy
{
public:
    // The watch is not owned and has to outlive the port, whose destructor writes to it.
    explicit RecordingRulerUIProxy(PortWatch* p_watch = nullptr) : m_pWatch(p_watch) {}
    ~RecordingRulerUIProxy() override
    {
        if (m_pWatch != nullptr)
        {
            m_pWatch->bDeleted = true;
            m_pWatch->vecCalls = vecCalls;
        }
    }

    std::vector<std::string> vecCalls;
    // Benchmarks turn the noting off.
    bool bNoting = true;
    UPoint cursor;
    // Each capture with track-ball information: icon|caption|left|right|group.
    std::vector<std::string> vecTrackBallCaptures;
    // Changed only through SetCursorLastPosi; moving the cursor with SetCursorPos leaves it alone.
    UPoint lastCursor;
    URect bound{0, 0, 200, 150};
    bool bVisible = false;
    bool bCanBeVisible = false;
    bool bFrozen = false;
    bool bMouseTransparent = false;
    bool bCanvasTransparent = false;
    bool bSideLineForbidden = false;
    ResUsingStatus eCapture = RES_NOT_CANDIDATE;
    // Set to false to play a refused capture.
    bool bCaptureAnswer = true;
    // The colour last given, as a role and as RGB (the role's RGB by the
    // port's rule).
    int nColorType = -1;
    uint32_t nColor = 0;
    RulerColorMap colorMap;
    int16_t nHeight = 0;
    int16_t nWidth = 0;
    int nCanvasHeight = 0;
    int nCanvasWidth = 0;

    int Count(const std::string& str_call) const
    {
        int n = 0;
        // The whole text has to match: "SetCursorPos" does not count an entry "SetCursorPos 3,4".
        for (const std::string& call : vecCalls)
            n += call == str_call ? 1 : 0;
        return n;
    }

    void* GetGuiElement(int, void*) override { return m_pElement; }
    // One slot serves every index. The previous element is returned, null the first time, and is
    // not freed here.
    void* SetGuiElement(int, void* p_element) override
    {
        void* p_old = m_pElement;
        m_pElement = p_element;
        return p_old;
    }
    UPoint GetCurCursorPoint() override { return cursor; }
    URect GetBoundRect() override { return bound; }
    UPoint GetRulerPosi() override { return UPoint(int16_t(bound.Left()), int16_t(bound.Top())); }
    UPoint GetCursorPosi() override { return cursor; }
    void ChangeSize(const URect& rect) override
    {
        Note("ChangeSize");
        bound = rect;
    }
    void SetHeight(int n_height) override { nHeight = int16_t(n_height); }
    void SetWidth(int n_width) override { nWidth = int16_t(n_width); }
    int16_t GetHeight() override { return nHeight; }
    int16_t GetWidth() override { return nWidth; }
    void GetCursorLastPosi(UPoint& point) override { point = lastCursor; }
    void SetCursorLastPosi(const UPoint& point) override { lastCursor = point; }
    UGraphObject* GetGraphObject() override { return nullptr; }
    void SetCursorPos(int x, int y) override
    {
        // Checked here as well as in Note, so that no text is built for each cursor move while
        // noting is off.
        if (bNoting)
            Note("SetCursorPos " + std::to_string(x) + "," + std::to_string(y));
        // The note shows the full int values but the point holds 16 bits: an x of 40000 is noted
        // as 40000 and kept as -25536.
        cursor = UPoint(int16_t(x), int16_t(y));
    }
    bool CaptureMouse() override
    {
        Note("CaptureMouse");
        // A refused capture leaves eCapture as it was.
        if (bCaptureAnswer)
            eCapture = RES_USING;
        return bCaptureAnswer;
    }
    bool CaptureMouseWithTrackBallInfo(const UTrackBallInfo& info) override
    {
        auto text = [](const char* sz) { return std::string(sz != nullptr ? sz : ""); };
        // Null texts become empty: icon "a", no caption, "L", "R" and group 3 give "a||L|R|3". The
        // entry is made even if the capture is then refused or noting is off.
        vecTrackBallCaptures.push_back(text(info.GetIcon()) + "|" + text(info.GetCaption()) + "|" +
                                       text(info.GetLeftCap()) + "|" + text(info.GetRightCap()) + "|" +
                                       std::to_string(info.GetGroupId()));
        // Going through CaptureMouse also leaves a "CaptureMouse" note, so counting that text
        // covers both ways to capture.
        return CaptureMouse();
    }
    void ReleaseMouseRes() override
    {
        Note("ReleaseMouseRes");
        eCapture = RES_NOT_CANDIDATE;
    }
    ResUsingStatus GetCapturingResStatus() override { return eCapture; }
    void ResetTrackBallInfo(int n_kind, const char* sz_text) override
    {
        Note("TrackBall " + std::to_string(n_kind) + " " + (sz_text != nullptr ? sz_text : ""));
    }
    void Show() override
    {
        Note("Show");
        // Show and Hide set both flags, while SetCanBeVisible changes only bCanBeVisible and so
        // does not affect IsVisible.
        bVisible = bCanBeVisible = true;
    }
    void Hide() override
    {
        Note("Hide");
        bVisible = bCanBeVisible = false;
    }
    void SetCanBeVisible(bool b_can) override { bCanBeVisible = b_can; }
    bool IsVisible() override { return bVisible; }
    void SetMouseTransparent(bool b_transparent) override { bMouseTransparent = b_transparent; }
    void SetAllInGroupPtnMouseTransparent(bool) override {}
    void SetCursorStrategy(UCursorStrategy*) override {}
    void Reserved28() override {}
    CursorList GetCursorType() override { return CursorList(0); }
    URulerCanvas* GetCanvas() override { return nullptr; }
    void Freeze() override
    {
        Note("Freeze");
        bFrozen = true;
    }
    void Unfreeze() override
    {
        Note("Unfreeze");
        bFrozen = false;
    }
    void SetCanvasTransparent(bool b_transparent) override { bCanvasTransparent = b_transparent; }
    void ChangeColor(uint32_t n_rgb) override
    {
        Note("ChangeColor rgb");
        // -1 marks a colour given as plain RGB, so a role from an earlier call does not linger.
        nColorType = -1;
        nColor = n_rgb;
    }
    void ChangeColor(RULER_COLOR_TYPE e_type) override
    {
        Note("ChangeColor " + std::to_string(int(e_type)));
        nColorType = e_type;
        // Worked out with the map held at this moment; a later SetRulerColorMap does not change
        // nColor until the next ChangeColor by role.
        nColor = RoleColor(e_type, colorMap);
    }
    void SetCanvasHeight(int n_height) override { nCanvasHeight = n_height; }
    void SetCanvasWidth(int n_width) override { nCanvasWidth = n_width; }
    UGraphObject* GetShellGraph() override { return nullptr; }
    void ChangeShellColor(uint32_t) override {}
    void ChangeShellColor(RULER_COLOR_TYPE) override {}
    void ResetParent(UObject*) override { Note("ResetParent"); }
    void SetForbiddenSideLine(bool b_forbidden) override { bSideLineForbidden = b_forbidden; }
    void GenerateSideLine() override { Note("GenerateSideLine"); }
    void ClearSideLine() override { Note("ClearSideLine"); }
    void RequestViewMouseOut() override { Note("RequestViewMouseOut"); }
    void SetRulerColorMap(const RulerColorMap& map) override { colorMap = map; }

private:
    void Note(const std::string& str_call)
    {
        if (bNoting)
            vecCalls.push_back(str_call);
    }

    PortWatch* m_pWatch;
    void* m_pElement = nullptr;
};
} // namespace meas_test
