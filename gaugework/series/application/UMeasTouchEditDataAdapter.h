#pragma once

#include "GaugeworkExport.h"
#include "UTouchpadMeasSaveSpecManager.h"

#include <string>

// The edit data of one level of the measurement view: it also names the
// study that level shows, by which the page editor names the end of that
// study's page.
class GAUGEWORK_EXPORT UMeasTouchEditDataAdapter : public UTouchpadMeasSaveSpecManager
{
public:
    UMeasTouchEditDataAdapter(UObject* parent, UTouchMeasItemPackageSpec* package_spec,
                              UTouchMeasItemBase* level_spec);
    ~UMeasTouchEditDataAdapter() override;

    // The level's study id in decimal; empty without level.
    const std::string& GetLevelId() const { return m_strLevelId; }
    void SetLevelId(const std::string& id) { m_strLevelId = id; }

private:
    std::string m_strLevelId;
};
