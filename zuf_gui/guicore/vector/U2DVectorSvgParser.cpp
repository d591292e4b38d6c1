#include "U2DVectorSvgParser.h"

#include "U2DVectorScene.h"
#include "UException.h"
#include "UXmlDocument.h"
#include "UXmlNameNodeMap.h"
#include "UXmlNode.h"
#include "UXmlNodeList.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace
{
constexpr size_t kNone = std::string::npos;

// A number the text should hold is not there: the element ends here.
void SvgReportMissing(const char* where)
{
    UException::Assert("number present", where, __FILE__, __LINE__);
}

std::string SvgAttribute(UXmlNode* element, const char* name)
{
    UXmlNameNodeMap* attributes = element->GetAttributes();
    return attributes != nullptr ? attributes->GetItemTextContent(name) : std::string();
}

// The C library's atoi without its undefined overflow: out-of-range values
// are pinned to the int range.
int SvgAtoi(const std::string& text)
{
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

double SvgAtof(const std::string& text, size_t start, size_t end)
{
    return std::atof(text.substr(start, end == kNone ? kNone : end - start).c_str());
}

float SvgToFloat(double v)
{
    if (v > FLT_MAX)
        return INFINITY;
    if (v < -FLT_MAX)
        return -INFINITY;
    return static_cast<float>(v);
}

bool SvgStartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// Reads `count` numbers of path data from `from`; false when the text ends
// first. `from` ends after the last number.
bool SvgPathNumbers(const std::string& data, size_t& from, double* out, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const size_t start = from < data.size() ? data.find_first_of(U2DVectorSvgParser::NumberStart, from) : kNone;
        if (start == kNone)
            return false;
        const size_t end = data.find_first_of(U2DVectorSvgParser::PathNumberEnd, start);
        out[i] = SvgAtof(data, start, end);
        from = end == kNone ? data.size() : end;
    }
    return true;
}

bool SvgIsOne(double v)
{
    return std::fabs(v - 1.0) <= 1e-10;
}

// Children of a node in document order, elements and others alike.
template <typename Visit>
void SvgForEachChild(UXmlNode* parent, Visit visit)
{
    for (UXmlNode* child = parent->GetFirstChildNode(); child != nullptr; child = child->GetNextSibling())
        visit(child, child->GetNodeName());
}
} // namespace

U2DVectorSvgParser::U2DVectorSvgParser(U2DVectorScene* scene) : m_pScene(scene) {}

bool U2DVectorSvgParser::ParseDocument(UXmlDocument* document)
{
    if (document == nullptr || m_pScene == nullptr)
        return false;
    UXmlNodeList* svgs = document->GetElementsByTagName("svg");
    const uint64_t count = svgs != nullptr ? svgs->GetCount() : 0;
    for (uint64_t i = 0; i < count && i <= INT32_MAX; ++i)
        if (UXmlNode* svg = svgs->GetNode(static_cast<int32_t>(i)))
            ReadSvgChildren(svg);
    return count > 0;
}

void U2DVectorSvgParser::ReadSvgChildren(UXmlNode* svg)
{
    SvgForEachChild(svg, [this](UXmlNode* child, const std::string& name) {
        if (name == "rect")
            ReadRect(child);
        else if (name == "g")
        {
            ReadGroupTransform(child);
            ReadGroupChildren(child);
        }
        else if (name == "path")
            ReadPath(child, child);
        else if (name == "line")
            ReadLine(child);
        else if (name == "polyline")
            ReadPoly(child, false);
        else if (name == "polygon")
            ReadPoly(child, true);
        else if (name == "ellipse")
            ReadEllipse(child);
    });
}

void U2DVectorSvgParser::ReadGroupChildren(UXmlNode* group)
{
    // Nested groups are walked with a list of their own rather than by
    // recursion, so that a hostile depth cannot exhaust the stack.
    std::vector<std::pair<UXmlNode*, UXmlNode*>> pending; // (group, next child)
    pending.emplace_back(group, group->GetFirstChildNode());
    while (!pending.empty())
    {
        auto& [owner, child] = pending.back();
        if (child == nullptr)
        {
            pending.pop_back();
            continue;
        }
        UXmlNode* current = child;
        UXmlNode* styled = owner;
        child = current->GetNextSibling();
        const std::string name = current->GetNodeName();
        if (name == "rect")
            ReadRect(current);
        else if (name == "line")
            ReadLine(current);
        else if (name == "polyline")
            ReadPoly(current, false);
        else if (name == "path")
            // Styled and transformed by its immediate group, not by itself.
            ReadPath(current, styled);
        else if (name == "g")
            pending.emplace_back(current, current->GetFirstChildNode());
    }
}

void U2DVectorSvgParser::ReadGroupTransform(UXmlNode* group)
{
    const std::string transform = SvgAttribute(group, "transform");
    float numbers[6] = {};
    if (SvgStartsWith(transform, "translate"))
    {
        ParseNumberList(transform, numbers, 2);
        m_GroupTransform.Translate(numbers[0], numbers[1]);
    }
    else if (SvgStartsWith(transform, "matrix"))
        ParseNumberList(transform, numbers, 6);
}

