/*
 * Sorts the provider's measurements into one list per graph kind, ready to be laid out. Build
 * empties all lists, adds the uterus and endometrium graphs that have curves, then collects the
 * follicles of each side, manual and automatic. Diameter and volume graphs are made in pairs, so
 * both lists of a pair grow together and equal positions show the same follicles.
 */
#include "UIVFGraphLists.h"

#include "UDate.h"
#include "UIVFGraphDataProvider.h"
#include "UTrendText.h"

#include <cstdint>
#include <string>

namespace
{
constexpr int32_t kFollicles = 16;
constexpr int32_t kFolliclesPerGraph = 4;
// The unit numbers stored in the graphs; the y axis title is looked up from them.
constexpr int32_t kUnitCm = 3001;
constexpr int32_t kUnitCm3 = 6000;

// The names of a side's follicle graph pair, manual or automatic.
void FinishPair(UIVFGraphInfo& diameter, UIVFGraphInfo& volume, int n_side, bool b_automatic)
{
    // Side 1 is left and any other value right. The joined text, such as "Left Follicle MeanDiam"
    // or "Right Keen Follicle Vol", is the key for the translation, so a change of wording or
    // spacing changes the key.
    const std::string str_side = n_side == 1 ? "Left " : "Right ";
    const std::string str_kind = b_automatic ? "Keen Follicle " : "Follicle ";
    for (UIVFGraphInfo* p_graph : {&diameter, &volume})
    {
        p_graph->side = n_side;
        p_graph->automatic = b_automatic;
    }
    diameter.name = UTrendText::Translate((str_side + str_kind + "MeanDiam").c_str());
    volume.name = UTrendText::Translate((str_side + str_kind + "Vol").c_str());
}
} // namespace

void UIVFGraphLists::Clear()
{
    for (GraphList* p_list : {&uterus, &endometrium, &leftDiameter, &leftVolume, &leftAutoDiameter, &leftAutoVolume,
                              &rightDiameter, &rightVolume, &rightAutoDiameter, &rightAutoVolume})
        p_list->clear();
}

void UIVFGraphLists::Build(UIVFGraphDataProvider& provider, const UDate& lmp)
{
    Clear();
    UIVFGraphInfo uterus_graph;
    UIVFGraphInfo endometrium_graph;
    provider.GetUterusTrendData(lmp, uterus_graph, endometrium_graph);
    // A graph without curves is left out, so each of these two lists holds one graph or none.
    if (!uterus_graph.curves.empty())
        uterus.push_back(uterus_graph);
    if (!endometrium_graph.curves.empty())
        endometrium.push_back(endometrium_graph);
    CollectFollicleGraphs(provider, lmp, 1, leftDiameter, leftVolume, false);
    CollectFollicleGraphs(provider, lmp, 1, leftAutoDiameter, leftAutoVolume, true);
    CollectFollicleGraphs(provider, lmp, 2, rightDiameter, rightVolume, false);
    CollectFollicleGraphs(provider, lmp, 2, rightAutoDiameter, rightAutoVolume, true);
}

void UIVFGraphLists::CollectFollicleGraphs(UIVFGraphDataProvider& provider, const UDate& lmp, int n_side,
                                                     GraphList& vec_diameters, GraphList& vec_volumes, bool b_automatic)
{
    UIVFGraphInfo diameter;
    UIVFGraphInfo volume;
    std::string str_caption;
    int n_counted = 0;
    for (int32_t n_follicle = 1; n_follicle <= kFollicles; ++n_follicle)
    {
        std::vector<FloatPoint> vec_diameter;
        std::vector<FloatPoint> vec_volume;
        provider.GetAllFollicleData(lmp, n_follicle, n_side, vec_diameter, vec_volume, b_automatic);
        // A follicle is skipped only when it has neither value. With just one of them, the other
        // graph gets an empty curve, so that curve n belongs to the same follicle in both.
        if (vec_diameter.empty() && vec_volume.empty())
            continue;
        // The caption grows with each follicle found: data for 1 and 3 give the translated
        // "Follicle1;Follicle3;", while the stored indexes count from 0 and are 0 and 2.
        str_caption += UTrendText::Translate(("Follicle" + std::to_string(n_follicle)).c_str()) + ";";
        diameter.curves.push_back(std::move(vec_diameter));
        diameter.indexes.push_back(n_follicle - 1);
        diameter.caption = str_caption;
        diameter.unit = kUnitCm;
        volume.curves.push_back(std::move(vec_volume));
        volume.indexes.push_back(n_follicle - 1);
        volume.caption = str_caption;
        volume.unit = kUnitCm3;
        // A pair is closed after four follicles with data, not after four numbers: follicles 1, 2,
        // 3, 5, 7 and 8 give one pair with 1, 2, 3, 5 and a second with 7 and 8.
        if (++n_counted < kFolliclesPerGraph)
            continue;
        FinishPair(diameter, volume, n_side, b_automatic);
        vec_diameters.push_back(diameter);
        vec_volumes.push_back(volume);
        // Fresh graphs and an empty caption, or the next pair would repeat these four follicles.
        diameter = UIVFGraphInfo();
        volume = UIVFGraphInfo();
        str_caption.clear();
        n_counted = 0;
    }
    // Nothing is left over when no follicle had data or their number was a multiple of four;
    // otherwise the last, partly filled pair is added below.
    if (diameter.curves.empty() && volume.curves.empty())
        return;
    FinishPair(diameter, volume, n_side, b_automatic);
    vec_diameters.push_back(diameter);
    vec_volumes.push_back(volume);
}

