#include "UMeasQualifierAdjust.h"

#include "UCurProgressParam.h"
#include "UException.h"
#include "UMeasParamMng.h"
#include "UMeasQualInfoWrapper.h"

#include <string>
#include <vector>

namespace
{
constexpr int s_nQualifierMsgMeasChanged = 26349;
constexpr int s_nQualifierMsgContinue = 26160;

std::string QualifierCaption(int n_category, int n_value)
{
    const char* sz_caption = UMeasQualInfoWrapper::GetQualValueCaption(n_category, n_value);
    return sz_caption != nullptr ? sz_caption : "";
}
} // namespace

UMeasQualifierAdjust::UMeasQualifierAdjust(UQualifierCategory e_category, int n_notify_id)
    : m_eCategory(e_category), m_nNotifyId(n_notify_id)
{
}

UMeasQualifierAdjust::~UMeasQualifierAdjust() = default;

int UMeasQualifierAdjust::GetQualifier()
{
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    switch (m_eCategory)
    {
    case QUAL_FETUS:
        return p_param->GetFetusQualifier();
    case QUAL_LOC:
        return p_param->GetMeasSideQualifier();
    case QUAL_DIST:
        return p_param->GetMeasDistQualifier();
    case QUAL_WALL:
        return p_param->GetMeasWallQualifier();
    case QUAL_ANGLE:
        return p_param->GetMeasAngleQualifier();
    case QUAL_MASS_NO:
        return p_param->GetMassDirectionQualifier();
    case QUAL_POLE:
        return p_param->GetPoleQualifier();
    default:
        UException::Assert("false", "", __FILE__, __LINE__);
        return 0;
    }
}

void UMeasQualifierAdjust::SetQualifier(int n_value)
{
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    switch (m_eCategory)
    {
    case QUAL_FETUS:
        p_param->SetOBFetusIndex(static_cast<short>(n_value));
        break;
    case QUAL_LOC:
        p_param->SetMeasSide(n_value);
        break;
    case QUAL_DIST:
        p_param->SetMeasDist(n_value);
        break;
    case QUAL_WALL:
        p_param->SetMeasWall(n_value);
        break;
    case QUAL_ANGLE:
        p_param->SetMeasAngle(n_value);
        break;
    case QUAL_MASS_NO:
        p_param->SetMassDirection(n_value);
        break;
    case QUAL_POLE:
        p_param->SetPoleQualifier(n_value);
        break;
    default:
        UException::Assert("false", "", __FILE__, __LINE__);
        break;
    }
}

void UMeasQualifierAdjust::OnSetParam(int n_value)
{
    if (n_value == GetQualifier())
        return;
    SendTo(s_nMeasManagerId, m_nNotifyId, 0, 0);
    SetQualifier(n_value);
    const int n_new = GetQualifier();
    SendTo(s_nMeasManagerId, m_nNotifyId, 1, 0);
    Publish(m_nNotifyId, s_nNotifyValue, n_new);
    PostTo(s_nMeasManagerId, s_nQualifierMsgMeasChanged, 0, 0);
    PostTo(s_nMeasManagerId, s_nQualifierMsgContinue, 0, 0);
}

void UMeasQualifierAdjust::OnAddParam() { OnSetParam(GetQualifier() + 1); }

void UMeasQualifierAdjust::OnSubParam() { OnSetParam(GetQualifier() - 1); }

int UMeasQualifierAdjust::OnAskParam() { return GetQualifier(); }

int* UMeasQualifierAdjust::OnAskParamSet() { return GetQualifierSet(); }

int* UMeasQualifierAdjust::GetQualifierSet()
{
    switch (m_eCategory)
    {
    case QUAL_FETUS:
    {
        const int n_count = UMeasParamMng::GetInstance()->GetFetusNum();
        FreeValueList();
        m_pValueList = new int[n_count > 0 ? n_count + 1 : 1];
        m_pValueList[0] = n_count > 0 ? n_count : 0;
        for (int i = 1; i <= n_count; ++i)
            m_pValueList[i] = i;
        return m_pValueList;
    }
    case QUAL_LOC:
    case QUAL_WALL:
        return NewValueList({1, 2});
    case QUAL_DIST:
        return NewValueList({1, 2, 3, 4});
    case QUAL_MASS_NO:
        // The count announced is the number of values listed.
        return NewValueList({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    case QUAL_POLE:
        return NewValueList({1, 2, 3});
    default:
        return m_pValueList;
    }
}

void UMeasQualifierAdjust::OnAskProgress(UCurProgressParam* p_progress)
{
    if (p_progress == nullptr)
    {
        UException::Assert("p_progress_param", "", __FILE__, __LINE__);
        return;
    }
    const int n_value = GetQualifier();
    switch (m_eCategory)
    {
    case QUAL_FETUS:
        p_progress->SetParamText(std::string(1, static_cast<char>('A' + n_value - 1)));
        p_progress->SetTotal(UMeasParamMng::GetInstance()->GetFetusNum());
        p_progress->SetCurrentValue(n_value - 1);
        break;
    case QUAL_LOC:
    case QUAL_WALL:
        p_progress->SetParamText(QualifierCaption(m_eCategory, n_value));
        p_progress->SetTotal(2);
        p_progress->SetCurrentValue(n_value - 1);
        break;
    case QUAL_DIST:
        p_progress->SetParamText(n_value == 1 ? Translate("Far#1") : QualifierCaption(m_eCategory, n_value));
        p_progress->SetTotal(4);
        p_progress->SetCurrentValue(n_value - 1);
        break;
    case QUAL_ANGLE:
    {
        const int n_shown = n_value == -1 ? 1 : n_value;
        p_progress->SetParamText(QualifierCaption(m_eCategory, n_shown));
        p_progress->SetTotal(12);
        p_progress->SetCurrentValue(n_shown - 1);
        break;
    }
    case QUAL_MASS_NO:
        p_progress->SetParamText(n_value == 0 ? std::string(" ") : std::to_string(n_value) + ":00 ");
        p_progress->SetTotal(13);
        p_progress->SetCurrentValue(n_value);
        break;
    case QUAL_POLE:
        p_progress->SetParamText(QualifierCaption(m_eCategory, n_value));
        p_progress->SetTotal(3);
        p_progress->SetCurrentValue(n_value - 1);
        break;
    default:
        break;
    }
}

void UMeasQualifierAdjust::Notify(int n_value)
{
    Publish(m_nNotifyId, s_nNotifyValue, n_value);
    SendTo(s_nMeasManagerId, m_nNotifyId, 0, n_value);
    PostTo(s_nMeasManagerId, s_nQualifierMsgMeasChanged, 0, 0);
    PostTo(s_nMeasManagerId, s_nQualifierMsgContinue, 0, 0);
}
