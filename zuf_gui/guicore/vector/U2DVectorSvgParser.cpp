/*
 * Turns the tree of an SVG document into the paths and styles of a U2DVectorScene. ParseDocument
 * visits the svg elements, and each shape read below them becomes one scene path: BeginPath opens
 * it, its points and style are added, and EndPath finishes it. Numbers are found by searching for
 * characters that can start one, not by a strict grammar, so separators need no handling of their
 * own. Group translations gather in m_GroupTransform, which is multiplied into a shape's transform
 * once its style has been read. A missing number is reported and ends only its own element; what
 * was stored before it stays in the scene.
 */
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
#include <cstring>
#include <langinfo.h>
#include <utility>
#include <vector>

namespace
{
// Means "not found" from a search and "up to the end of the text" as an end position. SvgAtof
// relies on it being the largest size_t, so that std::min picks the text's size.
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

// A set of characters as a table, for the searches that run over every
// character of path data and points.
struct SvgCharSet
{
    explicit constexpr SvgCharSet(const char* chars) : in{}
    {
        for (; *chars != 0; ++chars)
            in[static_cast<unsigned char>(*chars)] = true;
    }
    // One entry for each byte value. Characters must be cast to unsigned char before indexing,
    // since a plain char can be negative.
    bool in[256];
};

constexpr SvgCharSet kNumberStartSet(U2DVectorSvgParser::NumberStart);
constexpr SvgCharSet kPathNumberEndSet(U2DVectorSvgParser::PathNumberEnd);
constexpr SvgCharSet kPointsNumberEndSet(U2DVectorSvgParser::PointsNumberEnd);
constexpr SvgCharSet kPathCommandSet(U2DVectorSvgParser::PathCommands);

// text.find_first_of(the set's characters, from).
size_t SvgFindFirstOf(const std::string& text, const SvgCharSet& set, size_t from)
{
    // A start at or past the end runs no step and gives kNone.
    for (size_t i = from; i < text.size(); ++i)
        if (set.in[static_cast<unsigned char>(text[i])])
            return i;
    return kNone;
}

// The attributes that style an element, in the order ReadAttributeTexts
// takes their texts; a path's data follows them.
constexpr size_t kStyleNames = 5;
// One table serves both readers: the first kStyleNames entries are the style, and the entry after
// them is the path data. ReadAttributeTexts takes its texts by index, so a changed order here must
// be matched there.
constexpr const char16_t* kPathAttributeNames[kStyleNames + 1] = {u"style", u"fill", u"stroke", u"stroke-width",
                                                                  u"transform", u"d"};
constexpr const char16_t* const* kStyleAttributeNames = kPathAttributeNames;

// The texts of the named attributes (empty when absent), as SvgAttribute
// gives each.
void SvgAttributes(UXmlNode* element, const char16_t* const* names, size_t count, std::string* texts)
{
    if (UXmlNameNodeMap* attributes = element->GetAttributes())
        attributes->GetItemTextContents(names, count, texts);
    else
        for (size_t k = 0; k < count; ++k)
            texts[k].clear();
}

// The C library's atoi without its undefined overflow: out-of-range values
// are pinned to the int range.
int SvgAtoi(const std::string& text)
{
    // Reading stops at the first character that is not a digit, so "12.9" gives 12, and a text
    // with no leading number gives 0.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

// atof of a plain decimal of at most 15 digits, "-12.75" or ".5", as the
// integer of its digits over a power of ten: both are exact doubles and the
// division rounds the exact quotient once, as the conversion rounds the
// decimal. False for anything else (an exponent, a hexadecimal number,
// more digits, a decimal point other than '.'), which atof reads itself.
bool SvgPlainDecimal(const char* p, size_t length, double& value)
{
    // At most 15 digits are accepted, so the fraction count is 0 to 15 and always has an entry
    // here.
    static constexpr double kTens[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    size_t i = 0;
    const bool negative = length > 0 && p[0] == '-';
    if (length > 0 && (p[0] == '-' || p[0] == '+'))
        ++i;
    // For "-12.75" digits ends as 1275 and fraction as 2; 1275 / 100 is 12.75, and the sign is
    // applied last.
    int64_t digits = 0;
    int count = 0, fraction = 0;
    bool point = false;
    for (; i < length; ++i)
    {
        const char c = p[i];
        if (c >= '0' && c <= '9')
        {
            // Fifteen digits stay below 2 to the power 53, so the integer converts to a double
            // exactly. Leading zeros count towards the limit too, which only sends such a text to
            // atof.
            if (count == 15)
                return false;
            digits = digits * 10 + (c - '0');
            ++count;
            fraction += point ? 1 : 0;
        }
        else if (c == '.' && !point)
            point = true;
        else
            break;
    }
    // An exponent or hexadecimal marker right after the digits changes the value: "1e3" would
    // otherwise be read as 1. Other trailing characters are ignored, as atof ignores them.
    if (count == 0 || (i < length && (p[i] == 'e' || p[i] == 'E' || p[i] == 'x' || p[i] == 'X')))
        return false;
    if (point)
    {
        // The conversion reads the locale's decimal point.
        const char* radix = ::nl_langinfo(RADIXCHAR);
        // Where the locale's decimal point is a comma, atof stops at the '.', so the short way
        // must decline in order to give the same result.
        if (radix == nullptr || radix[0] != '.' || radix[1] != 0)
            return false;
    }
    const double magnitude = static_cast<double>(digits) / kTens[fraction];
    // The sign is applied to the double rather than to the integer, so "-0" gives negative zero,
    // as atof does.
    value = negative ? -magnitude : magnitude;
    return true;
}

// atof of the text from start to end (kNone: to the text's end). The piece
// is copied so that the conversion stops at its end as well: a hexadecimal
// digit, an "inf" or a "nan" running on past it would read further.
double SvgAtof(const std::string& text, size_t start, size_t end)
{
    // start must not lie past the end of the text, or the unsigned subtraction would wrap round.
    const size_t length = std::min(end, text.size()) - start;
    double value = 0;
    if (SvgPlainDecimal(text.data() + start, length, value))
        return value;
    char piece[64];
    // One byte is kept for the terminating zero, so pieces of up to 63 characters avoid the heap.
    if (length >= sizeof piece)
        return std::atof(text.substr(start, length).c_str());
    std::memcpy(piece, text.data() + start, length);
    piece[length] = 0;
    return std::atof(piece);
}

// Values beyond the float range become infinities explicitly, because C++ leaves that conversion
// undefined. NaN fails both tests and passes through the cast.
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
    // A reverse search from position 0 can match only at index 0, so the rest of a long text is
    // never scanned.
    return text.rfind(prefix, 0) == 0;
}

// Reads `count` numbers of path data from `from`; false when the text ends
// first. `from` ends after the last number.
bool SvgPathNumbers(const std::string& data, size_t& from, double* out, int count)
{
    // On failure, out keeps the numbers read so far and from lies after the last of them.
    for (int i = 0; i < count; ++i)
    {
        const size_t start = from < data.size() ? SvgFindFirstOf(data, kNumberStartSet, from) : kNone;
        if (start == kNone)
            return false;
        const size_t end = SvgFindFirstOf(data, kPathNumberEndSet, start);
        out[i] = SvgAtof(data, start, end);
        // The character that ended the number is not consumed, since the next search may need it.
        from = end == kNone ? data.size() : end;
    }
    return true;
}

// Turns an arc flag, read as a double, into a bool. Anything not within 1e-10 of 1 is false,
// including 2 and NaN.
bool SvgIsOne(double v)
{
    return std::fabs(v - 1.0) <= 1e-10;
}

// Children of a node in document order, elements and others alike.
template <typename Visit>
void SvgForEachChild(UXmlNode* parent, Visit visit)
{
    // The next sibling is asked for after the visit, so visit must not detach or delete the child
    // it is given.
    for (UXmlNode* child = parent->GetFirstChildNode(); child != nullptr; child = child->GetNextSibling())
        visit(child, child->GetNodeName());
}
} // namespace

U2DVectorSvgParser::U2DVectorSvgParser(U2DVectorScene* scene) : m_pScene(scene) {}

// The result tells whether the document has an svg element, not whether its shapes could be read:
// their failures stop at the element concerned.
bool U2DVectorSvgParser::ParseDocument(UXmlDocument* document)
{
    if (document == nullptr || m_pScene == nullptr)
        return false;
    UXmlNodeList* svgs = document->GetElementsByTagName("svg");
    const uint64_t count = svgs != nullptr ? svgs->GetCount() : 0;
    // The list counts in 64 bits but is indexed by int32_t; the second test keeps the cast in
    // range.
    for (uint64_t i = 0; i < count && i <= INT32_MAX; ++i)
        if (UXmlNode* svg = svgs->GetNode(static_cast<int32_t>(i)))
            ReadSvgChildren(svg);
    return count > 0;
}

void U2DVectorSvgParser::ReadSvgChildren(UXmlNode* svg)
{
    // An element with a name not listed here is passed over together with its children.
    SvgForEachChild(svg, [this](UXmlNode* child, const std::string& name) {
        if (name == "rect")
            ReadRect(child);
        else if (name == "g")
        {
            // Must come before the children are read: each shape multiplies m_GroupTransform in
            // while its own style is applied, so a later change would not reach it.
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
        // Both names refer into the last entry of pending. The emplace_back for a nested group may
        // move the entries, so the two pointers are copied to locals before anything is pushed.
        auto& [owner, child] = pending.back();
        if (child == nullptr)
        {
            pending.pop_back();
            continue;
        }
        UXmlNode* current = child;
        UXmlNode* styled = owner;
        // The entry is moved on before any descent, so that the walk resumes behind a nested group
        // once that group is popped. Children a, g(b), c are therefore read as a, b, c, which is
        // document order and so the order of the scene's paths.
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
        // Two numbers are asked for; in "translate(5)" the second stays 0 and nothing moves
        // vertically.
        ParseNumberList(transform, numbers, 2);
        m_GroupTransform.Translate(numbers[0], numbers[1]);
    }
    else if (SvgStartsWith(transform, "matrix"))
        ParseNumberList(transform, numbers, 6);
}

// The two cases run in opposite orders. A path styled by itself reads its data first, and data
// that ends early leaves the style unread. A path styled by its group reads the group's style
// first, and a style that fails leaves the data unread. EndPath runs in both, so even a failed
// path keeps its place in the scene.
void U2DVectorSvgParser::ReadPath(UXmlNode* path, UXmlNode* styled)
{
    m_pScene->BeginPath();
    if (styled == path)
    {
        // The path data and the style attributes in one pass over the
        // element's attributes.
        std::string texts[kStyleNames + 1];
        SvgAttributes(path, kPathAttributeNames, kStyleNames + 1, texts);
        if (ReadPathData(texts[kStyleNames]))
            ReadAttributeTexts(texts);
    }
    else if (ReadAttributes(styled))
        ReadPathData(SvgAttribute(path, "d"));
    m_pScene->EndPath();
}

bool U2DVectorSvgParser::ReadAttributes(UXmlNode* element)
{
    std::string texts[kStyleNames];
    SvgAttributes(element, kStyleAttributeNames, kStyleNames, texts);
    return ReadAttributeTexts(texts);
}

// Expects the five texts in the order of kStyleAttributeNames; an empty one changes nothing. False
// means the style text lacked a value, and then neither the remaining attributes nor the
// transforms are applied.
bool U2DVectorSvgParser::ReadAttributeTexts(const std::string* texts)
{
    const std::string& style = texts[0];
    if (!style.empty() && !ReadStyle(style))
        return false;
    const std::string& fill = texts[1];
    if (fill == "none")
        m_pScene->SetFillNone();
    else if (!fill.empty())
        m_pScene->SetFill(ParseColor(fill));
    const std::string& stroke = texts[2];
    if (stroke == "none")
        m_pScene->SetStrokeNone();
    else if (!stroke.empty())
        m_pScene->SetStroke(ParseColor(stroke));
    const std::string& width = texts[3];
    if (!width.empty())
        m_pScene->SetStrokeWidth(std::atof(width.c_str()));
    const std::string& transform = texts[4];
    float numbers[6] = {};
    // Only the function that opens the text is recognised, so the test is on the prefix.
    if (SvgStartsWith(transform, "matrix"))
    {
        ParseNumberList(transform, numbers, 6);
        m_pScene->MultiplyTransform(
            U2DVectorAffine(numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]));
    }
    else if (SvgStartsWith(transform, "translate"))
    {
        ParseNumberList(transform, numbers, 2);
        // The record's transform is changed in place, through a pointer that is good only until
        // the next BeginPath.
        if (U2DVectorAffine* current = m_pScene->CurrentTransform())
            current->Translate(numbers[0], numbers[1]);
    }
    // Reached with or without a transform of the element's own, so that every successfully styled
    // shape takes the group's part. Products of transforms depend on their order, so this has to
    // stay behind the element's own transform.
    m_pScene->MultiplyTransform(m_GroupTransform);
    return true;
}

// Applies the keys one after another straight to the scene's last record. If a value is missing
// for a later key, the settings of the earlier ones remain.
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
                // The keys are told apart by single characters: key[6] is the terminating zero of
                // "stroke" but the '-' of "stroke-width". The test for 'f' must come first,
                // because "fill" is too short to have a key[6].
                if (key[0] == 'f')
                    m_pScene->SetFillNone();
                else if (key[6] == '\0')
                    m_pScene->SetStrokeNone();
                // A "none" for the width changes nothing, and this keeps it from being read as a
                // number.
                continue;
            }
        }
        const size_t start = style.find_first_of(StyleValueStart, after);
        if (start == kNone)
        {
            SvgReportMissing("style value");
            return false;
        }
        // The search begins at the value's first character; with no end character after it, the
        // value runs to the end of the style text.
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

