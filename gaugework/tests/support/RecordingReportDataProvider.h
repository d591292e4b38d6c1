/*
 * Overrides end in one of a few private helpers: Note writes the line, Answer and Image look up
 * what the test scripted under the operation's name, and Append notes the call and then adds the
 * scripted elements. The operation name is thus both the start of the noted line and the key into
 * the maps, and a test has to spell it exactly as the override does. An operation the test did not
 * script is still noted.
 */
#pragma once

// A report data provider that notes every call with its arguments as one
// line of text ("AppendHostDataA(root)"), answers what the test set, and
// appends the elements the test asked for to the node an append operation
// receives. Nodes are noted by their tag name, absent ones as "null".

#include "IMT_CURVE_ITEM_INFO.h"
#include "UMeasReportDataProviderBase.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include <map>
#include <string>
#include <vector>

namespace meas_test
{
class RecordingReportDataProvider : public UMeasReportDataProviderBase
{
public:
    std::vector<std::string> vecCalls;
    // Answers of the bool operations by operation name; false when unset.
    std::map<std::string, bool> mapAnswers;
    // Image references by operation name; empty when unset.
    std::map<std::string, std::string> mapImages;
    // Handed out whole by GetRIMTCurveImages, whatever kind is asked for.
    std::vector<std::string> vecRIMTImages;
    // Tags of the elements each append operation adds, by operation name;
    // each gets the attribute "By" with the operation's name.
    std::map<std::string, std::vector<std::string>> mapAppends;
    // Curve items GetIMTTrendImage hands out (the caller frees them), each
    // with one table row naming its angle and number.
    int nTrendItems = 0;
    // AppendIVFGraph places the element it receives in the node.
    bool bPlaceIVFGraph = false;

    void AppendHostPatientData(UXmlDocument* p_doc, UXmlElement* p_root) override
    {
        Append("AppendHostPatientData", p_doc, p_root, {});
    }
    void AppendHostDataA(UXmlDocument* p_doc, UXmlElement* p_root) override
    {
        Append("AppendHostDataA", p_doc, p_root, {});
    }
    void AppendHostDataB(UXmlDocument* p_doc, UXmlElement* p_root) override
    {
        Append("AppendHostDataB", p_doc, p_root, {});
    }
    void AppendHostDataC(UXmlDocument* p_doc, UXmlElement* p_root) override
    {
        Append("AppendHostDataC", p_doc, p_root, {});
    }
    void AppendHostDataD(UXmlDocument* p_doc, UXmlElement* p_root) override
    {
        Append("AppendHostDataD", p_doc, p_root, {});
    }
    bool GetObFindDataFlag() override { return Answer("GetObFindDataFlag", {}); }
    void GetRIMTCurveImages(std::vector<std::string>& vec_images, int n_kind) override
    {
        Note("GetRIMTCurveImages", {std::to_string(n_kind)});
        // Replaces what the caller's list held, whereas GetIMTTrendImage adds to the list it gets.
        vec_images = vecRIMTImages;
    }
    void GetIMTTrendImage(std::string& str_image, int n_op, int n_column, int n_location, int n_wall, int n_angle,
                          std::vector<IMT_CURVE_ITEM_INFO*>& vec_items) override
    {
        Note("GetIMTTrendImage", {std::to_string(n_op), std::to_string(n_column), std::to_string(n_location),
                                  std::to_string(n_wall), std::to_string(n_angle)});
        str_image = Image("GetIMTTrendImage");
        for (int i = 0; i < nTrendItems; ++i)
        {
            auto* p_item = new IMT_CURVE_ITEM_INFO();
            // With nTrendItems 2 and angle 30 the two items carry the cells "angle 30","0" and
            // "angle 30","1", so a test can tell which call and which position an item came from.
            p_item->tableRows.push_back({0, {"angle " + std::to_string(n_angle), std::to_string(i)}});
            vec_items.push_back(p_item);
        }
    }
    void GetRVQSTrendImage(std::string& str_image) override
    {
        Note("GetRVQSTrendImage", {});
        str_image = Image("GetRVQSTrendImage");
    }
    bool HasIVFGraph(UXmlDocument*, UXmlNode* p_node) override { return Answer("HasIVFGraph", {Name(p_node)}); }
    void AppendIVFGraph(UXmlDocument* p_doc, UXmlNode* p_node, UXmlElement* p_trend) override
    {
        // The scripted elements go into p_trend, not into p_node. Append puts the receiving
        // element first, so the line reads "AppendIVFGraph(trend,node)" for elements with those
        // tags, the reverse of the parameter order.
        Append("AppendIVFGraph", p_doc, p_trend, {Name(p_node)});
        // Runs after the scripted elements were added, so the node receives p_trend already
        // filled.
        if (bPlaceIVFGraph && p_node != nullptr)
            p_node->AppendChild(p_trend);
    }
    void GetFindOverviewImage(std::string& str_image, bool b_breast_analysis, bool b_thyroid) override
    {
        Note("GetFindOverviewImage", {Flag(b_breast_analysis), Flag(b_thyroid)});
        str_image = Image("GetFindOverviewImage");
    }
    void PrepareIMTCurveInterface(UIMTCurveInterfaceForApp* p_interface, int n_mode) override
    {
        // Only whether an interface came is noted; the interface itself is not used.
        Note("PrepareIMTCurveInterface", {p_interface != nullptr ? "interface" : "null", std::to_string(n_mode)});
    }
    bool AppendRIMTData(UXmlDocument* p_doc, UXmlNode* p_node, bool& b_flag) override
    {
        Append("AppendRIMTData", p_doc, p_node, {});
        // The flag has its own key, "AppendRIMTData.flag", so a test can set it apart from the
        // return value. Both lookups pass false for b_note because Append has already noted the
        // call; otherwise one call would leave three lines.
        b_flag = Answer("AppendRIMTData.flag", {}, false);
        return Answer("AppendRIMTData", {}, false);
    }
    bool HasRIMTData() override { return Answer("HasRIMTData", {}); }
    bool PrepareFetusCompare(UXmlDocument*, UXmlElement* p_root) override
    {
        return Answer("PrepareFetusCompare", {Name(p_root)});
    }
    void AppendReproductionSummary(UXmlDocument* p_doc, UXmlElement* p_loc, const std::string& str_summary,
                                   const std::string& str_side) override
    {
        Append("AppendReproductionSummary", p_doc, p_loc, {str_summary, str_side});
    }
    void AppendReproductionLocIVFData(UXmlDocument* p_doc, UXmlElement* p_loc, int n_side) override
    {
        Append("AppendReproductionLocIVFData", p_doc, p_loc, {std::to_string(n_side)});
    }
    void PrepareReproductionReport() override { Note("PrepareReproductionReport", {}); }
    bool IsFollicleColorShown() override { return Answer("IsFollicleColorShown", {}); }

private:
    static std::string Name(UXmlNode* p_node) { return p_node != nullptr ? p_node->GetNodeName() : "null"; }
    static std::string Flag(bool b_value) { return b_value ? "1" : "0"; }

