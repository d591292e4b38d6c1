#pragma once

// A drawn cell of a result form table: a light framework object that the
// table's paint delegate draws; only a check-box cell carries a widget.

#include "GaugeworkExport.h"
#include "UObject.h"

#include <cstdint>
#include <string>

class UGraphObject;
class UMeasResultViewUserData;

class GAUGEWORK_EXPORT UMeasResultViewGraphCell : public UObject
{
public:
    static constexpr int32_t s_nKindText = 151;
    static constexpr int32_t s_nKindCheckBox = 30;

    struct Style
    {
        bool bBorder = false;
        bool bFill = false;
        uint32_t nFillColour = 0x0080FF;
        uint32_t nBorderColour = 0x0080FF;
        int32_t nHAlign = 1; // centred
        int32_t nVAlign = 1; // centred
    };

    explicit UMeasResultViewGraphCell(UObject* p_parent);
    // Negative values keep the defaults.
    UMeasResultViewGraphCell(UObject* p_parent, int x, int y, int n_width, int n_height);
    ~UMeasResultViewGraphCell() override;

    const char* GetClassName() const override { return "UMeasResultViewGraphCell"; }

    std::string m_strText;
    int16_t m_nX = 0;
    int16_t m_nY = 0;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    int32_t m_nKind = s_nKindText;
    int32_t m_nClickable = 0;
    UGraphObject* m_pWidget = nullptr; // owned
    Style m_Style;
    UMeasResultViewUserData* m_pUserData = nullptr; // owned when it says so
};