// "#ff8000" gives 0x00FF8000: the digits are taken as they stand and no alpha is added. A text
// that does not begin with a hexadecimal number, such as "red", gives 0.
uint32_t U2DVectorSvgParser::ParseColor(const std::string& text)
{
    const char* digits = text.c_str();
    if (*digits == '#')
        ++digits;
    // As "%x" reads: blanks, a sign, an optional 0x, hexadecimal digits.
    char* end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(digits, &end, 16);
    // Where long has 64 bits, a longer number keeps only its low 32 bits.
    return end == digits ? 0u : static_cast<uint32_t>(value);
}

// Reads the numbers between the parentheses and returns how many it found. out must have room for
// most values; those not found are 0, so callers can use all of them without looking at the count.
// "translate(10, 20)" with most = 2 gives 10, 20 and the count 2.
int U2DVectorSvgParser::ParseNumberList(const std::string& text, float* out, int most)
{
    for (int i = 0; i < most; ++i)
        out[i] = 0;
    const size_t open = text.find('(');
    if (open == kNone)
        return 0;
    const size_t close = text.find(')', open + 1);
    // Without a closing parenthesis the list runs to the end of the text.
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
        // atof does not tell where it stopped, so the number just read is stepped over by its
        // characters before the next one is looked for.
        while (i < inside.size() && numberStart.find(inside[i]) != kNone)
            ++i;
    }
    return count;
}

