#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"

#include <cstdint>
#include <vector>

class UShapePersistObject;

// One ruler as a frame file keeps it; the shapes belong to the record.
class GAUGEWORK_EXPORT UFrmRulerData
{
public:
    static constexpr int s_nShapeSlotNum = 8;
    // Image ids of rulers that lie on the merged view and on the anatomical
    // M view rather than on one image; files keep them, so they never
    // change.
    static const UGUID MERGE_VIEW_ID;
    static const UGUID ANATOMY_MVIEW_ID;

    UFrmRulerData();
    ~UFrmRulerData();
    UFrmRulerData(const UFrmRulerData&) = delete;
    UFrmRulerData& operator=(const UFrmRulerData&) = delete;

    // Puts type, channel, label, visible, measurement id and shape count to
    // 0, the image id to the null identifier, drops the attached object and
    // frees the shapes.
    void Clear();

    int32_t m_nVersion = 5;
    int32_t m_nLabel = 0;
    int32_t m_nRulerType = 0;
    int16_t m_nChannel = 0;
    bool m_bVisible = true;
    int32_t m_nShapeCount = 0;
    int32_t m_nMeasId = 0;
    int32_t m_nControllerType = 1000;
    bool m_bStrain = false;
    std::vector<int32_t> m_vecOutputItem;
    UShapePersistObject* m_apShape[s_nShapeSlotNum] = {};
    // Not the record's and never stored.
    void* m_pAttached = nullptr;
    UGUID m_imageId{0};

private:
    void FreeShapes();
};
