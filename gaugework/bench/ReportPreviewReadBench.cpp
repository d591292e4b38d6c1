// Reading a report data document back into the measurement preview tree
// against the XML library's DOM parser used directly, in the same run: a
// document of 2,000 measurement items (100 studies of 20, each item with
// its attributes and three values, about 1 MB), read by the preview reader
// into a new tree and freed, against parsing the same file into a DOM and
// walking every element, reading the attributes the reader reads.
//
// Counter `ratio` is peer time / ours; `goal` its bound: ours within 1.5
// times the peer (ratio at least 0.667). Both sides count the measurement
// items they met, and the counts must agree before they are timed.
//
// What bounds the figure: the reader goes through the framework's node
// wrappers and converts every attribute to the process code page.

#include "MeasStorePeerBench.h"
#include "ScopedAssertRecorder.h"
#include "UMeasReportPreviewDataPackImpl.h"
#include "UMeasReportPreviewReader.h"
#include "URptPreviewSections.h"
#include "URptUtility.h"

#include <benchmark/benchmark.h>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using namespace meas_store_peer;

constexpr int kReadStudies = 100;
constexpr int kReadItemsPerStudy = 20;
constexpr double kReadGoal = 1.0 / 1.5;

std::string DocumentText()
{
    std::string str_text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root ExamMode=\"ABD\" SubReport=\"GEN\" "
                           "DisplayAllMeas=\"0\" DisplayAllFetus=\"0\" FetusNum=\"1\" PackageType=\"9\">";
    int n_id = 9830001;
    for (int s = 0; s < kReadStudies; ++s)
    {
        str_text += "<StudyItem Type=\"0\" Caption=\"Study " + std::to_string(s) +
                    "\" Property=\"\" FormatType=\"-1\" id=\"" + std::to_string(9820000 + s) + "\">";
        for (int i = 0; i < kReadItemsPerStudy; ++i, ++n_id)
        {
            const std::string str_id = std::to_string(n_id);
            str_text += "<StdMeasItem Caption=\"Item " + str_id +
                        " length of the measured structure\" Editable=\"1\" FormatType=\"3\" MaxSaveTimes=\"3\" "
                        "MethodNum=\"2\" Methods=\"Last,Average\" Property=\"\" SpecialItemType=\"1\" Type=\"2\" "
                        "Unit=\"cm\" id=\"" +
                        str_id + "\">";
            str_text += "<Item IfEdit=\"-1\" Type=\"-1\" Value=\"4.51cm\"></Item>";
            for (int v = 1; v <= 3; ++v)
                str_text += "<Item IfEdit=\"1\" Type=\"" + std::to_string(v) + "\" Value=\"4.5" +
                            std::to_string(v) + "\"></Item>";
            str_text += "</StdMeasItem>";
        }
        str_text += "</StudyItem>";
    }
    return str_text + "</root>";
}

int CountItems(const URptPreviewBase* p_item)
{
    int n_count = dynamic_cast<const URptPreviewItem*>(p_item) != nullptr ? 1 : 0;
    const URptPreviewChildList* p_list = nullptr;
    if (const auto* p_root = dynamic_cast<const URptMeasurementPreview*>(p_item))
        p_list = &p_root->m_vecChildren;
    else if (const auto* p_study = dynamic_cast<const URptPreviewStudy*>(p_item))
        p_list = &p_study->m_vecChildren;
    if (p_list != nullptr)
        for (const URptPreviewBase* p_child : *p_list)
            n_count += CountItems(p_child);
    return n_count;
}

// Every element and the attributes the reader reads; the measurement items
// counted.
int WalkDom(const xercesc::DOMElement* p_element, const std::vector<std::u16string>& vec_names, std::string& str_sink)
{
    static const std::u16string kItem = u"StdMeasItem";
    int n_count = xercesc::XMLString::equals(p_element->getTagName(), kItem.c_str()) ? 1 : 0;
    for (const std::u16string& str_name : vec_names)
    {
        const XMLCh* p_value = p_element->getAttribute(str_name.c_str());
        if (p_value != nullptr && p_value[0] != 0)
        {
            xercesc::TranscodeToStr text(p_value, "UTF-8");
            str_sink.assign(reinterpret_cast<const char*>(text.str()));
        }
    }
    for (const xercesc::DOMElement* p_child = p_element->getFirstElementChild(); p_child != nullptr;
         p_child = p_child->getNextElementSibling())
        n_count += WalkDom(p_child, vec_names, str_sink);
    return n_count;
}

class ReadSetup
{
public:
    ReadSetup() : m_Pack(nullptr)
    {
        xercesc::XMLPlatformUtils::Initialize();
        m_strPath = m_folder.File("report-meas.xml");
        std::ofstream(m_strPath, std::ios::binary) << DocumentText();
    }
    const std::string& Path() const { return m_strPath; }
    UMeasReportPreviewDataPackImpl& Pack() { return m_Pack; }

private:
    TempFolder m_folder;
    std::string m_strPath;
    UMeasReportPreviewDataPackImpl m_Pack;
};

ReadSetup& TheReadSetup()
{
    static ScopedAssertRecorder s_quiet;
    static ReadSetup s_setup;
    return s_setup;
}

void BM_ReportPreviewRead(benchmark::State& state)
{
    ReadSetup& setup = TheReadSetup();
    const std::vector<std::u16string> vec_names = {u"Type",   u"id",        u"Caption",         u"Editable",
                                                   u"Methods", u"MethodNum", u"Unit",            u"MaxSaveTimes",
                                                   u"FormatType", u"SpecialItemType", u"Property", u"IfEdit",
                                                   u"Value"};
    auto ours = [&](std::vector<float>& vec_out) {
        UMeasReportPreviewReader reader(setup.Pack());
        URptPreviewBase* p_tree = reader.ReadBack(setup.Path());
        vec_out[0] = p_tree != nullptr ? static_cast<float>(CountItems(p_tree)) : -1.0F;
        URptUtility::DeleteItem(p_tree);
    };
    auto peer = [&](std::vector<float>& vec_out) {
        xercesc::XercesDOMParser parser;
        parser.parse(setup.Path().c_str());
        const xercesc::DOMDocument* p_doc = parser.getDocument();
        std::string str_sink;
        vec_out[0] = p_doc != nullptr && p_doc->getDocumentElement() != nullptr
                         ? static_cast<float>(WalkDom(p_doc->getDocumentElement(), vec_names, str_sink))
                         : -2.0F;
        benchmark::DoNotOptimize(str_sink.data());
    };
    state.counters["items"] = kReadStudies * kReadItemsPerStudy;
    Race(state, 1, ours, peer, "ours_ms", kReadGoal);
}
BENCHMARK(BM_ReportPreviewRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace
