/*
 * Stores a tree of groups and leaves as nested XML elements and reads such a file back. Saving
 * builds the whole text in memory and hands it to the atomic replace. Reading loads the whole
 * file, lets the SAX parser drive a builder that keeps the open elements on a stack, and then
 * copies the finished tree into the caller's root. Text that XML cannot carry is written as
 * hexadecimal in an attribute whose name ends in hex, and the reader takes either form. A file
 * that fails a check while it is parsed adds nothing to the root.
 */
#include "UAppXMLFileHandler.h"

#include "UAtomicFileReplace.h"
#include "UGroupParaNode.h"
#include "USingleParaNode.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLString.hpp>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr const char* kGroup = "group";
constexpr const char* kLeaf = "leaf";
constexpr const char* kHexSuffix = "hex";

// ---- writing ----------------------------------------------------------------

// Whether XML carries the text as it is: well-formed UTF-8 of characters
// XML 1.0 allows, the control characters tab, line feed and carriage
// return included (they are written as character references).
bool IsCarriable(const std::string& str_text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(str_text.data());
    const size_t n_size = str_text.size();
    size_t i = 0;
    while (i < n_size)
    {
        const unsigned char c = p[i];
        if (c < 0x80)
        {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                return false;
            ++i;
            continue;
        }
        // The lead byte gives the number of continuation bytes and the top bits of the code point.
        // A stray continuation byte or a lead byte of F8 and above fits no case and is refused.
        int n_more = 0;
        uint32_t n_code = 0;
        if ((c & 0xE0) == 0xC0)
        {
            n_more = 1;
            n_code = c & 0x1F;
        }
        else if ((c & 0xF0) == 0xE0)
        {
            n_more = 2;
            n_code = c & 0x0F;
        }
        else if ((c & 0xF8) == 0xF0)
        {
            n_more = 3;
            n_code = c & 0x07;
        }
        else
        {
            return false;
        }
        // The last continuation byte sits at i + n_more, so a sequence cut off by the end of the
        // text is refused before it is read: E2 82 alone gives 0 + 2 >= 2.
        if (i + static_cast<size_t>(n_more) >= n_size)
            return false;
        for (int k = 1; k <= n_more; ++k)
        {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 0x82 and ends as
            // 0x20AC.
            n_code = (n_code << 6) | (p[i + k] & 0x3F);
        }
        static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        // The least code for each length refuses overlong forms: C0 80 decodes to 0, which is
        // below 0x80. Surrogates, U+FFFE and U+FFFF are not XML characters, and Unicode ends at
        // 0x10FFFF.
        if (n_code < kLeast[n_more] || n_code > 0x10FFFF || (n_code >= 0xD800 && n_code <= 0xDFFF) ||
            n_code == 0xFFFE || n_code == 0xFFFF)
            return false;
        i += static_cast<size_t>(n_more) + 1;
    }
    return true;
}

// Writes the high digit first, two per byte, so 0x1F becomes 1f. The bytes must be unsigned, or
// the shift could give a negative index.
void AppendHex(std::string& out, const unsigned char* p_bytes, size_t n_count)
{
    static const char* kDigits = "0123456789abcdef";
    for (size_t i = 0; i < n_count; ++i)
    {
        out += kDigits[p_bytes[i] >> 4];
        out += kDigits[p_bytes[i] & 15];
    }
}

void AppendEscaped(std::string& out, const std::string& str_text)
{
    // Each source character is looked at once, so the ampersand of an escape just written is not
    // escaped again.
    for (const char c : str_text)
    {
        switch (c)
        {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        // Attribute values turn raw white space into blanks when read.
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default: out += c;
        }
    }
}

void AppendAttr(std::string& out, const char* sz_attr, const std::string& str_text)
{
    out += ' ';
    out += sz_attr;
    // The attribute's name alone tells the reader which form follows: a name made of the single
    // byte 01 is written under namehex as 01, ordinary text under name. The choice is made for
    // each attribute on its own.
    if (IsCarriable(str_text))
    {
        out += "=\"";
        AppendEscaped(out, str_text);
    }
    else
    {
        out += kHexSuffix;
        out += "=\"";
        AppendHex(out, reinterpret_cast<const unsigned char*>(str_text.data()), str_text.size());
    }
    out += '"';
}

