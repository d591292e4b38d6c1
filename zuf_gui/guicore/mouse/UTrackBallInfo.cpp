#include "UTrackBallInfo.h"

#include "UTrackBallSideCaptionGenerator.h"

#include <cstring>

namespace
{
char* CopyText(const char* text)
{
    if (text == nullptr)
        return nullptr;
    const size_t size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}

void ReplaceText(char*& field, const char* text)
{
    // Copy first: `text` may be the field's own string.
    char* copy = CopyText(text);
    delete[] field;
    field = copy;
}
} // namespace

UTrackBallInfo::UTrackBallInfo(const char* icon, const char* caption, const char* leftCaption,
                               const char* rightCaption, int groupId)
    : m_pIcon(CopyText(icon)), m_pCaption(CopyText(caption)), m_nGroupId(groupId),
      m_pLeftCaption(CopyText(leftCaption)), m_pRightCaption(CopyText(rightCaption))
{
}

UTrackBallInfo::UTrackBallInfo(const char* icon, const char* caption, UTrackBallSideCaptionGenerator* generator,
                               int groupId)
    : m_pIcon(CopyText(icon)), m_pCaption(CopyText(caption)), m_nGroupId(groupId),
      m_pGenerator(generator != nullptr ? generator->Clone() : nullptr)
{
}

UTrackBallInfo::UTrackBallInfo(const UTrackBallInfo& other)
{
    Init(&other);
}

UTrackBallInfo& UTrackBallInfo::operator=(const UTrackBallInfo& other)
{
    if (this != &other)
        Init(&other);
    return *this;
}

UTrackBallInfo::~UTrackBallInfo()
{
    ReleaseData();
}

void UTrackBallInfo::Init(const UTrackBallInfo* other)
{
    if (other == this)
        return;
    ReleaseData();
    if (other == nullptr)
        return;
    m_pIcon = CopyText(other->m_pIcon);
    m_pCaption = CopyText(other->m_pCaption);
    m_nGroupId = other->m_nGroupId;
    m_pLeftCaption = CopyText(other->m_pLeftCaption);
    m_pRightCaption = CopyText(other->m_pRightCaption);
    m_pGenerator = other->m_pGenerator != nullptr ? other->m_pGenerator->Clone() : nullptr;
}

void UTrackBallInfo::ReleaseData()
{
    delete[] m_pIcon;
    delete[] m_pCaption;
    delete[] m_pLeftCaption;
    delete[] m_pRightCaption;
    delete m_pGenerator;
    m_pIcon = m_pCaption = m_pLeftCaption = m_pRightCaption = nullptr;
    m_pGenerator = nullptr;
}

const char* UTrackBallInfo::GetLeftCap() const
{
    return m_pGenerator != nullptr ? m_pGenerator->GetLeftCaption() : m_pLeftCaption;
}

const char* UTrackBallInfo::GetRightCap() const
{
    return m_pGenerator != nullptr ? m_pGenerator->GetRightCaption() : m_pRightCaption;
}

void UTrackBallInfo::SetLeftCap(const char* caption)
{
    ReplaceText(m_pLeftCaption, caption);
}

void UTrackBallInfo::SetRightCap(const char* caption)
{
    ReplaceText(m_pRightCaption, caption);
}

void UTrackBallInfo::SetIcon(const char* icon)
{
    ReplaceText(m_pIcon, icon);
}

void UTrackBallInfo::SetCaption(const char* caption)
{
    ReplaceText(m_pCaption, caption);
}