// Each round finds the next command letter, reads the numbers that command needs and adds its
// segment to the scene; position then moves to where the reading ended. False means a number was
// missing, and the segments added before it stay in the path.
bool U2DVectorSvgParser::ReadPathData(const std::string& data)
{
    size_t position = 0;
    while (position < data.size())
    {
        const size_t at = SvgFindFirstOf(data, kPathCommandSet, position);
        if (at == kNone)
            break;
        const char command = data[at];
        // A lower-case letter marks relative coordinates: after a line to (10, 20), "l5 5" leads
        // to (15, 25), while "L5 5" leads to (5, 5).
        const bool relative = command >= 'a' && command <= 'z';
        double n[7] = {};
        size_t from = at;
        // from is shared with the switch below, so a successful read also sets where the next
        // search for a command starts.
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
            // Only the second control point and the end point are in the data; the scene derives
            // the first control point from the segment before.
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
            // The seven numbers are the two radii, the rotation, the large-arc and sweep flags,
            // and the end point.
            m_pScene->ArcTo(n[0], n[1], n[2], SvgIsOne(n[3]), SvgIsOne(n[4]), n[5], n[6], relative);
            break;
        case 'Z':
        case 'z':
            m_pScene->ClosePath();
            // No number is read here, so the letter itself has to be stepped over; otherwise the
            // next round would find it again and the loop would never end.
            from = at + 1;
            break;
        default: // F, f, P, p
            // These letters are in the command set but add no segment, so the scan just moves past
            // them.
            from = at + 1;
            break;
        }
        position = from;
    }
    return true;
}

