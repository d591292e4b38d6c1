// A page of 500 captioned labels built from its description and described
// again, against Qt's QUiLoader building the same page from the equivalent
// Designer document and reading each label's place and text back. "ratio"
// is Qt's time over ours: the goal is at least 1.

#include "GuiBenchSupport.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "ULabel.h"
#include "UNewWidgetInfo.h"
#include "UWidget.h"
#include "UWidgetBuildAndEditToolkit.h"
#include "UWidgetBuildFactory.h"
#include "UWidgetBuildTool.h"
#include "UWidgetCreatorT.h"
#include "UWidgetInfoTool.h"

#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QUiLoader>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace
{
// The page of 1000 x 600 holds exactly this many places, 20 in a row and 25 rows; a larger number
// would put labels below its edge.
constexpr int kLabels = 500;

// Both descriptions of the page are written from these records, so a change to a label reaches
// both sides.
struct LabelPlace
{
    int x, y, w, h;
    std::string text;
};

// Places are 50 pixels apart across and 24 down, leaving gaps of 2 between labels. Label 47 stands
// at 7 * 50 = 350, 2 * 24 = 48; the last one, 499, ends at 998, 598.
std::vector<LabelPlace> Labels()
{
    std::vector<LabelPlace> labels;
    for (int i = 0; i < kLabels; ++i)
        labels.push_back({(i % 20) * 50, (i / 20) * 24, 48, 22, "Label " + std::to_string(i)});
    return labels;
}

// Every value is text, the position too: label 21 becomes "50 24 48 22". The type must be a name
// registered with the build factory. The caption goes into the special properties, while type and
// position are global ones.
UNewWidgetInfo Description(const std::vector<LabelPlace>& labels)
{
    UNewWidgetInfo page;
    page.m_globalProperties[UString("type")] = UString("UWidget");
    page.m_globalProperties[UString("position")] = UString("0 0 1000 600");
    for (const LabelPlace& l : labels)
    {
        UNewWidgetInfo label;
        char position[64];
        std::snprintf(position, sizeof(position), "%d %d %d %d", l.x, l.y, l.w, l.h);
        label.m_globalProperties[UString("type")] = UString("ULabel");
        label.m_globalProperties[UString("position")] = UString(position);
        label.m_specialProperties.emplace_back(UString("caption"), UString(l.text.c_str()));
        page.m_children.push_back(label);
    }
    return page;
}

// Texts are put into the XML unescaped, so they must hold no < or &. The labels are direct
// children of the page, which the reading back relies on.
QByteArray DesignerDocument(const std::vector<LabelPlace>& labels)
{
    std::string ui = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n<class>Page</class>\n"
                     "<widget class=\"QWidget\" name=\"Page\">\n<property name=\"geometry\"><rect><x>0</x><y>0</y>"
                     "<width>1000</width><height>600</height></rect></property>\n";
    int i = 0;
    for (const LabelPlace& l : labels)
    {
        ui += "<widget class=\"QLabel\" name=\"label" + std::to_string(i++) +
              "\">\n<property name=\"geometry\"><rect><x>" + std::to_string(l.x) + "</x><y>" + std::to_string(l.y) +
              "</y><width>" + std::to_string(l.w) + "</width><height>" + std::to_string(l.h) +
              "</height></rect></property>\n<property name=\"text\"><string>" + l.text +
              "</string></property>\n</widget>\n";
    }
    ui += "</widget>\n<resources/>\n<connections/>\n</ui>\n";
    // QByteArray copies the bytes, so the local string may go.
    return QByteArray(ui.data(), static_cast<int>(ui.size()));
}

void BM_BuildAndGatherPage(benchmark::State& state)
{
    StartBenchProgram<QApplication>("WidgetBuildBench");
    // The creators must be registered before the first CreatWidget, under the names used in the
    // description. They are taken out at the end because the benchmark library may call this
    // function several times.
    UWidgetBuildFactory::Instance()->RegisterWidgetCreator(UString("UWidget"), new UWidgetCreatorT<UWidget>);
    UWidgetBuildFactory::Instance()->RegisterWidgetCreator(UString("ULabel"), new UWidgetCreatorT<ULabel>);
    const std::vector<LabelPlace> labels = Labels();
    const UNewWidgetInfo page = Description(labels);
    const QByteArray document = DesignerDocument(labels);
    QUiLoader loader;
    UWidgetBuildTool builder;
    UWidgetInfoTool* tool = UWidgetBuildAndEditToolkit::GetWidgetInfoTool();
    double oursUs = 0, qtUs = 0;
    size_t oursGathered = 0, qtGathered = 0;
    for (auto _ : state)
    {
        oursUs += TimeUs([&] {
            // Making and destroying the holder counts as our time, as deleting the loaded page
            // counts as Qt's.
            UWidget holder(nullptr, 0, 0, 0, 1000, 600);
            UGraphObject* root = builder.CreatWidget(page, &holder, nullptr);
            UNewWidgetInfo gathered;
            tool->GenerateChildListWidgetInfo(gathered, root);
            oursGathered = gathered.m_children.size();
        });
        // Qt's time includes parsing the document, which load does on every call; our side starts
        // from a description already in memory.
        qtUs += TimeUs([&] {
            QBuffer buffer;
            buffer.setData(document);
            buffer.open(QIODevice::ReadOnly);
            // A page loaded without a parent belongs to the caller; deleting it deletes its
            // labels.
            std::unique_ptr<QWidget> root(loader.load(&buffer));
            std::vector<std::pair<QRect, QString>> gathered;
            for (QLabel* label : root->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
                gathered.emplace_back(label->geometry(), label->text());
            qtGathered = gathered.size();
        });
    }
    const double n = double(state.iterations());
    state.counters["ours_us"] = oursUs / n;
    state.counters["qt_us"] = qtUs / n;
    state.counters["ratio"] = qtUs / oursUs;
    state.counters["goal"] = 1.0;
    // Only the counts of the last iteration are compared, not places or texts: 1 means that both
    // sides found 500 labels.
    state.counters["same_count"] = oursGathered == kLabels && qtGathered == kLabels ? 1 : 0;
    UWidgetBuildFactory::Instance()->UnRegisterWidgetCreator(UString("UWidget"));
    UWidgetBuildFactory::Instance()->UnRegisterWidgetCreator(UString("ULabel"));
}
BENCHMARK(BM_BuildAndGatherPage)->Unit(benchmark::kMillisecond);
} // namespace
