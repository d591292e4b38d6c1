/*
 * Parses a report file, turns local picture paths into file URIs and writes the result back to the
 * same path. ConvertFile handles the file, ConvertNode walks the tree and LocalPathToURI builds
 * the text. Paths that are file URIs already are skipped, so a second run does not escape their
 * percent signs again.
 */
#include "UFopLocalPathToURI.h"

#include "UException.h"
#include "UReportFileUri.h"
#include "UXMLParser.h"
#include "UXMLWriter.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlNodeList.h"

#include <vector>

namespace
{
// Replaces every `from` by `to`, scanning on after each replacement.
void UriReplaceAll(std::string& text, char from, const char* to)
{
    // Building a new string means inserted text is not scanned again: the percent sign in a new
    // "%25" stays as it is.
    std::string out;
    out.reserve(text.size());
    for (char c : text)
    {
        if (c == from)
            out += to;
        else
            out += c;
    }
    text.swap(out);
}
} // namespace

void UFopLocalPathToURI::ConvertFile(const std::string& path)
{
    UXMLParser parser;
    UXmlDocument* document = parser.Parse(path.c_str()) ? parser.GetDocument() : nullptr;
    if (document == nullptr)
    {
        UException::Assert("0", "", __FILE__, __LINE__);
        return;
    }
    ConvertNode(document->GetRootNode());
    UXMLWriter().Write(document, path.c_str());
}

void UFopLocalPathToURI::ConvertNode(UXmlNode* node)
{
    // An explicit stack of child lists, so that a deeply nested file cannot
    // exhaust the thread's stack. Each entry is a list and the next index.
    struct Level
    {
        // Kept because a child list is released through the node that handed it out.
        UXmlNode* owner;
        UXmlNodeList* children;
        uint64_t next;
    };
    std::vector<Level> stack;
    UXmlNode* current = node;
    for (;;)
    {
        if (current != nullptr)
        {
            const std::string src = current->GetAttribute("src");
            if (!src.empty() && !UReportFileUri::IsFileUri(src))
                current->SetAttribute("src", LocalPathToURI(src).c_str());
            if (UXmlNodeList* children = current->GetChildNodes())
                stack.push_back({current, children, 0});
        }
        current = nullptr;
        // Finishing one list may also finish its parents' lists, so several levels can close here
        // before the next sibling is taken.
        while (!stack.empty() && stack.back().next >= stack.back().children->GetCount())
        {
            stack.back().owner->ReleaseChildNodes(stack.back().children);
            stack.pop_back();
        }
        if (stack.empty())
            return;
        // The index moves on before the child is visited, so the walk resumes at the next sibling.
        // Don't hold this reference past the step: a later push_back may move the entries.
        Level& level = stack.back();
        current = level.children->GetNode(static_cast<int32_t>(level.next++));
    }
}

std::string UFopLocalPathToURI::LocalPathToURI(const std::string& path)
{
    std::string uri;
    if (!path.empty() && path[0] == '/')
        uri = "file://" + path;
    else
    {
        uri = UReportFileUri::kScheme + path;
        for (char& c : uri)
            if (c == '\\')
                c = '/';
    }
    UriReplaceAll(uri, '%', "%25");
    UriReplaceAll(uri, '#', "%23");
    UriReplaceAll(uri, '{', "%7b");
    UriReplaceAll(uri, '}', "%7d");
    UriReplaceAll(uri, '^', "%5e");
    return uri;
}
