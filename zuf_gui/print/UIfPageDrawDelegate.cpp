/*
 * Walks a page element from the top down: OnPage and OnContent lead to the viewports, and OnGroup
 * works out an origin and sends each child through OnElement, which may lead back to OnGroup.
 * Positions travel down in millipoints and become pixels only when an element is drawn. Font state
 * is kept in members, so a font element affects the text that follows it. The painter and the draw
 * resolution must be set before OnPage: without a painter nothing is drawn here, and at resolution
 * 0 each length becomes 0.
 */
#include "UIfPageDrawDelegate.h"

#include "UException.h"
#include "UIfFontAlias.h"
#include "UIfPainter.h"
#include "UReportFileUri.h"
#include "UXmlNode.h"
#include "UXmlNodeList.h"
#include "UXmlText.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
// Millipoints per inch as the processor rounds them.
constexpr double kMillipointsPerInch = 72000.00001799999;
// One point, in millimetres: the width of border edges.
constexpr float kBorderWidthMm = 0.35277778f;
constexpr unsigned int kBlack = 0xFF000000u;
// The default family: "微软雅黑" in GBK.
constexpr const char kDefaultFamily[] = "\xCE\xA2\xC8\xED\xD1\xC5\xBA\xDA";

// Cuts towards zero, so 2.9 gives 2 and -2.9 gives -2. Values outside int are clamped first,
// because converting them directly is undefined in C++.
int Truncate(double value)
{
    // Only NaN differs from itself; it becomes 0.
    if (!(value == value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

// Calls visit(name, child) for every child in document order; the list is
// given back afterwards.
template <typename Visit>
void ForEachChild(UXmlNode* node, Visit visit)
{
    if (node == nullptr)
        return;
    UXmlNodeList* children = node->GetChildNodes();
    if (children == nullptr)
        return;
    const uint64_t count = children->GetCount();
    // GetNode takes a 32-bit index, so the loop ends at the largest one even if the count is
    // higher.
    for (uint64_t i = 0; i < count && i <= static_cast<uint64_t>(INT32_MAX); ++i)
        if (UXmlNode* child = children->GetNode(static_cast<int32_t>(i)))
            visit(child->GetNodeName(), child);
    node->ReleaseChildNodes(children);
}
} // namespace

UIfPageDrawDelegate::UIfPageDrawDelegate()
{
    mFont.Family = kDefaultFamily;
}

UIfPageDrawDelegate::~UIfPageDrawDelegate() = default;

int UIfPageDrawDelegate::ReadInt(const std::string& text)
{
    errno = 0;
    // "12.7" gives 12, "abc" gives 0 and "3000000000" gives INT_MAX. strtoll stops at the long
    // long limits by itself, so longer numbers end up clamped as well.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

int UIfPageDrawDelegate::MillipointsToPixels(double millipoints, int dpi)
{
    // At 96 dpi the step is slightly more than 750, so 72000 millipoints give 95.99999998 and are
    // cut to 95. Rounding instead would shift positions and change the picture sizes used as cache
    // keys.
    const double step = kMillipointsPerInch / dpi;
    return Truncate(millipoints / step);
}

std::string UIfPageDrawDelegate::ImagePath(const std::string& href)
{
    return UReportFileUri::UriToLocalPath(href);
}

std::vector<UXmlNode*> UIfPageDrawDelegate::PageNodes(UXmlNode* root)
{
    std::vector<UXmlNode*> pages;
    UXmlNodeList* sequences = root != nullptr ? root->GetChildNodes() : nullptr;
    for (uint64_t i = 0; sequences != nullptr && i < sequences->GetCount() && i <= INT32_MAX; ++i)
    {
        UXmlNode* sequence = sequences->GetNode(static_cast<int32_t>(i));
        if (sequence == nullptr || sequence->GetNodeName() != "page-sequence")
            continue;
        UXmlNodeList* children = sequence->GetChildNodes();
        for (uint64_t k = 0; children != nullptr && k < children->GetCount() && k <= INT32_MAX; ++k)
        {
            UXmlNode* page = children->GetNode(static_cast<int32_t>(k));
            if (page != nullptr && page->GetNodeName() != "#text")
                pages.push_back(page);
        }
    }
    return pages;
}

void UIfPageDrawDelegate::OnPage(UXmlNode* page)
{
    if (page == nullptr)
        return;
    // Kept for the whole page, because the delayed image loading files its requests under this
    // number.
    m_nPageIndex = ReadInt(page->GetAttribute("index"));
    ForEachChild(page, [this](const std::string& name, UXmlNode* child) {
        if (name == "content")
            OnContent(child);
    });
}

void UIfPageDrawDelegate::OnContent(UXmlNode* content)
{
    ForEachChild(content, [this](const std::string& name, UXmlNode* child) {
        if (name == "viewport")
            OnViewport(child, m_Origin);
    });
}

void UIfPageDrawDelegate::OnViewport(UXmlNode* node, Origin parent)
{
    // A viewport is handled just like a group: its transform moves its children, and nothing is
    // clipped to its size.
    OnGroup(node, parent);
}

void UIfPageDrawDelegate::ParseTranslate(const std::string& text, int& dx, int& dy)
{
    const size_t open = text.find('('), comma = text.find(','), close = text.find(')');
    // Without all three characters dx and dy keep the caller's values. "translate(1000,-250)"
    // gives 1000 and -250, while "translate(1000)" changes neither.
    if (open == std::string::npos || comma == std::string::npos || close == std::string::npos)
        return;
    if (comma > open)
        dx = ReadInt(text.substr(open + 1, comma - open - 1));
    if (close > comma)
        dy = ReadInt(text.substr(comma + 1, close - comma - 1));
}

void UIfPageDrawDelegate::OnGroup(UXmlNode* node, Origin parent)
{
    if (node == nullptr)
        return;
    // A hostile file could nest deeper than the stack reaches.
    if (m_nDepth >= kMaxDepth)
    {
        ZUF_ASSERT_MSG(m_nDepth < kMaxDepth, "area-tree groups nested too deep");
        return;
    }
    int dx = 0, dy = 0;
    ParseTranslate(node->GetAttribute("transform"), dx, dy);
    // Offsets add up on the way down: a parent at x 1000 and a translation of 500 put the children
    // at 1500. The sum is made in 64 bits because signed int overflow is undefined.
    const Origin child{static_cast<int>(static_cast<int64_t>(parent.x) + dx),
                       static_cast<int>(static_cast<int64_t>(parent.y) + dy)};
    // The depth counts the groups open at this moment, not all groups seen, so it must go down
    // again after the children. The origin needs no such step, as it is passed by value.
    ++m_nDepth;
    ForEachChild(node, [this, child](const std::string& name, UXmlNode* element) { OnElement(name, element, child); });
    --m_nDepth;
}

void UIfPageDrawDelegate::OnBorderRect(UXmlNode* node, Origin origin)
{
    if (node == nullptr || m_pPainter == nullptr)
        return;
    const int left = ToPixels(static_cast<double>(ReadInt(node->GetAttribute("x"))) + origin.x);
    const int top = ToPixels(static_cast<double>(ReadInt(node->GetAttribute("y"))) + origin.y);
    // The width is converted by itself and then added, so boxes of equal width cover the same
    // number of pixels wherever they stand.
    const int right = left + ToPixels(ReadInt(node->GetAttribute("width")));
    const int bottom = top + ToPixels(ReadInt(node->GetAttribute("height")));
    m_pPainter->SetPenColor(kBlack);
    const struct
    {
        const char* edge;
        int x1, y1, x2, y2;
    } edges[] = {{"top", right, top, left, top},
                 {"left", left, top, left, bottom},
                 {"bottom", left, bottom, right, bottom},
                 {"right", right, bottom, right, top}};
    for (const auto& e : edges)
    {
        // Only the presence of the edge attribute counts; its value is not read, and each edge
        // gets the same width and colour.
        if (node->GetAttribute(e.edge).empty())
            continue;
        m_pPainter->SetLineWidth(kBorderWidthMm);
        m_pPainter->DrawLine(e.x1, e.y1, e.x2, e.y2);
    }
}

void UIfPageDrawDelegate::OnFont(UXmlNode* node, Origin)
{
    if (node == nullptr)
        return;
    const std::string family = node->GetAttribute("family");
    const std::string weight = node->GetAttribute("weight");
    const std::string size = node->GetAttribute("size");
    // An attribute that is empty leaves the earlier setting in force, so an element with only a
    // size keeps family and weight.
    if (!family.empty())
        mFont.Family = family == "any" ? "Times" : family;
    if (!weight.empty())
    {
        mFont.Weight = ReadInt(weight);
        ZUF_ASSERT(mFont.Weight == 700 || mFont.Weight == 400);
    }
    if (!size.empty())
        m_nFontSize = ReadInt(size);
    if (m_pPainter == nullptr)
        return;
    // Without a base resolution the size is taken at the draw resolution.
    const int64_t base = m_nBaseResolution != 0 ? m_nBaseResolution : m_nDrawResolution;
    // Scales the size from the base to the draw resolution: 10000 with base 96 and draw 192 gives
    // 20000. The product is 64-bit because it can exceed int.
    const int64_t scaled = base != 0 ? static_cast<int64_t>(m_nFontSize) * m_nDrawResolution / base : 0;
    // With equal resolutions a size of 10000 comes out as about 10.07.
    const float points = static_cast<float>(static_cast<double>(scaled) / 2834.64567 * 2.854);
    m_pPainter->SetFont(UIfFontAlias::FaceOf(mFont.Family), points, mFont.Weight == 700, false, false, false);
    m_pPainter->SetTextAlign(UIfPainter::kAlignBaseline);
}

void UIfPageDrawDelegate::OnText(UXmlNode* node, Origin origin)
{
    if (node == nullptr || m_pPainter == nullptr)
        return;
    m_pPainter->SetPenColor(kBlack);
    const int x = ToPixels(static_cast<double>(ReadInt(node->GetAttribute("x"))) + origin.x);
    const int y = ToPixels(static_cast<double>(ReadInt(node->GetAttribute("y"))) + origin.y);
    // All text children of one element are drawn at the same point, as x and y do not advance
    // between them.
    ForEachChild(node, [this, x, y](const std::string& name, UXmlNode* child) {
        UXmlText* text = name == "#text" ? dynamic_cast<UXmlText*>(child) : nullptr;
        if (text == nullptr)
        {
            ZUF_ASSERT(0);
            return;
        }
        const std::u16string content = text->GetDataU();
        // DrawText takes an int length, so longer text is cut at INT_MAX units.
        const size_t length = content.size() < static_cast<size_t>(INT_MAX) ? content.size() : INT_MAX;
        m_pPainter->DrawText(x, y, content.c_str(), static_cast<int>(length));
    });
}

void UIfPageDrawDelegate::DrawImageFile(const std::string& path, int x, int y, int width, int height,
                                        const std::string& type)
{
    if (m_pPainter != nullptr)
        m_pPainter->DrawImageFile(x, y, width, height, 0, 0, path, type);
}

UIfPageDrawDelegate::ImageBox UIfPageDrawDelegate::ReadImage(UXmlNode* node, Origin origin) const
{
    // The pixel width and height made here are also what the cache compares, so a change in this
    // conversion changes which loaded pictures are found.
    ImageBox box;
    box.path = ImagePath(node->GetAttribute("xlink:href"));
    box.x = ToPixels(static_cast<double>(ReadInt(node->GetAttribute("x"))) + origin.x);
    box.y = ToPixels(static_cast<double>(ReadInt(node->GetAttribute("y"))) + origin.y);
    box.width = ToPixels(ReadInt(node->GetAttribute("width")));
    box.height = ToPixels(ReadInt(node->GetAttribute("height")));
    box.type = node->GetAttribute("type");
    return box;
}

void UIfPageDrawDelegate::OnImage(UXmlNode* node, Origin origin)
{
    if (node == nullptr)
        return;
    const ImageBox box = ReadImage(node, origin);
    // A reference that is not a local file names no picture to draw.
    if (box.path.empty())
        return;
    // The call is virtual, so a subclass can handle the converted box without repeating the
    // parsing.
    DrawImageFile(box.path, box.x, box.y, box.width, box.height, box.type);
}

void UIfPageDrawDelegate::OnRect(UXmlNode* node, Origin origin)
{
    if (node == nullptr || m_pPainter == nullptr)
        return;
    const int left = ToPixels(static_cast<double>(ReadInt(node->GetAttribute("x"))) + origin.x);
    const int top = ToPixels(static_cast<double>(ReadInt(node->GetAttribute("y"))) + origin.y);
    const int width = ToPixels(ReadInt(node->GetAttribute("width")));
    const int heightAttribute = ReadInt(node->GetAttribute("height"));
    int rows = ToPixels(heightAttribute);
    // A thin rule stays visible: at 96 dpi a height of 500 millipoints converts to 0 rows and is
    // raised to 1. A height of 0 or less draws nothing.
    if (heightAttribute > 0 && rows < 1)
        rows = 1;
    const std::string fill = node->GetAttribute("fill");
    // The first character is skipped and the rest read as hexadecimal: "#FF8000" gives 0xFF8000,
    // and with the top byte set 0xFFFF8000. An empty or one-character fill gives black.
    const long long value = fill.size() > 1 ? std::strtoll(fill.c_str() + 1, nullptr, 16) : 0;
    // LLONG_MIN has no positive counterpart, so it is replaced by 0 before llabs.
    const unsigned int colour = static_cast<unsigned int>(std::llabs(value == LLONG_MIN ? 0 : value)) | kBlack;
    m_pPainter->SetPenColor(colour);
    // The area is filled with horizontal lines, one for each pixel row from the top.
    for (int r = 0; r < rows; ++r)
        m_pPainter->DrawLine(left, top + r, left + width, top + r);
    // Black is restored because later drawing may use the pen as it stands, such as the frame for
    // a picture not yet loaded.
    m_pPainter->SetPenColor(kBlack);
}

void UIfPageDrawDelegate::OnElement(const std::string& name, UXmlNode* node, Origin origin)
{
    // The origin passed on is that of the enclosing group. Clip rectangles and stray text are
    // skipped on purpose, while an unknown name raises the assertion.
    if (name == "border-rect")
        OnBorderRect(node, origin);
    else if (name == "font")
        OnFont(node, origin);
    else if (name == "text")
        OnText(node, origin);
    else if (name == "image")
        OnImage(node, origin);
    else if (name == "g")
        OnGroup(node, origin);
    else if (name == "rect")
        OnRect(node, origin);
    else if (name == "viewport")
        OnViewport(node, origin);
    else if (name == "clip-rect" || name == "#text")
        return;
    else
        ZUF_ASSERT(0);
}
