/*
 * The named picture is fetched from the icon library at each load and its non-white pixels become
 * the cursor's dots; a failed load leaves no dots and an empty rectangle.
 */
#include "UCursorPasteImageStrategy.h"

#include "UException.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UPoint.h"

namespace
{
constexpr uint32_t kWhite = 0xFFFFFF;
} // namespace

UCursorPasteImageStrategy::UCursorPasteImageStrategy(const char* fileName) : UDotsCursorStrategy(IDU_USER_DEF)
{
    SetCursorFileName(fileName);
}

UCursorPasteImageStrategy::~UCursorPasteImageStrategy() = default;

void UCursorPasteImageStrategy::SetCursorFileName(const char* fileName)
{
    // Null becomes an empty name, which the next load reports.
    m_strFileName = fileName != nullptr ? fileName : "";
}

URect UCursorPasteImageStrategy::LoadCursorData(const UPoint& hotPoint)
{
    // Cleared before the early returns, so a failed load cannot leave the previous picture to be
    // drawn.
    m_nValidDots = 0;
    const URect none(hotPoint.GetX(), hotPoint.GetY(), hotPoint.GetX(), hotPoint.GetY());
    ZUF_ASSERT(!m_strFileName.empty());
    if (m_strFileName.empty())
        return none;
    // A missing picture gives no cursor rather than the error picture.
    const UImage* image = UIconLib::Instance()->LoadIcon(UString(m_strFileName.c_str()), true);
    ZUF_ASSERT_MSG(image != nullptr, m_strFileName.c_str());
    if (image == nullptr)
        return none;
    return FillFromImage(*image, hotPoint.GetX(), hotPoint.GetY(), kWhite);
}
