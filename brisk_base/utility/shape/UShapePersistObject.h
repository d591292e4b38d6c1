#pragma once

#include "BriskBaseExport.h"

#include <cstdint>

class UGroupParaNode;

// A point of image information: for time-based images x is the time stamp
// and y the physical value, for 2-D images the image coordinates.
struct Vect2d
{
    double x = 0.0;
    double y = 0.0;
};

// A screen point as stored with a shape.
struct UPersistScreenPoint
{
    int16_t x = 0;
    int16_t y = 0;
};

// The stored form of one drawn shape. The shape classes of the drawing
// library derive from it and write and read their own nodes; the base
// writes and reads nothing. The point arrays hold m_nPointNum entries each
// (B coordinates two doubles per point) and belong to the object.
class BRISK_BASE_EXPORT UShapePersistObject
{
public:
    // Frame number of a shape that belongs to every frame.
    static constexpr int kAllFrames = -2;
    // Frame number of a shape never bound to a frame.
    static constexpr int kNoFrame = -1;
    static constexpr int kCurrentFrmVersion = 5;

    UShapePersistObject() = default;
    UShapePersistObject(const UShapePersistObject& other);
    UShapePersistObject& operator=(const UShapePersistObject& other);

    virtual ~UShapePersistObject();
    // Write or read the shape's nodes in the ruler's group for a shape slot;
    // true when all were written or read. The base has none and answers
    // false.
    virtual bool Save(UGroupParaNode* group, int slot);
    virtual bool Load(UGroupParaNode* group, int slot);
    // A new copy that the caller deletes.
    virtual UShapePersistObject* Clone() const;
    // Makes the point arrays match the point count and fills the screen
    // points from the stored geometry; nothing in the base.
    virtual void PrepareData() {}
    virtual void ResetAngle(bool horizontalFlip, bool verticalFlip)
    {
        (void)horizontalFlip;
        (void)verticalFlip;
    }
    virtual void ResetAngle(int angle) { (void)angle; }
    virtual int GetAngle() const { return 0; }

    // The frame version the shape reads itself with.
    void SetFrmVersion(int version) { m_nFrmVersion = version; }
    int GetFrmVersion() const { return m_nFrmVersion; }
    // Frees the point arrays and makes new zeroed ones for count points
    // (none for a count of 0 or less, which is stored as 0). The frame
    // numbers and the rest of the record stay as they were, so a shape
    // saved again into its record keeps the frames it was drawn on.
    void AllocPoints(int count);
    void FreePoints();

    int m_nPointNum = 0;
    UPersistScreenPoint* m_pScreenPoints = nullptr;
    Vect2d* m_pVelTimePoints = nullptr;
    Vect2d* m_pImagePoints = nullptr;
    double* m_pBCoords = nullptr;
    int m_nFrmNo = kNoFrame;
    int m_nFrmNo2 = kNoFrame;

protected:
    int m_nFrmVersion = kCurrentFrmVersion;
};
