// Reading an application GUI file of 300 widget descriptions, against a
// bare parse of the same file with an element walk.

#include "PairedBench.h"

#include "UAppGuiAdditionalInfo.h"
#include "UAppGuiFileParser.h"
#include "UNewWidgetInfo.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlNodeList.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
// One panel, 13 pages and 13 * 22 = 286 buttons make the 300 descriptions; changing either
// constant changes that total.
constexpr int kGuiPages = 13;
constexpr int kGuiButtonsPerPage = 22;

// One panel, 13 pages of 22 buttons: 300 descriptions.
std::string WriteGuiFile()
{
    // The process id keeps benchmark runs at the same time from writing to one file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("halden_guifile_bench_" + std::to_string(getpid()) + ".xml");
    std::ofstream out(file);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<AppGui Name=\"Bench\" Version=\"1\">\n"
        << "  <Widget type=\"UTouchPadPagesPanel\" position=\"0,0,1024,600\" ctrl_factory=\"touchpad\">\n";
    for (int p = 0; p < kGuiPages; ++p)
    {
        out << "    <Widget type=\"UTouchPadPerPage\" position=\"0,0,1024,560\">\n"
            << "      <Property key=\"page_index\" value=\"" << p << "\"/>\n";
        // Six buttons to a row: button 21 lands in column 3, row 3, at 474,240.
        for (int b = 0; b < kGuiButtonsPerPage; ++b)
            out << "      <Widget type=\"UCmdTouchPadButton\" position=\"" << (b % 6) * 158 << "," << (b / 6) * 80
                << ",158,80\">\n        <Property key=\"func_serialize_title\" value=\"Func" << b << "\"/>\n"
                << "        <Property key=\"icon_name\" value=\"Icon" << b << "\"/>\n      </Widget>\n";
        out << "    </Widget>\n";
    }
    out << "  </Widget>\n</AppGui>\n";
    // The stream closes as the function returns, so the file is complete before the caller reads
    // it.
    return file.string();
}

// Counts the Widget elements below the node, not the node itself. Other elements, such as
// Property, are searched but add nothing.
int64_t CountGuiElements(UXmlNode* node)
{
    int64_t count = 0;
    UXmlNodeList* children = node->GetChildNodes();
    const int n = children != nullptr ? static_cast<int>(children->GetCount()) : 0;
    for (int i = 0; i < n; ++i)
    {
        UXmlNode* child = children->GetNode(i);
        if (child == nullptr)
            continue;
        if (child->GetNodeName() == "Widget")
            ++count;
        count += CountGuiElements(child);
    }
    // The list goes back to its node only after the whole subtree is counted, as the loop takes
    // its children from it.
    node->ReleaseChildNodes(children);
    return count;
}

// Unlike the element walk, this counts its argument too, so a description without children gives
// 1.
int64_t CountDescriptions(const UNewWidgetInfo& info)
{
    int64_t count = 1;
    for (const UNewWidgetInfo& child : info.m_children)
        count += CountDescriptions(child);
    return count;
}

void BM_AppGuiFileParse(benchmark::State& state)
{
    const std::string path = WriteGuiFile();
    paired_bench::Compare(
        state, "gui_file_reader",
        [&] {
            // Fresh objects on every call keep descriptions of an earlier pass out of the count.
            UAppGuiFileParser parser;
            UNewWidgetInfo description;
            UAppGuiAdditionalInfo facts;
            // No count can be -1, so a failed parse cannot pass for a result.
            if (!parser.ParserFile(UString(path.c_str()), description, facts))
                return int64_t(-1);
            return CountDescriptions(description);
        },
        "bare_xml_walk",
        [&] {
            UXMLParser parser;
            if (!parser.Parse(path.c_str()))
                return int64_t(-1);
            return CountGuiElements(parser.GetDocument()->GetRootNode());
        },
        0.5);
    // Both sides read the file again on every call, so it must stay until the comparison has
    // ended.
    std::filesystem::remove(path);
}
} // namespace

BENCHMARK(BM_AppGuiFileParse)->UseManualTime()->Unit(benchmark::kMicrosecond);