// Joins the points by lines, starting with a move to the first pair, and closes the outline when
// close is set. An empty list still gives a scene path with its style, but without lines.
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
        // The search starts one character further on because the number's own first character may
        // be a sign, which is also an end character and would leave an empty piece.
        const size_t end = start + 1 < points.size() ? SvgFindFirstOf(points, kPointsNumberEndSet, start + 1) : kNone;
        value = SvgAtof(points, start, end);
        from = end == kNone ? points.size() : end;
    };
    while (from < points.size())
    {
        const size_t xStart = SvgFindFirstOf(points, kNumberStartSet, from);
        if (xStart == kNone)
            break;
        double x = 0, y = 0;
        number(xStart, x);
        const size_t yStart = from < points.size() ? SvgFindFirstOf(points, kNumberStartSet, from) : kNone;
        if (yStart == kNone)
        {
            // An odd count of numbers ends here. For "1,2 3" the point (1, 2) stays in the path,
            // but the path gets neither its close nor its style.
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
        // The close has to precede EndPath, whose stop is meant to be the last vertex.
        if (close)
            m_pScene->ClosePath();
        ReadAttributes(element);
    }
    m_pScene->EndPath();
}

// Position and size are read as whole numbers, with fractions dropped and absent attributes taken
// as 0. An x of 2.7 and a width of 10.9 give the edges 2 and 12. The outline is closed only when
// the style could be read.
void U2DVectorSvgParser::ReadRect(UXmlNode* element)
{
    m_pScene->BeginPath();
    // The integers are held as doubles, so x + w and y + h cannot overflow an int.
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
    // Coordinates are whole numbers here as well, and an absent one is 0.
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
    // No point has been added, yet the entry and its style still take their place in the scene's
    // lists.
    ReadAttributes(element);
    m_pScene->ClosePath();
    m_pScene->EndPath();
}