// Writes the group and, by recursion, everything below it in list order. Each level is indented by
// one more blank, which the reader skips as white space between elements.
void AppendGroup(std::string& out, const UGroupParaNode& group, int n_indent)
{
    out.append(static_cast<size_t>(n_indent), ' ');
    out += '<';
    out += kGroup;
    AppendAttr(out, "name", group.GetElementItem());
    const std::vector<UNode*> children = group.GetNodeList();
    if (children.empty())
    {
        out += "/>\n";
        return;
    }
    out += ">\n";
    for (const UNode* p_node : children)
    {
        // This test is what makes the two static_casts valid: false means a group, true a leaf.
        if (!p_node->IsSingleNode())
        {
            AppendGroup(out, *static_cast<const UGroupParaNode*>(p_node), n_indent + 1);
            continue;
        }
        const auto* p_leaf = static_cast<const USingleParaNode*>(p_node);
        out.append(static_cast<size_t>(n_indent + 1), ' ');
        out += '<';
        out += kLeaf;
        std::string str_name;
        std::string str_type;
        // Byte data is written as hexadecimal under bytes, with no value attribute; the presence
        // of bytes is how the reader tells the two kinds of leaf apart.
        if (p_leaf->IsByteData())
        {
            const unsigned char* p_bytes = nullptr;
            int32_t n_length = 0;
            p_leaf->GetElement(str_name, p_bytes, n_length, str_type);
            AppendAttr(out, "name", str_name);
            AppendAttr(out, "type", str_type);
            out += " bytes=\"";
            AppendHex(out, p_bytes, static_cast<size_t>(n_length));
            out += '"';
        }
        else
        {
            std::string str_value;
            p_leaf->GetElement(str_name, str_value, str_type);
            AppendAttr(out, "name", str_name);
            AppendAttr(out, "type", str_type);
            AppendAttr(out, "value", str_value);
        }
        out += "/>\n";
    }
    out.append(static_cast<size_t>(n_indent), ' ');
    out += "</";
    out += kGroup;
    out += ">\n";
}

// ---- reading ----------------------------------------------------------------