    void Note(const std::string& str_op, const std::vector<std::string>& vec_args)
    {
        std::string str_line = str_op + "(";
        // The arguments "loc", "text" and "left" give "(loc,text,left)", and an empty list gives
        // "()". Arguments are not escaped, so a comma inside a summary text looks like a
        // separator.
        for (size_t i = 0; i < vec_args.size(); ++i)
            str_line += (i == 0 ? "" : ",") + vec_args[i];
        vecCalls.push_back(str_line + ")");
    }
    bool Answer(const std::string& str_op, const std::vector<std::string>& vec_args, bool b_note = true)
    {
        if (b_note)
            Note(str_op, vec_args);
        // find is used instead of operator[] so that asking for an unset operation does not add an
        // entry to the test's map.
        auto it = mapAnswers.find(str_op);
        return it != mapAnswers.end() && it->second;
    }
    std::string Image(const std::string& str_op) const
    {
        auto it = mapImages.find(str_op);
        return it != mapImages.end() ? it->second : std::string();
    }
    void Append(const std::string& str_op, UXmlDocument* p_doc, UXmlNode* p_node, std::vector<std::string> vec_args)
    {
        // vec_args is taken by value, so the node's name can be put in front without touching the
        // caller's list.
        vec_args.insert(vec_args.begin(), Name(p_node));
        Note(str_op, vec_args);
        auto it = mapAppends.find(str_op);
        // The call is on record by now, so a null document or node shows up in vecCalls even
        // though nothing is added.
        if (it == mapAppends.end() || p_doc == nullptr || p_node == nullptr)
            return;
        for (const std::string& str_tag : it->second)
        {
            // The document creates each element and the node then receives it, in the order the
            // test listed the tags. An element scripted for AppendHostDataA ends up with
            // By="AppendHostDataA", which shows in the finished document which operation added it.
            UXmlElement* p_element = p_doc->CreateElement(str_tag.c_str());
            p_element->SetAttributeEx("By", str_op);
            p_node->AppendChild(p_element);
        }
    }
};
} // namespace meas_test
