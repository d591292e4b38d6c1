/*
 * Holds the position, size, id and z-order flag of a control description and gives neutral
 * answers, such as false, null or TouchNone, for traits that a derived description can override.
 * Derived classes have to supply Clone and Create. Ids come from the caller or from NewGuidText,
 * which ResetId and CreateDefaultStrId share.
 */
#include "UTouchpadAbsSpec.h"

#include "UException.h"
#include "UGUID.h"

UTouchpadAbsSpec::~UTouchpadAbsSpec() = default;

std::string UTouchpadAbsSpec::GetText() const
{
    return std::string();
}

std::string UTouchpadAbsSpec::GetId() const
{
    return m_Id;
}

int UTouchpadAbsSpec::GetX() const
{
    return m_nX;
}

int UTouchpadAbsSpec::GetY() const
{
    return m_nY;
}

int UTouchpadAbsSpec::GetWidth() const
{
    return m_nWidth;
}

int UTouchpadAbsSpec::GetHeight() const
{
    return m_nHeight;
}

void UTouchpadAbsSpec::SetNeedChangeZOrder(bool need)
{
    m_bNeedChangeZOrder = need;
}

bool UTouchpadAbsSpec::GetNeedChangeZOrder() const
{
    return m_bNeedChangeZOrder;
}

bool UTouchpadAbsSpec::IsPackage() const
{
    return false;
}

bool UTouchpadAbsSpec::IsRoot() const
{
    return false;
}

std::string UTouchpadAbsSpec::CreateDefaultStrId(const char* prefix, int index) const
{
    std::string id = prefix != nullptr ? prefix : "";
    // Prefix "A", index 2 and position 10, 20 give "A-2--1020-" and then the GUID. Since x and y
    // run together, positions 1, 23 and 12, 3 look alike, and the GUID tells such ids apart.
    id += "-" + std::to_string(index) + "-";
    id += "-" + std::to_string(m_nX) + std::to_string(m_nY) + "-";
    id += NewGuidText();
    return id;
}

const char* UTouchpadAbsSpec::GetCaption() const
{
    return nullptr;
}

void UTouchpadAbsSpec::ResetId()
{
    m_Id = NewGuidText();
}

bool UTouchpadAbsSpec::CanBeDeform() const
{
    return false;
}

bool UTouchpadAbsSpec::Deform(const UTouchpadAbsSpec*)
{
    return false;
}

ETouchType UTouchpadAbsSpec::GetETouchType() const
{
    return TouchNone;
}

void UTouchpadAbsSpec::SetETouchType(ETouchType)
{
}

void UTouchpadAbsSpec::SetPosition(int x, int y, int width, int height)
{
    m_nX = x;
    m_nY = y;
    m_nWidth = width;
    m_nHeight = height;
}

void UTouchpadAbsSpec::SetId(const char* id)
{
    if (id == nullptr)
    {
        ZUF_ASSERT(0);
        m_Id = "NoId";
        return;
    }
    m_Id = id;
}

void UTouchpadAbsSpec::SetStrId(const char* id)
{
    // There is no null check here, unlike in SetId: the caller must pass a real string.
    m_Id = id;
}

std::string UTouchpadAbsSpec::NewGuidText()
{
    char text[UGUID::mStrBufSize] = {};
    UGUID().GetString(text, sizeof(text));
    return text;
}