void U2DVectorSvgParser::ReadPath(UXmlNode* path, UXmlNode* styled)
{
    m_pScene->BeginPath();
    if (styled == path)
    {
        if (ReadPathData(SvgAttribute(path, "d")))
            ReadAttributes(path);
    }
    else if (ReadAttributes(styled))
        ReadPathData(SvgAttribute(path, "d"));
    m_pScene->EndPath();
}

bool U2DVectorSvgParser::ReadAttributes(UXmlNode* element)
{
    UXmlNameNodeMap* attributes = element->GetAttributes();
    auto text = [attributes](const char* name) {
        return attributes != nullptr ? attributes->GetItemTextContent(name) : std::string();
    };
    const std::string style = text("style");
    if (!style.empty() && !ReadStyle(style))
        return false;
    const std::string fill = text("fill");
    if (fill == "none")
        m_pScene->SetFillNone();
    else if (!fill.empty())
        m_pScene->SetFill(ParseColor(fill));
    const std::string stroke = text("stroke");
    if (stroke == "none")
        m_pScene->SetStrokeNone();
    else if (!stroke.empty())
        m_pScene->SetStroke(ParseColor(stroke));
    const std::string width = text("stroke-width");
    if (!width.empty())
        m_pScene->SetStrokeWidth(std::atof(width.c_str()));
    const std::string transform = text("transform");
    float numbers[6] = {};
    if (SvgStartsWith(transform, "matrix"))
    {
        ParseNumberList(transform, numbers, 6);
        m_pScene->MultiplyTransform(
            U2DVectorAffine(numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]));
    }
    else if (SvgStartsWith(transform, "translate"))
    {
        ParseNumberList(transform, numbers, 2);
        if (U2DVectorAffine* current = m_pScene->CurrentTransform())
            current->Translate(numbers[0], numbers[1]);
    }
    m_pScene->MultiplyTransform(m_GroupTransform);
    return true;
}

bool U2DVectorSvgParser::ReadStyle(const std::string& style)
{
    for (const char* key : {"fill", "stroke", "stroke-width"})
    {
        const size_t at = style.find(key);
        if (at == kNone)
            continue;
        size_t after = at + std::char_traits<char>::length(key);
        // "key:none", blanks allowed around the colon.
        size_t p = style.find_first_not_of(" \t", after);
        if (p != kNone && style[p] == ':')
        {
            p = style.find_first_not_of(" \t", p + 1);
            if (p != kNone && style.compare(p, 4, "none") == 0)
            {
                if (key[0] == 'f')
                    m_pScene->SetFillNone();
                else if (key[6] == '\0')
                    m_pScene->SetStrokeNone();
                continue;
            }
        }
        const size_t start = style.find_first_of(StyleValueStart, after);
        if (start == kNone)
        {
            SvgReportMissing("style value");
            return false;
        }
        const size_t end = style.find_first_of(StyleValueEnd, start);
        const std::string value = style.substr(start, end == kNone ? kNone : end - start);
        if (key[0] == 'f')
            m_pScene->SetFill(ParseColor(value));
        else if (key[6] == '\0')
            m_pScene->SetStroke(ParseColor(value));
        else
            m_pScene->SetStrokeWidth(std::atof(value.c_str()));
    }
    return true;
}

uint32_t U2DVectorSvgParser::ParseColor(const std::string& text)
{
    const char* digits = text.c_str();
    if (*digits == '#')
        ++digits;
    // As "%x" reads: blanks, a sign, an optional 0x, hexadecimal digits.
    char* end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(digits, &end, 16);
    return end == digits ? 0u : static_cast<uint32_t>(value);
}

int U2DVectorSvgParser::ParseNumberList(const std::string& text, float* out, int most)
{
    for (int i = 0; i < most; ++i)
        out[i] = 0;
    const size_t open = text.find('(');
    if (open == kNone)
        return 0;
    const size_t close = text.find(')', open + 1);
    const std::string inside = text.substr(open + 1, close == kNone ? kNone : close - open - 1);
    const std::string numberStart = NumberStart;
    int count = 0;
    size_t i = 0;
    while (i < inside.size() && count < most)
    {
        if (numberStart.find(inside[i]) == kNone)
        {
            ++i;
            continue;
        }
        out[count++] = SvgToFloat(std::atof(inside.c_str() + i));
        while (i < inside.size() && numberStart.find(inside[i]) != kNone)
            ++i;
    }
    return count;
}

