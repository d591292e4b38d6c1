/*
 * Frees a ruler's shapes and resets the record for reuse.
 */
#include "UFrmRulerData.h"

#include "UShapePersistObject.h"

const UGUID UFrmRulerData::MERGE_VIEW_ID("FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFF01");
const UGUID UFrmRulerData::ANATOMY_MVIEW_ID("FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFF02");

UFrmRulerData::UFrmRulerData() = default;

UFrmRulerData::~UFrmRulerData() { FreeShapes(); }

void UFrmRulerData::FreeShapes()
{
    for (UShapePersistObject*& p_shape : m_apShape)
    {
        delete p_shape;
        // Nulled so that the destructor, running after Clear, does not delete the shape again.
        p_shape = nullptr;
    }
}

// The version, controller type, strain flag and output items keep their values.
void UFrmRulerData::Clear()
{
    m_nRulerType = 0;
    m_nChannel = 0;
    m_nLabel = 0;
    m_bVisible = false;
    m_nMeasId = 0;
    m_nShapeCount = 0;
    m_imageId = UGUID(0);
    m_pAttached = nullptr;
    FreeShapes();
}
