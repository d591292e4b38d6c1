#include "UMeasAutoCalcMng.h"

#include "URulerAutoCalc.h"

UMeasAutoCalcMng* UMeasAutoCalcMng::GetInstance()
{
    static UMeasAutoCalcMng s_instance;
    return &s_instance;
}

URulerAutoCalc* UMeasAutoCalcMng::AddAutoCalcRuler(const UGUID& img, UMeasView* p_view)
{
    auto it = m_mapAutoCalc.find(img);
    if (it != m_mapAutoCalc.end())
        return it->second;
    auto* p_object = new URulerAutoCalc(img, p_view);
    m_mapAutoCalc[img] = p_object;
    return p_object;
}

URulerAutoCalc* UMeasAutoCalcMng::GetAutoCalcRuler(const UGUID& img) const
{
    return GetOnlyAutoCalcRuler(img);
}

URulerAutoCalc* UMeasAutoCalcMng::GetOnlyAutoCalcRuler(const UGUID& img) const
{
    auto it = m_mapAutoCalc.find(img);
    return it != m_mapAutoCalc.end() ? it->second : nullptr;
}

void UMeasAutoCalcMng::RemoveAutoCalcRuler(const UGUID& img)
{
    m_mapKeenVTI.erase(img);
    m_mapAutoCalc.erase(img);
    if (img == m_curDrawTraceImg)
        m_curDrawTraceImg = UGUID(0);
}

void UMeasAutoCalcMng::ClearAutoCalcRuler()
{
    std::map<UGUID, URulerAutoCalc*> objects;
    objects.swap(m_mapAutoCalc);
    for (auto& [img, p_object] : objects)
        delete p_object;
}

void UMeasAutoCalcMng::GetAllAutoCalcRulerImgId(std::vector<UGUID>& vec_ids, bool b_keen) const
{
    vec_ids.clear();
    for (const auto& [img, p_object] : b_keen ? m_mapKeenVTI : m_mapAutoCalc)
    {
        if (img != UGUID(0))
            vec_ids.push_back(img);
    }
}