bool U2DVectorSvgParser::ReadPathData(const std::string& data)
{
    size_t position = 0;
    while (position < data.size())
    {
        const size_t at = data.find_first_of(PathCommands, position);
        if (at == kNone)
            break;
        const char command = data[at];
        const bool relative = command >= 'a' && command <= 'z';
        double n[7] = {};
        size_t from = at;
        auto take = [&](int count) {
            if (SvgPathNumbers(data, from, n, count))
                return true;
            SvgReportMissing("path data number");
            return false;
        };
        switch (command)
        {
        case 'M':
        case 'm':
            if (!take(2))
                return false;
            m_pScene->MoveTo(n[0], n[1], relative);
            break;
        case 'L':
        case 'l':
            if (!take(2))
                return false;
            m_pScene->LineTo(n[0], n[1], relative);
            break;
        case 'H':
        case 'h':
            if (!take(1))
                return false;
            m_pScene->HorLineTo(n[0], relative);
            break;
        case 'V':
        case 'v':
            if (!take(1))
                return false;
            m_pScene->VerLineTo(n[0], relative);
            break;
        case 'C':
        case 'c':
            if (!take(6))
                return false;
            m_pScene->CubicTo(n[0], n[1], n[2], n[3], n[4], n[5], relative);
            break;
        case 'S':
        case 's':
            if (!take(4))
                return false;
            m_pScene->SmoothCubicTo(n[0], n[1], n[2], n[3], relative);
            break;
        case 'Q':
        case 'q':
            if (!take(4))
                return false;
            m_pScene->QuadTo(n[0], n[1], n[2], n[3], relative);
            break;
        case 'T':
        case 't':
            if (!take(2))
                return false;
            m_pScene->SmoothQuadTo(n[0], n[1], relative);
            break;
        case 'A':
        case 'a':
            if (!take(7))
                return false;
            m_pScene->ArcTo(n[0], n[1], n[2], SvgIsOne(n[3]), SvgIsOne(n[4]), n[5], n[6], relative);
            break;
        case 'Z':
        case 'z':
            m_pScene->ClosePath();
            from = at + 1;
            break;
        default: // F, f, P, p
            from = at + 1;
            break;
        }
        position = from;
    }
    return true;
}

void U2DVectorSvgParser::ReadPoly(UXmlNode* element, bool close)
{
    m_pScene->BeginPath();
    const std::string points = SvgAttribute(element, "points");
    const std::string numberStart = NumberStart;
    size_t from = 0;
    bool first = true;
    bool complete = true;
    // A number ends at the first end character after its own first one, so
    // a sign starts the next number: "5-5" is the pair 5, -5.
    auto number = [&](size_t start, double& value) {
        const size_t end = start + 1 < points.size() ? points.find_first_of(PointsNumberEnd, start + 1) : kNone;
        value = SvgAtof(points, start, end);
        from = end == kNone ? points.size() : end;
    };
    while (from < points.size())
    {
        const size_t xStart = points.find_first_of(NumberStart, from);
        if (xStart == kNone)
            break;
        double x = 0, y = 0;
        number(xStart, x);
        const size_t yStart = from < points.size() ? points.find_first_of(NumberStart, from) : kNone;
        if (yStart == kNone)
        {
            SvgReportMissing("points pair");
            complete = false;
            break;
        }
        number(yStart, y);
        if (first)
            m_pScene->MoveTo(x, y, false);
        else
            m_pScene->LineTo(x, y, false);
        first = false;
    }
    if (complete)
    {
        if (close)
            m_pScene->ClosePath();
        ReadAttributes(element);
    }
    m_pScene->EndPath();
}

void U2DVectorSvgParser::ReadRect(UXmlNode* element)
{
    m_pScene->BeginPath();
    const double x = SvgAtoi(SvgAttribute(element, "x"));
    const double y = SvgAtoi(SvgAttribute(element, "y"));
    const double w = SvgAtoi(SvgAttribute(element, "width"));
    const double h = SvgAtoi(SvgAttribute(element, "height"));
    m_pScene->MoveTo(x, y, false);
    m_pScene->LineTo(x + w, y, false);
    m_pScene->LineTo(x + w, y + h, false);
    m_pScene->LineTo(x, y + h, false);
    if (ReadAttributes(element))
        m_pScene->ClosePath();
    m_pScene->EndPath();
}

void U2DVectorSvgParser::ReadLine(UXmlNode* element)
{
    m_pScene->BeginPath();
    m_pScene->MoveTo(SvgAtoi(SvgAttribute(element, "x1")), SvgAtoi(SvgAttribute(element, "y1")), false);
    m_pScene->LineTo(SvgAtoi(SvgAttribute(element, "x2")), SvgAtoi(SvgAttribute(element, "y2")), false);
    ReadAttributes(element);
    m_pScene->EndPath();
}

void U2DVectorSvgParser::ReadEllipse(UXmlNode* element)
{
    m_pScene->BeginPath();
    // The centre and radii are read but give no geometry.
    for (const char* name : {"cx", "cy", "rx", "ry"})
        (void)std::atof(SvgAttribute(element, name).c_str());
    ReadAttributes(element);
    m_pScene->ClosePath();
    m_pScene->EndPath();
}
