#pragma once

#include "ZufGuiExport.h"

#include <cstdint>
#include <string>
#include <vector>

// Where one control of a touch-panel page stands, as the edit mode records
// it: whether it offers deletion, its place and size, and the search path
// (the pages and zones) that leads to it. A copy (and a clone) carries the
// flag and the geometry but starts without a path; an assignment copies
// the path as well. The touch-panel library makes and compares these specs.
class ZUF_GUI_EXPORT UCtrlSaveSpec
{
public:
    UCtrlSaveSpec(int x, int y, int width, int height);
    UCtrlSaveSpec(const UCtrlSaveSpec& other);
    UCtrlSaveSpec& operator=(const UCtrlSaveSpec& other);

    // A new spec of the same class.
    virtual UCtrlSaveSpec* Clone() const;
    virtual ~UCtrlSaveSpec();
    // Not supported here: reported, nothing changes.
    virtual void SetSearchPath(const char* path);
    // One more element at the end; a null text is reported and not taken.
    virtual void AppendPath(const char* element);
    // The same elements in the same order, byte for byte.
    virtual bool IsPathEqual(const UCtrlSaveSpec& other) const;
    // "NO_ID".
    virtual std::string GetId() const;
    // Ignored here.
    virtual void SetId(const char* id);

    bool GetHasDelete() const { return m_bHasDelete; }
    void SetHasDelete(bool has) { m_bHasDelete = has; }
    int GetX() const { return m_nX; }
    int GetY() const { return m_nY; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    const std::vector<std::string>& GetSearchPath() const { return m_SearchPath; }

private:
    bool m_bHasDelete = false;
    int32_t m_nX;
    int32_t m_nY;
    int32_t m_nWidth;
    int32_t m_nHeight;
    std::vector<std::string> m_SearchPath;
};
