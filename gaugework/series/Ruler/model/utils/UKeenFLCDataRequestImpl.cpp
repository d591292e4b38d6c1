#include "UKeenFLCDataRequestImpl.h"

#include "NLSTranslate.h"
#include "UException.h"
#include "UFLCGraphDataProvider.h"
#include "UKeenFLCShape.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasImgInterface_FLC.h"
#include "UMeasKeenFLCSettingDataMng.h"
#include "UMeasParamMng.h"
#include "UObject.h"
#include "UUser.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{
UMeasImgInterface* ImgInterface()
{
    return UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
}

std::string Translated(const char* sz_text)
{
    const char* sz = NLSTranslate(const_cast<char*>(sz_text));
    return sz != nullptr ? sz : sz_text;
}

bool ResultWindowOn()
{
    return UMeasParamMng::GetInstance()->GetResultWinState();
}
} // namespace

UKeenFLCDataRequestImpl::UKeenFLCDataRequestImpl(const UGUID& img) : m_img(img)
{
    InitCurveColorMap(m_mapColours);
    if (UMeasImgInterface* p_img = ImgInterface())
        m_ptrImgInterface = p_img->QueryFLCImgInterface();
    ZUF_ASSERT(m_ptrImgInterface != nullptr);
    m_strDelete = Translated("Del#03");
    m_strAdd = Translated("Add#04");
    m_strMerge = Translated("Merge");
    m_strSplit = Translated("Split#03");
}

UKeenFLCDataRequestImpl::~UKeenFLCDataRequestImpl()
{
    if (m_ptrImgInterface != nullptr)
    {
        m_ptrImgInterface->ClearFollicleResult(&m_result);
        if (UMeasImgInterface* p_img = ImgInterface())
            p_img->RelFLCImgInterface(m_ptrImgInterface);
        m_ptrImgInterface = nullptr;
    }
}

const UKeenFLCResult::Follicle* UKeenFLCDataRequestImpl::FollicleOf(int32_t n_number, int* p_index) const
{
    for (size_t i = 0; i < m_result.vecFollicles.size(); ++i)
    {
        const UKeenFLCResult::Follicle* p = m_result.vecFollicles[i].get();
        if (p != nullptr && p->nNumber == n_number)
        {
            if (p_index != nullptr)
                *p_index = int(i);
            return p;
        }
    }
    return nullptr;
}

const UKeenFLCResult::Follicle* UKeenFLCDataRequestImpl::FollicleOfPattern(int n_pattern, int* p_index) const
{
    const auto it = m_mapPatterns.find(n_pattern);
    return it != m_mapPatterns.end() ? FollicleOf(it->second, p_index) : nullptr;
}

int UKeenFLCDataRequestImpl::Report(const FollicleCallback& callback, int n_position,
                                    const UKeenFLCResult::Follicle& f)
{
    return callback(n_position, f.nNumber, f.nPointNum, f.vecX.data(), f.vecY.data(), UPoint(f.nCentreX, f.nCentreY));
}

bool UKeenFLCDataRequestImpl::ReportFollicleOfPattern(int n_pattern, FollicleCallback callback)
{
    if (!callback || !ResultWindowOn() || m_mapPatterns.count(n_pattern) == 0)
        return false;
    int n_index = -1;
    if (const UKeenFLCResult::Follicle* p = FollicleOfPattern(n_pattern, &n_index))
        Report(callback, n_index + 1, *p);
    return true;
}

bool UKeenFLCDataRequestImpl::CreateFolliclePatterns(FollicleCallback callback)
{
    if (!callback || !ResultWindowOn())
        return false;
    m_mapPatterns.clear();
    for (size_t i = 0; i < m_result.vecFollicles.size(); ++i)
    {
        const UKeenFLCResult::Follicle* p = m_result.vecFollicles[i].get();
        if (p == nullptr)
            continue;
        m_mapPatterns[Report(callback, int(i) + 1, *p)] = p->nNumber;
    }
    return true;
}

uint32_t UKeenFLCDataRequestImpl::GetFollicleColour(int n_index)
{
    const auto it = m_mapColours.find(n_index);
    const std::string text = it != m_mapColours.end() ? it->second : std::string(s_szDefaultColour);
    return text.size() > 1 ? static_cast<uint32_t>(std::strtoul(text.c_str() + 1, nullptr, 16)) : 0U;
}

bool UKeenFLCDataRequestImpl::ReportFollicleAxes(AxesCallback callback)
{
    if (!callback)
        return false;
    for (const auto& p : m_result.vecFollicles)
    {
        if (p == nullptr)
            continue;
        callback(p->longAxis.GetStart(), p->longAxis.GetEnd(), p->shortAxis.GetStart(), p->shortAxis.GetEnd(),
                 GetFollicleColour(p->nNumber - 1), p->nNumber);
    }
    return true;
}

