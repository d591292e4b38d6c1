/*
 * Keeps the automatic calculation objects by image id in two tables, one for images whose
 * IsKeenVTION flag is set and one for the rest. Adding and the general lookup read that flag on
 * each call, so after it changes they no longer find an object filed under the other state;
 * GetOnlyAutoCalcRuler and GetKeenVTIRuler ignore it. The tables hold raw pointers:
 * RemoveAutoCalcRuler only drops entries, while the Clear methods delete the objects.
 */
#include "UMeasAutoCalcMng.h"

#include "UException.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "URulerAutoCalc.h"
#include "URulerKeenVTI.h"

namespace
{
constexpr const char* kSourceFile = "series/src/AutoCalc/UMeasAutoCalcMng";
} // namespace

UMeasAutoCalcMng* UMeasAutoCalcMng::m_pAutoCalcMng = nullptr;

UMeasAutoCalcMng* UMeasAutoCalcMng::GetInstance()
{
    if (m_pAutoCalcMng != nullptr)
        return m_pAutoCalcMng;
    static UMeasAutoCalcMng s_instance;
    m_pAutoCalcMng = &s_instance;
    return m_pAutoCalcMng;
}

UMeasAutoCalcMng::~UMeasAutoCalcMng()
{
    m_mapAutoCalc.clear();
    m_mapKeenVTI.clear();
    if (m_pAutoCalcMng == this)
        m_pAutoCalcMng = nullptr;
}

UMeasImgInterface* UMeasAutoCalcMng::GetImgInterface() const
{
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    // Null is still returned if Assert comes back, so the callers test for it.
    if (p_img == nullptr)
        UException::Assert("p_img_interface", "", kSourceFile, 0);
    return p_img;
}

// Changes neither table: it picks one by the image's current flag, and AddAutoCalcRuler compares
// the returned address to choose the class to create.
UMeasAutoCalcMng::Table* UMeasAutoCalcMng::UpdateAutoCalcRulersMap(const UGUID& img)
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return nullptr;
    return p_img->IsKeenVTION(img) ? &m_mapKeenVTI : &m_mapAutoCalc;
}

URulerAutoCalc* UMeasAutoCalcMng::AddAutoCalcRuler(const UGUID& img, UMeasView* p_view)
{
    Table* p_table = UpdateAutoCalcRulersMap(img);
    if (p_table == nullptr)
        return nullptr;
    // An object already filed for the image is returned as it is, and p_view is then unused.
    if (URulerAutoCalc* p_found = Find(*p_table, img))
        return p_found;
    URulerAutoCalc* p_object = nullptr;
    if (p_table == &m_mapKeenVTI)
        p_object = new URulerKeenVTI(img, p_view);
    else
        p_object = new URulerAutoCalc(img, p_view);
    (*p_table)[img] = p_object;
    return p_object;
}

URulerAutoCalc* UMeasAutoCalcMng::Find(const Table& table, const UGUID& img)
{
    auto it = table.find(img);
    return it != table.end() ? it->second : nullptr;
}

URulerAutoCalc* UMeasAutoCalcMng::FindRuler(const UGUID& img)
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return nullptr;
    return Find(p_img->IsKeenVTION(img) ? m_mapKeenVTI : m_mapAutoCalc, img);
}

URulerAutoCalc* UMeasAutoCalcMng::GetAutoCalcRuler(const UGUID& img)
{
    return FindRuler(img);
}

URulerAutoCalc* UMeasAutoCalcMng::GetOnlyAutoCalcRuler(const UGUID& img) const
{
    return Find(m_mapAutoCalc, img);
}

URulerAutoCalc* UMeasAutoCalcMng::GetKeenVTIRuler(const UGUID& img) const
{
    return Find(m_mapKeenVTI, img);
}

void UMeasAutoCalcMng::RemoveAutoCalcRuler(const UGUID& img)
{
    // Both tables are tried because the flag may have changed since the object was filed. Erasing
    // an absent id does nothing, so this also works on tables a Clear method has just emptied.
    m_mapKeenVTI.erase(img);
    m_mapAutoCalc.erase(img);
    if (img == m_curDrawTraceImg)
        m_curDrawTraceImg = UGUID(0);
}

void UMeasAutoCalcMng::DeleteAll(Table& table)
{
    // Each object removes itself from the tables while it is deleted: the
    // table is emptied first so that nothing is walked while it changes.
    Table objects;
    objects.swap(table);
    for (auto& [img, p_object] : objects)
        delete p_object;
}

void UMeasAutoCalcMng::ClearAutoCalcRuler()
{
    DeleteAll(m_mapAutoCalc);
}

void UMeasAutoCalcMng::ClearKeenVTIRuler()
{
    DeleteAll(m_mapKeenVTI);
}

void UMeasAutoCalcMng::ClearAllRuler()
{
    // Both tables are emptied before the first delete, so a lookup made while one object is being
    // deleted cannot return another that is about to go.
    Table keen;
    keen.swap(m_mapKeenVTI);
    Table plain;
    plain.swap(m_mapAutoCalc);
    for (auto& [img, p_object] : keen)
        delete p_object;
    for (auto& [img, p_object] : plain)
        delete p_object;
}

void UMeasAutoCalcMng::GetAllAutoCalcRulerImgId(std::vector<UGUID>& vec_ids, bool b_keen) const
{
    // Earlier contents of vec_ids are replaced, and the zero id, which RemoveAutoCalcRuler uses
    // for no current image, is left out.
    vec_ids.clear();
    for (const auto& [img, p_object] : b_keen ? m_mapKeenVTI : m_mapAutoCalc)
    {
        if (img != UGUID(0))
            vec_ids.push_back(img);
    }
}
