#pragma once

#include "GaugeworkExport.h"
#include "UTouchStudyItem.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

enum MEAS_VIEW_TYPE : int32_t;

// The root of a measurement page: the study measurement was entered with,
// the images on screen, the soft-key layout and the option flags of the
// page, which the touch-menu builder writes.
class GAUGEWORK_EXPORT UTouchMeasItemPackageSpec : public UTouchStudyItem
{
public:
    UTouchMeasItemPackageSpec(int32_t studyId, int32_t imageTypes, int32_t currentViewType, bool applicationPackage,
                              bool secondFlag);
    ~UTouchMeasItemPackageSpec() override;

    bool IsRoot() const override;
    // "Caliper" for the caliper package; the study's caption, else
    // "Measurement", for an application package.
    const char* GetCaption() const override;

    // Copies the soft keys left of position 6 that the map lacks.
    void GetSoftKeyMap(std::map<int32_t, int32_t>& keys) const;

    bool IsApplicationPackage() const { return m_bApplicationPackage; }
    bool GetSecondFlag() const { return m_bSecondFlag; }
    int32_t GetImageTypes() const { return m_nImageTypes; }
    int32_t GetCurrentViewType() const { return m_nCurrentViewType; }
    const std::vector<MEAS_VIEW_TYPE>& GetViewTypes() const { return m_vViewTypes; }
    std::map<int32_t, int32_t>& SoftKeyLayout() { return m_mapSoftKeys; }
    bool m_bStrain = false;
    bool m_bElasExport = false;
    bool m_bCPPExport = false;
    bool m_bHasSubStudy = false;
    bool m_bMethodPanel = false;

private:
    bool m_bApplicationPackage;
    bool m_bSecondFlag;
    int32_t m_nImageTypes;
    int32_t m_nCurrentViewType;
    std::vector<MEAS_VIEW_TYPE> m_vViewTypes;
    std::string m_Text;
    std::map<int32_t, int32_t> m_mapSoftKeys;
};