int HexDigit(char16_t c)
{
    // Capital digits are read too, though AppendHex writes small ones; -1 stands for every other
    // character.
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Fails on an odd number of digits or a foreign character. As out may then hold the bytes decoded
// so far, it counts only when the result is true. An empty text succeeds and gives no bytes.
bool FromHex(const XMLCh* p_text, std::string& out)
{
    out.clear();
    const XMLSize_t n_len = xercesc::XMLString::stringLen(p_text);
    if (n_len % 2 != 0)
        return false;
    out.reserve(n_len / 2);
    for (XMLSize_t i = 0; i < n_len; i += 2)
    {
        const int n_high = HexDigit(p_text[i]);
        const int n_low = HexDigit(p_text[i + 1]);
        if (n_high < 0 || n_low < 0)
            return false;
        // The digits 4f give 4 * 16 + 15 = 79, the byte of the letter O.
        out += static_cast<char>(n_high * 16 + n_low);
    }
    return true;
}

// UTF-16 from the parser to the UTF-8 it was written from.
void ToUtf8(const XMLCh* p_text, std::string& out)
{
    out.clear();
    for (const XMLCh* p = p_text; *p != 0; ++p)
    {
        uint32_t n_code = *p;
        // A pair becomes one code point: D835 DC00 gives 0x10000 + (0x35 << 10) + 0 = 0x1D400. The
        // look at p[1] stays inside the text, as it is at worst the closing zero.
        if (n_code >= 0xD800 && n_code <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF)
        {
            n_code = 0x10000 + ((n_code - 0xD800) << 10) + (p[1] - 0xDC00);
            ++p;
        }
        if (n_code < 0x80)
        {
            out += static_cast<char>(n_code);
        }
        else if (n_code < 0x800)
        {
            out += static_cast<char>(0xC0 | (n_code >> 6));
            out += static_cast<char>(0x80 | (n_code & 0x3F));
        }
        else if (n_code < 0x10000)
        {
            out += static_cast<char>(0xE0 | (n_code >> 12));
            out += static_cast<char>(0x80 | ((n_code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (n_code & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xF0 | (n_code >> 18));
            out += static_cast<char>(0x80 | ((n_code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((n_code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (n_code & 0x3F));
        }
    }
}

bool SameName(const XMLCh* p_name, const char16_t* sz_ascii)
{
    return xercesc::XMLString::equals(p_name, sz_ascii);
}

// Carries no data: it is thrown to leave the parser at once and ends in the catch-all of
// ParseInto.
struct StopParse
{
};

// Turns the parser's events into nodes under m_top. m_bInLeaf has one entry for each open element,
// true for a leaf, while m_vecOpen holds only the open groups, so its last entry is the parent of
// the next node. After a failure no more nodes are added, but those already made stay in the tree,
// so the tree counts only when IsWhole says so.
class TreeBuilder : public xercesc::DefaultHandler
{
public:
    explicit TreeBuilder(UGroupParaNode& top) : m_top(top) {}

    // Once set it is never cleared; the parser may run on, but the result is refused.
    bool bFailed = false;

    // Without namespaces the element's name is its qualified name.
    void startElement(const XMLCh*, const XMLCh*, const XMLCh* p_qname, const xercesc::Attributes& attrs) override
    {
        if (bFailed)
            return;
        const bool b_group = SameName(p_qname, u"group");
        const bool b_leaf = SameName(p_qname, u"leaf");
        std::string str_name;
        // Refuses an unknown element, any element inside a leaf, and a name that is missing or
        // does not decode. A name in hexadecimal can hold a zero byte, at which the c_str() text
        // passed on below would end, so that is refused too.
        if ((!b_group && !b_leaf) || (!m_bInLeaf.empty() && m_bInLeaf.back()) || !Text(attrs, u"name", str_name) ||
            str_name.find('\0') != std::string::npos)
        {
            bFailed = true;
            return;
        }
        if (m_vecOpen.empty())
        {
            // The file's own element stands for the root.
            if (!b_group || m_bSeenTop)
            {
                bFailed = true;
                return;
            }
            // The top element must carry a name, but the name is not passed on to m_top.
            m_bSeenTop = true;
            m_vecOpen.push_back(&m_top);
            m_bInLeaf.push_back(false);
            return;
        }
        if (b_group)
        {
            // The top group counts as one of the open groups, so s_nMaxDepth is the number of
            // levels allowed below it. With a limit of 3, a group is refused once 4 are open, the
            // top and three below it.
            if (static_cast<int>(m_vecOpen.size()) > UAppXMLFileHandler::s_nMaxDepth)
            {
                bFailed = true;
                return;
            }
            auto* p_group = new UGroupParaNode(str_name.c_str());
            // Joined to its parent at once, so a parse that stops later leaves no group outside
            // the tree; m_vecOpen merely points to it.
            m_vecOpen.back()->AddNode(p_group);
            m_vecOpen.push_back(p_group);
            m_bInLeaf.push_back(false);
            return;
        }
        std::string str_type;
        if (!Text(attrs, u"type", str_type))
        {
            bFailed = true;
            return;
        }
        UNode* p_leaf = nullptr;
        // When bytes is present, a value attribute beside it is not looked at.
        if (const XMLCh* p_bytes = attrs.getValue(u"bytes"))
        {
            std::string str_bytes;
            // The constructor below is given no type, so a type other than byte would be lost; it
            // is refused, and so are empty bytes.
            if (!FromHex(p_bytes, str_bytes) || str_bytes.empty() || str_type != "byte")
            {
                bFailed = true;
                return;
            }
            p_leaf = new USingleParaNode(str_name.c_str(), reinterpret_cast<const unsigned char*>(str_bytes.data()),
                                         static_cast<int32_t>(str_bytes.size()));
        }
        else
        {
            std::string str_value;
            // Type and value can also come from hexadecimal and go on as zero-terminated text, so
            // a zero byte in either is refused. An empty value is allowed, a missing one is not.
            if (!Text(attrs, u"value", str_value) || str_type.find('\0') != std::string::npos ||
                str_value.find('\0') != std::string::npos)
            {
                bFailed = true;
                return;
            }
            p_leaf = new USingleParaNode(str_name.c_str(), str_value.c_str(), str_type.c_str());
        }
        m_vecOpen.back()->AddNode(p_leaf);
        // A leaf is entered in this stack only, which is why endElement takes nothing from
        // m_vecOpen when a leaf closes.
        m_bInLeaf.push_back(true);
    }

    void endElement(const XMLCh*, const XMLCh*, const XMLCh*) override
    {
        if (bFailed || m_bInLeaf.empty())
            return;
        if (!m_bInLeaf.back())
            m_vecOpen.pop_back();
        m_bInLeaf.pop_back();
    }

    void characters(const XMLCh* p_chars, const XMLSize_t n_length) override
    {
        // The line breaks and indentation between elements arrive here and are let through; other
        // text has no place in the format.
        for (XMLSize_t i = 0; i < n_length; ++i)
        {
            if (p_chars[i] != u' ' && p_chars[i] != u'\t' && p_chars[i] != u'\n' && p_chars[i] != u'\r')
                bFailed = true;
        }
    }

    // A declared DTD may declare entities; the document is refused before
    // any of it is read.
    void startDTD(const XMLCh*, const XMLCh*, const XMLCh*) override
    {
        bFailed = true;
        throw StopParse();
    }
    void startEntity(const XMLCh*) override { bFailed = true; }

    xercesc::InputSource* resolveEntity(const XMLCh*, const XMLCh*) override
    {
        // Nothing outside the file is ever loaded.
        bFailed = true;
        static const XMLByte kNothing[] = {0};
        // The parser takes ownership of the source, hence the new. The final false keeps the
        // source from freeing the static array.
        return new xercesc::MemBufInputSource(kNothing, 0, u"", false);
    }

    void error(const xercesc::SAXParseException&) override { bFailed = true; }
    // DefaultHandler would throw on a fatal error; here it is only marked, and IsWhole gives the
    // verdict after the parse.
    void fatalError(const xercesc::SAXParseException&) override { bFailed = true; }

    // A top element must have been seen and closed again, so a document without one does not pass
    // for an empty tree.
    bool IsWhole() const { return !bFailed && m_bSeenTop && m_vecOpen.empty(); }

private:
    // A text attribute, or its hexadecimal form.
    bool Text(const xercesc::Attributes& attrs, const char16_t* sz_attr, std::string& out)
    {
        // The plain form wins when both are there. The result is false when neither is present or
        // the hexadecimal does not decode; an empty attribute counts as present.
        if (const XMLCh* p_value = attrs.getValue(sz_attr))
        {
            ToUtf8(p_value, out);
            return true;
        }
        std::u16string str_hex_attr(sz_attr);
        str_hex_attr += u"hex";
        if (const XMLCh* p_hex = attrs.getValue(str_hex_attr.c_str()))
            return FromHex(p_hex, out);
        return false;
    }

    UGroupParaNode& m_top;
    std::vector<UGroupParaNode*> m_vecOpen;
    std::vector<bool> m_bInLeaf;
    bool m_bSeenTop = false;
};

// Keeps the parser library's platform up while a read runs (it counts
// its users).
class PlatformUse
{
public:
    PlatformUse()
    {
        try
        {
            xercesc::XMLPlatformUtils::Initialize();
            m_bUp = true;
        }
        catch (...)
        {
            // A failed start is remembered, so the destructor calls Terminate only for an
            // Initialize that succeeded and the count of users stays even.
            m_bUp = false;
        }
    }
    ~PlatformUse()
    {
        if (m_bUp)
            xercesc::XMLPlatformUtils::Terminate();
    }
    PlatformUse(const PlatformUse&) = delete;
    PlatformUse& operator=(const PlatformUse&) = delete;
    bool IsUp() const { return m_bUp; }

private:
    bool m_bUp = false;
};

// The whole content of a regular file.
bool ReadFile(const char* sz_path, std::string& out)
{
    const int n_fd = open(sz_path, O_RDONLY | O_CLOEXEC);
    if (n_fd < 0)
        return false;
    struct stat st{};
    // Opening a directory for reading succeeds too, so the kind of file is checked, and on the
    // open descriptor, so that the check and the reads concern the same file.
    bool b_ok = fstat(n_fd, &st) == 0 && S_ISREG(st.st_mode);
    char buffer[65536];
    while (b_ok)
    {
        const ssize_t n_read = read(n_fd, buffer, sizeof(buffer));
        // A read broken off by a signal is repeated. Zero marks the end of the file; any other
        // error gives false, with the part already read left in out.
        if (n_read < 0 && errno == EINTR)
            continue;
        if (n_read <= 0)
        {
            b_ok = n_read == 0;
            break;
        }
        out.append(buffer, static_cast<size_t>(n_read));
    }
    close(n_fd);
    return b_ok;
}

bool ParseInto(const std::string& str_bytes, UGroupParaNode& top)
{
    // Stands outside the try block, so the reader, the builder and the source are gone before its
    // destructor calls Terminate.
    PlatformUse platform;
    if (!platform.IsUp())
        return false;
    bool b_whole = false;
    try
    {
        std::unique_ptr<xercesc::SAX2XMLReader> p_reader(xercesc::XMLReaderFactory::createXMLReader());
        p_reader->setFeature(xercesc::XMLUni::fgSAX2CoreValidation, false);
        p_reader->setFeature(xercesc::XMLUni::fgSAX2CoreNameSpaces, false);
        // With this and the next setting the parser does not fetch by itself what the document
        // refers to; what it still asks for goes to resolveEntity.
        p_reader->setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
        p_reader->setFeature(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
        p_reader->setFeature(xercesc::XMLUni::fgXercesSchema, false);
        TreeBuilder builder(top);
        p_reader->setContentHandler(&builder);
        // startDTD and startEntity belong to the lexical handler, so without this line a DTD would
        // not be noticed.
        p_reader->setLexicalHandler(&builder);
        p_reader->setErrorHandler(&builder);
        p_reader->setEntityResolver(&builder);
        // The source refers to str_bytes without copying it, so that text must stay unchanged
        // until the parse is over.
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(str_bytes.data()), str_bytes.size(),
                                          u"app-xml", false);
        p_reader->parse(source);
        // parse can return normally after an error that was only marked, so its return alone
        // proves nothing.
        b_whole = builder.IsWhole();
    }
    catch (...)
    {
        // Takes in StopParse, the parser library's own exceptions and failed allocations alike, so
        // none of them leaves this function.
        b_whole = false;
    }
    return b_whole;
}
} // namespace

bool UAppXMLFileHandler::Save(const char* sz_path, const UGroupParaNode& root)
{
    if (sz_path == nullptr || sz_path[0] == '\0')
        return false;
    std::string str_out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The text is complete before the replace is called, so the target is not touched while the
    // tree is being walked.
    AppendGroup(str_out, root, 0);
    return UAtomicFileReplace::Replace(sz_path, str_out, UAtomicFileReplace::kOwnerOnly);
}

// Adds the file's top-level nodes to the root without clearing it first, so a second read into the
// same root does not start from an empty tree. When the file cannot be read or parsed, the root
// stays as it was.
bool UAppXMLFileHandler::Read(const char* sz_path, UGroupParaNode& root)
{
    if (sz_path == nullptr || sz_path[0] == '\0')
        return false;
    std::string str_bytes;
    if (!ReadFile(sz_path, str_bytes))
        return false;
    // Built beside the root so that a damaged file adds nothing.
    UGroupParaNode read;
    if (!ParseInto(str_bytes, read))
        return false;
    for (UNode* p_node : read.GetNodeList())
    {
        // The copies go to the root; `read` frees its own.
        if (p_node->IsSingleNode())
            root.AddNode(new USingleParaNode(*static_cast<USingleParaNode*>(p_node)));
        else
            root.AddNode(new UGroupParaNode(*static_cast<UGroupParaNode*>(p_node)));
    }
    return true;
}
