#pragma once

#include "GaugeworkExport.h"
#include "UPersistObject.h"

#include <cstdint>
#include <string>

class UPersistFieldDef;
struct UTableDef;
struct UResultWindowPos;

// RstWndPosition: the last result-window position of one image mode.
class GAUGEWORK_EXPORT URstWndPositionPersist : public UPersistObject
{
public:
    struct Data
    {
        int32_t nImageMode = -1;
        int32_t nLeft = -1;
        int32_t nTop = -1;
        int32_t nWidth = -1;
        int32_t nHight = -1;
    };
    static const UPersistFieldDef s_RstWndPositionTableFieldDef[5];
    static const UTableDef* TableDef();

    URstWndPositionPersist();
    URstWndPositionPersist(int32_t n_image_mode, int32_t n_left, int32_t n_top, int32_t n_width, int32_t n_hight);
    URstWndPositionPersist(const URstWndPositionPersist& other);
    URstWndPositionPersist& operator=(const URstWndPositionPersist& other);
    ~URstWndPositionPersist() override;
    UPersistObject* Clone() const override { return new URstWndPositionPersist(); }
    void Reset() { m_Data = Data(); }
    // Copies the five values into the window record, in column order.
    void ExtractRstWndPosition(UResultWindowPos& pos) const;

    Data m_Data;
};
