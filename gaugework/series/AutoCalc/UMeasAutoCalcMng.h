#pragma once

// The process-wide registry of the automatic Zuvavir calculation objects,
// one per Zuvavir image, by image id: one table for the plain automatic
// calculation and one for the automatic VTI overlay, with the image whose
// automatic trace was drawn last and the overlay's few flags. The objects
// remove themselves when they are deleted; the clearing operations delete
// them. Destroying the registry forgets the objects (their views' graphic
// trees hold them too).

#include "GaugeworkExport.h"
#include "UGUID.h"

#include <map>
#include <vector>

class UMeasImgInterface;
class UMeasView;
class URulerAutoCalc;

class GAUGEWORK_EXPORT UMeasAutoCalcMng
{
public:
    static UMeasAutoCalcMng* GetInstance();
    UMeasAutoCalcMng(const UMeasAutoCalcMng&) = delete;
    UMeasAutoCalcMng& operator=(const UMeasAutoCalcMng&) = delete;
    ~UMeasAutoCalcMng();

    // The image's object, made for the view when there is none: an
    // automatic VTI overlay while the image side has automatic VTI on,
    // else a plain automatic calculation.
    URulerAutoCalc* AddAutoCalcRuler(const UGUID& img, UMeasView* p_view);
    // The object of the table the image's automatic VTI state picks.
    URulerAutoCalc* GetAutoCalcRuler(const UGUID& img);
    URulerAutoCalc* GetOnlyAutoCalcRuler(const UGUID& img) const;
    URulerAutoCalc* GetKeenVTIRuler(const UGUID& img) const;
    // Forgets the image's objects (they are not deleted); the current
    // trace image is forgotten with them.
    void RemoveAutoCalcRuler(const UGUID& img);
    // Delete every plain object, every overlay, or both.
    void ClearAutoCalcRuler();
    void ClearKeenVTIRuler();
    void ClearAllRuler();
    // The ids of the objects' images (of the automatic VTI ones when keen
    // is set), in table order.
    void GetAllAutoCalcRulerImgId(std::vector<UGUID>& vec_ids, bool b_keen) const;
    void SetCurDrawTraceImgId(const UGUID& img) { m_curDrawTraceImg = img; }
    const UGUID& GetCurDrawTraceImgId() const { return m_curDrawTraceImg; }
    void SetKeenVTICanEdit(bool b_can_edit) { m_bKeenVTICanEdit = b_can_edit; }
    bool GetKeenVTICanEdit() const { return m_bKeenVTICanEdit; }
    void SetIsKeenVTIGraphOn(bool b_on) { m_bKeenVTIGraphOn = b_on; }
    bool GetIsKeenVTIGraphOn() const { return m_bKeenVTIGraphOn; }
    void SetVistelleStat(bool b_on) { m_bVistelleStat = b_on; }
    bool GetVistelleStat() const { return m_bVistelleStat; }
    // The program's image interface; a missing one is reported.
    UMeasImgInterface* GetImgInterface() const;

private:
    UMeasAutoCalcMng() = default;
    using Table = std::map<UGUID, URulerAutoCalc*>;
    // The table the image's automatic VTI state picks; null without an
    // image interface.
    Table* UpdateAutoCalcRulersMap(const UGUID& img);
    URulerAutoCalc* FindRuler(const UGUID& img);
    static URulerAutoCalc* Find(const Table& table, const UGUID& img);
    static void DeleteAll(Table& table);

    Table m_mapAutoCalc;
    Table m_mapKeenVTI;
    UGUID m_curDrawTraceImg{0};
    bool m_bKeenVTICanEdit = false;
    bool m_bKeenVTIGraphOn = false;
    bool m_bVistelleStat = false;

    static UMeasAutoCalcMng* m_pAutoCalcMng;
};
