#pragma once

// What a ruler reaches its graphic through: size and place, visibility,
// freezing, colours, the canvas its drawers paint on, the mouse resource
// and the cursor. The ruler model touches no graphic itself; the adapters
// of the user interface implement the port.
//
// The ruler owns its port. A port deleted while its ruler still points at
// it clears that pointer first, so the ruler never deletes a dead port.

#include "CursorList.h"
#include "GaugeworkExport.h"
#include "ResUserInfo.h"
#include "UPoint.h"
#include "URect.h"

#include <cstdint>
#include <map>

class UCursorStrategy;
class UGraphObject;
class UObject;
class URuler;
class URulerCanvas;
class UTrackBallInfo;

// The colour role a ruler gives its port.
enum RULER_COLOR_TYPE : int32_t
{
    RULER_COLOR_ACTIVE = 0,
    // Inactive or finished.
    RULER_COLOR_INACTIVE = 1,
    // Any other role is drawn white.
    RULER_COLOR_WHITE = 2,
};

// Per colour role, an RGB value that replaces the role's own colour.
using RulerColorMap = std::map<int32_t, uint32_t>;

class GAUGEWORK_EXPORT URulerUIProxy
{
public:
    // The layout keys of the active and the inactive role.
    static constexpr const char* s_szActiveColorKey = "RULER_ACTIVE_COLOR";
    static constexpr const char* s_szInactiveColorKey = "RULER_INACTIVE_COLOR";
    static constexpr uint32_t s_nWhite = 0xFFFFFF;

    URulerUIProxy() = default;
    // A copy points at the same ruler.
    URulerUIProxy(const URulerUIProxy& other) = default;
    URulerUIProxy& operator=(const URulerUIProxy& other) = default;

    virtual ~URulerUIProxy();
    virtual void* GetGuiElement(int n_index, void* p_arg) = 0;
    virtual void* SetGuiElement(int n_index, void* p_element) = 0;
    virtual UPoint GetCurCursorPoint() = 0;
    virtual URect GetBoundRect() = 0;
    virtual UPoint GetRulerPosi() = 0;
    virtual UPoint GetCursorPosi() = 0;
    virtual void ChangeSize(const URect& rect) = 0;
    virtual void SetHeight(int n_height) = 0;
    virtual void SetWidth(int n_width) = 0;
    virtual int16_t GetHeight() = 0;
    virtual int16_t GetWidth() = 0;
    // (0, 0) when none was remembered.
    virtual void GetCursorLastPosi(UPoint& point) = 0;
    virtual void SetCursorLastPosi(const UPoint& point) = 0;
    virtual UGraphObject* GetGraphObject() = 0;
    virtual void SetCursorPos(int x, int y) = 0;
    virtual bool CaptureMouse() = 0;
    virtual bool CaptureMouseWithTrackBallInfo(const UTrackBallInfo& info) = 0;
    virtual void ReleaseMouseRes() = 0;
    // RES_USING while the resource is held.
    virtual ResUsingStatus GetCapturingResStatus() = 0;
    // Kind 0 icon, 1 caption, 2 left key caption, 3 right key caption.
    virtual void ResetTrackBallInfo(int n_kind, const char* sz_text) = 0;
    // Showing also allows the graphic to be visible; hiding forbids it.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetCanBeVisible(bool b_can) = 0;
    virtual bool IsVisible() = 0;
    // A transparent ruler takes no mouse input.
    virtual void SetMouseTransparent(bool b_transparent) = 0;
    virtual void SetAllInGroupPtnMouseTransparent(bool b_transparent) = 0;
    virtual void SetCursorStrategy(UCursorStrategy* p_strategy) = 0;
    virtual void Reserved28() = 0;
    virtual CursorList GetCursorType() = 0;
    virtual URulerCanvas* GetCanvas() = 0;
    virtual void Freeze() = 0;
    virtual void Unfreeze() = 0;
    virtual void SetCanvasTransparent(bool b_transparent) = 0;
    virtual void ChangeColor(uint32_t n_rgb) = 0;
    virtual void ChangeColor(RULER_COLOR_TYPE e_type) = 0;
    virtual void SetCanvasHeight(int n_height) = 0;
    virtual void SetCanvasWidth(int n_width) = 0;
    // The elastography shell's graphic, null without a shell.
    virtual UGraphObject* GetShellGraph() = 0;
    virtual void ChangeShellColor(uint32_t n_rgb) = 0;
    virtual void ChangeShellColor(RULER_COLOR_TYPE e_type) = 0;
    virtual void ResetParent(UObject* p_parent) = 0;
    // While set no side line is drawn.
    virtual void SetForbiddenSideLine(bool b_forbidden) = 0;
    virtual void GenerateSideLine() = 0;
    virtual void ClearSideLine() = 0;
    virtual void RequestViewMouseOut() = 0;
    virtual void SetRulerColorMap(const RulerColorMap& map) = 0;
    virtual void SetSupportEditShell(bool b_support);

    // The RGB value of a colour role: the layout values of the active and
    // inactive keys, the map's entry for the inactive role when it has one,
    // white for every other role.
    static uint32_t RoleColor(RULER_COLOR_TYPE e_type, const RulerColorMap& map);

    URuler* GetRuler() const { return m_pRuler; }
    // Only the ruler that receives the port sets it.
    void SetRuler(URuler* p_ruler) { m_pRuler = p_ruler; }

private:
    URuler* m_pRuler = nullptr;
};