void UKeenFLCDataRequestImpl::GetLineActionText(const ULine& line, std::string& text)
{
    text.clear();
    if (m_ptrImgInterface == nullptr)
        return;
    ULine copy(line);
    m_ptrImgInterface->PrepareLine(m_img, &copy);
    switch (m_ptrImgInterface->GetLineAction(m_img, copy))
    {
    case 1:
        text = m_strMerge;
        break;
    case 0:
        text = m_strSplit;
        break;
    default:
        break;
    }
}

void UKeenFLCDataRequestImpl::GetPointActionText(int x, int y, std::string& text)
{
    text.clear();
    if (m_ptrImgInterface == nullptr)
        return;
    UPoint point{int16_t(x), int16_t(y)};
    m_ptrImgInterface->PreparePoint(m_img, &point, nullptr);
    text = m_ptrImgInterface->IsOnFollicle(m_img, point) ? m_strDelete : m_strAdd;
}

int UKeenFLCDataRequestImpl::ApplyPointAction(int x, int y, void* p_context)
{
    if (m_ptrImgInterface == nullptr)
        return 0;
    UPoint point{int16_t(x), int16_t(y)};
    m_ptrImgInterface->PreparePoint(m_img, &point, p_context);
    return m_ptrImgInterface->AddOrDeleteAt(m_img, point, &m_result);
}

void UKeenFLCDataRequestImpl::ApplyLineAction(const ULine& line)
{
    if (m_ptrImgInterface == nullptr)
        return;
    ULine copy(line);
    m_ptrImgInterface->PrepareLine(m_img, &copy);
    m_ptrImgInterface->MergeOrSplit(m_img, copy, &m_result);
}

int UKeenFLCDataRequestImpl::SetFollicleShapes(const UKeenFLCShape* p_shape)
{
    if (p_shape == nullptr)
    {
        UException::Assert("p_flc_shape", "", __FILE__, __LINE__);
        return 0;
    }
    if (m_ptrImgInterface == nullptr)
        return 0;
    m_ptrImgInterface->ClearFollicleResult(&m_result);
    m_result.nValue1 = p_shape->m_nValue0;
    m_result.nValue0 = p_shape->m_nValue1;
    int16_t n_left = 0;
    int16_t n_top = 0;
    GetImageOrigin(n_left, n_top);
    const size_t n_numbers = p_shape->m_vtCoNum.size();
    if (n_numbers != p_shape->m_vtlong_axis.size())
        UException::Assert("p_flc_shape->m_vtCoNum.size() == p_flc_shape->m_vtlong_axis.size()", "", __FILE__,
                           __LINE__);
    if (p_shape->m_vtlong_axis.size() != p_shape->m_vtErose.size())
        UException::Assert("p_flc_shape->m_vtlong_axis.size() == p_flc_shape->m_vtErose.size()", "", __FILE__,
                           __LINE__);
    if (p_shape->m_vtErose.size() != p_shape->m_vtShort_axis.size())
        UException::Assert("p_flc_shape->m_vtErose.size() == p_flc_shape->m_vtShort_axis.size()", "", __FILE__,
                           __LINE__);
    // Lists of unequal length are read only as far as all of them go.
    const size_t n_entries = std::min({n_numbers, p_shape->m_vtlong_axis.size(), p_shape->m_vtErose.size(),
                                       p_shape->m_vtShort_axis.size()});
    for (size_t i = 0; i < n_entries; ++i)
    {
        auto follicle = std::make_unique<UKeenFLCResult::Follicle>();
        follicle->nNumber = p_shape->m_vtCoNum[i];
        const UErose& outline = p_shape->m_vtErose[i];
        const int32_t n_points = outline.GetPointNum();
        if (n_points <= 0)
            UException::Assert("outLineData.num > 0", "", __FILE__, __LINE__);
        follicle->nPointNum = std::max(n_points, 0);
        long long sum_x = 0;
        long long sum_y = 0;
        for (int32_t j = 0; j < n_points; ++j)
        {
            const UPoint p = outline.GetPoints()[j];
            follicle->vecX.push_back(int32_t(p.GetX()) + n_left);
            follicle->vecY.push_back(int32_t(p.GetY()) + n_top);
            sum_x += follicle->vecX.back();
            sum_y += follicle->vecY.back();
        }
        if (n_points > 0)
        {
            follicle->nCentreX = static_cast<int16_t>(sum_x / n_points);
            follicle->nCentreY = static_cast<int16_t>(sum_y / n_points);
        }
        follicle->longAxis = p_shape->m_vtlong_axis[i];
        follicle->shortAxis = p_shape->m_vtShort_axis[i];
        m_result.vecFollicles.push_back(std::move(follicle));
    }
    return m_ptrImgInterface->ApplyResult(m_img, &m_result);
}

