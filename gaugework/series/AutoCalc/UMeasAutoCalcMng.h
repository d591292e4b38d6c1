#pragma once

// The process-wide registry of the automatic Zuvavir calculation objects,
// one per Zuvavir image, by image id, with the image whose automatic
// trace was drawn last. The objects remove themselves when they are
// deleted; the clearing operations delete them.

#include "GaugeworkExport.h"
#include "UGUID.h"

#include <map>
#include <vector>

class UMeasView;
class URulerAutoCalc;

class GAUGEWORK_EXPORT UMeasAutoCalcMng
{
public:
    static UMeasAutoCalcMng* GetInstance();

    // The image's object, made for the view when there is none.
    URulerAutoCalc* AddAutoCalcRuler(const UGUID& img, UMeasView* p_view);
    URulerAutoCalc* GetAutoCalcRuler(const UGUID& img) const;
    URulerAutoCalc* GetOnlyAutoCalcRuler(const UGUID& img) const;
    // Forgets the image's object (it is not deleted); the current trace
    // image is forgotten with it.
    void RemoveAutoCalcRuler(const UGUID& img);
    // Deletes every object.
    void ClearAutoCalcRuler();
    // The ids of the objects' images (of the automatic VTI ones when keen
    // is set), in table order.
    void GetAllAutoCalcRulerImgId(std::vector<UGUID>& vec_ids, bool b_keen) const;
    void SetCurDrawTraceImgId(const UGUID& img) { m_curDrawTraceImg = img; }
    const UGUID& GetCurDrawTraceImgId() const { return m_curDrawTraceImg; }

private:
    UMeasAutoCalcMng() = default;

    std::map<UGUID, URulerAutoCalc*> m_mapAutoCalc;
    std::map<UGUID, URulerAutoCalc*> m_mapKeenVTI;
    UGUID m_curDrawTraceImg{0};
};
