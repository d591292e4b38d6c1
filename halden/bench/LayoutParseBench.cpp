// Reading a touch-panel layout file of 40 zones and 400 slots, against a
// bare parse of the same file with an element walk.

#include "PairedBench.h"

#include "UTouchPadLayoutParserEx.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlNodeList.h"
#include "UZufGuiDataExchangeCenter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
// The element walk comes to 440 for this file: 40 zones plus 40 * 10 slots. The reader's side adds
// up the same two kinds, zones and their data nodes.
constexpr int kZones = 40;
constexpr int kSlotsPerZone = 10;

std::string WriteLayout()
{
    // The process id in the name keeps two runs at the same time from writing to one file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("halden_layout_bench_" + std::to_string(getpid()) + ".xml");
    std::ofstream out(file);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Layout>\n  <Application AppName=\"Bench\">\n";
    for (int z = 0; z < kZones; ++z)
    {
        out << "    <Zone ZoneName=\"Zone" << z << "\" type=\"GestureScrollArea\" UiStyle=\"TabPage\" x=\"" << z
            << "\" y=\"10\" width=\"400\" height=\"300\">\n      <Data>\n";
        for (int s = 0; s < kSlotsPerZone; ++s)
            out << "        <Widget Position=\"" << s << "\" x=\"" << s * 10 << "\" y=\"5\" width=\"90\" height=\"60\"/>\n";
        out << "      </Data>\n    </Zone>\n";
    }
    out << "  </Application>\n</Layout>\n";
    // The stream closes as the function returns, so the text is flushed before the caller opens
    // the path.
    return file.string();
}

// Counts the Zone and Widget elements below node, not node itself, by depth-first recursion.
// Layout, Application and Data add nothing but are still descended into.
int64_t CountElements(UXmlNode* node)
{
    int64_t count = 0;
    UXmlNodeList* children = node->GetChildNodes();
    const int n = children != nullptr ? static_cast<int>(children->GetCount()) : 0;
    for (int i = 0; i < n; ++i)
    {
        UXmlNode* child = children->GetNode(i);
        if (child == nullptr)
            continue;
        const std::string name = child->GetNodeName();
        if (name == "Zone" || name == "Widget")
            ++count;
        count += CountElements(child);
    }
    // Released only after the loop, since the children are fetched from this list throughout.
    node->ReleaseChildNodes(children);
    return count;
}

void BM_LayoutParse(benchmark::State& state)
{
    ZufLayoutInfo* layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    // The layout info belongs to a shared instance, so a full copy is kept and written back at the
    // end.
    const ZufLayoutInfo saved = *layout;
    layout->SetSecondScreenWidth(1024);
    layout->SetSecondScreenHeight(768);
    const std::string path = WriteLayout();
    paired_bench::Compare(
        state, "layout_reader",
        [&] {
            // Built anew in each pass, so its construction is timed too and no parser state
            // carries over.
            UTouchPadLayoutParserEx parser(path.c_str());
            const ApplicationNode app = parser.GetLayout();
            int64_t count = static_cast<int64_t>(app.Zones.size());
            for (const ZoneNode& zone : app.Zones)
                count += static_cast<int64_t>(zone.DataNodes.size());
            return count;
        },
        "bare_xml_walk",
        [&] {
            UXMLParser parser;
            // A real count starts at 0 and only grows, so -1 can only mean a failed parse.
            if (!parser.Parse(path.c_str()))
                return int64_t(-1);
            return CountElements(parser.GetDocument()->GetRootNode());
        },
        0.5);
    std::filesystem::remove(path);
    *layout = saved;
}
} // namespace

BENCHMARK(BM_LayoutParse)->UseManualTime()->Unit(benchmark::kMicrosecond);