void UKeenFLCDataRequestImpl::EditFollicleOutline(int n_pattern, const UPoint& first, const UPoint& second,
                                                  bool b_flag)
{
    const auto it = m_mapPatterns.find(n_pattern);
    if (it == m_mapPatterns.end() || (first.GetX() == 0 && first.GetY() == 0) || m_ptrImgInterface == nullptr)
        return;
    ULine line(first, second);
    m_ptrImgInterface->PrepareLine(m_img, &line);
    m_ptrImgInterface->EditOutline(m_img, it->second, line, &m_result, b_flag);
}

bool UKeenFLCDataRequestImpl::GetFollicleCentre(int n_pattern, UPoint& centre)
{
    const UKeenFLCResult::Follicle* p = FollicleOfPattern(n_pattern);
    if (p == nullptr)
        return false;
    centre = UPoint(p->nCentreX, p->nCentreY);
    return true;
}

int UKeenFLCDataRequestImpl::GetFollicleIndexOfPattern(int n_pattern)
{
    int n_index = -1;
    return FollicleOfPattern(n_pattern, &n_index) != nullptr ? n_index : -1;
}

int UKeenFLCDataRequestImpl::GetFollicleIndex(int32_t n_number)
{
    int n_index = -1;
    return FollicleOf(n_number, &n_index) != nullptr ? n_index : -1;
}

int UKeenFLCDataRequestImpl::GetPatternOfFollicle(int32_t n_number)
{
    for (const auto& [n_pattern, n_mapped] : m_mapPatterns)
    {
        if (n_mapped == n_number)
            return n_pattern;
    }
    return -1;
}

void UKeenFLCDataRequestImpl::ForEachFollicleAxes(FollicleAxesCallback callback)
{
    if (!callback)
        return;
    for (const auto& p : m_result.vecFollicles)
    {
        if (p != nullptr)
            callback(p->nNumber, p->longAxis, p->shortAxis);
    }
}

void UKeenFLCDataRequestImpl::ForFollicleAxesOfPattern(int n_pattern, FollicleAxesCallback callback)
{
    if (!callback)
        return;
    if (const UKeenFLCResult::Follicle* p = FollicleOfPattern(n_pattern))
        callback(p->nNumber, p->longAxis, p->shortAxis);
}

void UKeenFLCDataRequestImpl::GetShapeValues(int32_t& n_first, int32_t& n_second)
{
    n_first = m_result.nValue1;
    n_second = m_result.nValue0;
}

int32_t UKeenFLCDataRequestImpl::SettingData()
{
    return UMeasKeenFLCSettingDataMng::GetInst()->GetSettingData();
}

bool UKeenFLCDataRequestImpl::IsSettingBit1()
{
    return (SettingData() & 0x2) != 0;
}

int32_t UKeenFLCDataRequestImpl::PreparePointOnly(UPoint& point)
{
    return m_ptrImgInterface != nullptr ? m_ptrImgInterface->PreparePoint(m_img, &point, nullptr) : 0;
}

void UKeenFLCDataRequestImpl::TakeChangedFollicles(std::vector<int32_t>& numbers)
{
    numbers.clear();
    numbers.swap(m_result.vecChanged);
}

bool UKeenFLCDataRequestImpl::IsEngineerOptionOn()
{
    UObject asker(nullptr, 0);
    const long long n_answer = asker.SendSyncMessage(s_nUserServiceId, s_nMsgCurrentUser, 0, 0);
    const auto* p_user = reinterpret_cast<const UUser*>(static_cast<intptr_t>(n_answer));
    return p_user != nullptr && p_user->GetName() != nullptr && std::strcmp(p_user->GetName(), "Engineer") == 0 &&
           (SettingData() & 0x80) != 0;
}

bool UKeenFLCDataRequestImpl::GetFollicleAxes(int n_position, ULine& long_axis, ULine& short_axis)
{
    if (n_position < 1 || size_t(n_position) > m_result.vecFollicles.size() ||
        m_result.vecFollicles[size_t(n_position) - 1] == nullptr)
        return false;
    const UKeenFLCResult::Follicle& f = *m_result.vecFollicles[size_t(n_position) - 1];
    long_axis = f.longAxis;
    short_axis = f.shortAxis;
    return true;
}

void UKeenFLCDataRequestImpl::GetImageOrigin(int16_t& n_left, int16_t& n_top)
{
    UMeasImgInterface* p_img = ImgInterface();
    const URect bound = p_img != nullptr ? p_img->GetImgBoundRect(m_img) : URect();
    n_left = static_cast<int16_t>(bound.Left());
    n_top = static_cast<int16_t>(bound.Top());
}
