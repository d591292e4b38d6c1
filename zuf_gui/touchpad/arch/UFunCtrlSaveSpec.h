#pragma once

#include "UCtrlSaveSpec.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <string>

// The saved spec of a function control: the spec with the control's
// function id and a text id. Copies, clones and assignments carry both.
class ZUF_GUI_EXPORT UFunCtrlSaveSpec : public UCtrlSaveSpec
{
public:
    UFunCtrlSaveSpec(int x, int y, int width, int height, int funcId);
    UFunCtrlSaveSpec(const UFunCtrlSaveSpec& other);
    UFunCtrlSaveSpec& operator=(const UFunCtrlSaveSpec& other);
    ~UFunCtrlSaveSpec() override;

    UCtrlSaveSpec* Clone() const override;
    // The text id, else the function id in decimal.
    std::string GetId() const override;
    // Stored as the text id; null clears it.
    void SetId(const char* id) override;
    // The path's elements joined without separator, then the function id in
    // decimal ("Page1", "Zone2" and 37 give "Page1Zone237").
    virtual std::string CreateDefaultStrId() const;

    int GetFuncId() const { return m_nFuncId; }

private:
    int32_t m_nFuncId;
    std::string m_StrId;
};
