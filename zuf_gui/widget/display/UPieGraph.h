#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

#include <map>

// A pie chart of sectors in id order, each covering its share of the sum of
// all values, drawn with the vector painter from angle 0 clockwise.
class ZUF_GUI_EXPORT UPieGraph : public UWidget
{
public:
    struct Sector
    {
        int id;
        unsigned colour;
        float value;
    };

    UPieGraph(UObject* parent, int id, short x, short y, short width, short height);
    ~UPieGraph() override;
    UPieGraph(const UPieGraph&) = delete;
    UPieGraph& operator=(const UPieGraph&) = delete;

    // An id already present keeps its sector.
    void AddSector(int id, float value, unsigned colour);
    // An unknown id is reported and changes nothing.
    void SetSectorValue(int id, float value);
    const std::map<int, Sector>& GetSectors() const { return m_Sectors; }
    // The angles (radians) a sector covers, from its start to its end, as
    // the next paint draws them; false for an unknown id or an empty pie.
    bool SectorAngles(int id, double& start, double& end) const;

    int GetRadius() const { return m_nRadius; }
    int GetCenterX() const { return m_nCenterX; }
    int GetCenterY() const { return m_nCenterY; }

    void Paint(UPainter* painter) override;

private:
    int m_nRadius;
    int m_nCenterX;
    int m_nCenterY;
    std::map<int, Sector> m_Sectors;
};
