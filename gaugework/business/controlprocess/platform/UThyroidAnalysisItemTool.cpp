/*
 * Builds the lookup tables for thyroid nodule findings once, in the constructor, and answers value
 * lookups from them. A local table of lexicon rows fills the items, names and value texts; a
 * second one and a loop over the nodule numbers add the section titles and names. Value texts and
 * titles go through translation while they are built, whereas captions and names stay as written
 * here.
 */
#include "UThyroidAnalysisItemTool.h"

#include "NLSTranslate.h"

#include <initializer_list>

namespace
{
std::string Translate(const char* sz_text)
{
    // The translation call is given a writable buffer, hence the copy of the literal; the copy is
    // also the answer when no translation comes back.
    std::string str_copy = sz_text;
    const char* sz_translated = NLSTranslate(str_copy.data());
    return sz_translated != nullptr ? std::string(sz_translated) : str_copy;
}

// The values member does not own its strings' array, which lives as long as the table in the
// constructor; a row copied out of there would be left dangling.
struct LexiconRow
{
    int32_t nId;
    const char* szCaption;
    std::initializer_list<const char*> values;
    int32_t nFirstCode;
    int32_t nResultItemCode;
};
} // namespace

UThyroidAnalysisItemTool* UThyroidAnalysisItemTool::GetInstance()
{
    // Constructed on the first call, so the language must be set before that; a later change does
    // not reach the tables. Callers must not delete the instance.
    static UThyroidAnalysisItemTool s_instance;
    return &s_instance;
}

UThyroidAnalysisItemTool::~UThyroidAnalysisItemTool() = default;

UThyroidAnalysisItemTool::UThyroidAnalysisItemTool()
{
    // Shape's result item code comes after the foci's although its value
    // codes lie between echogenicity and margin.
    const LexiconRow lexicon[] = {
        {THYROID_ANAYLSIS_COMPOSITION,
         "Composition",
         {"Cystic or almost completely cystic", "Spongiform", "Mixed cystic and solid",
          "Solid or almost completely solid"},
         THYROID_CYSTIC,
         101},
        {THYROID_ANAYLSIS_ECHOGENICITY,
         "Echogenicity",
         {"Anechoic", "Hyperechoic or isoechoic", "Hypoechoic", "Very hypoechoic"},
         THYROID_ANECHOIC,
         102},
        {THYROID_ANAYLSIS_SHAPE, "Shape", {"Wider-than-tall", "Taller-than-wide"}, THYROID_WIDER_THAN_TALL, 105},
        {THYROID_ANAYLSIS_MARGIN,
         "Margin",
         {"Smooth", "Ill-defined", "Lobulated or irregular", "Extra-thyroidal extension"},
         THYROID_SMOOTH,
         103},
        {THYROID_ANAYLSIS_ECHOGENIC_FOCI,
         "Echogenic Foci",
         {"None or large comet-tail artifacts", "Macrocalcifications", "Peripheral (rim) calcifications",
          "Punctate echogenic foci"},
         THYROID_NONE_COMET_TAIL,
         104},
    };
    for (const LexiconRow& row : lexicon)
    {
        UAnalysisItemDesc item;
        item.nId = row.nId;
        item.strCaption = row.szCaption;
        item.strName = row.szCaption;
        item.vecValues.assign(row.values.begin(), row.values.end());
        m_mapItems[row.nId] = item;
        m_mapNames[row.nId] = row.szCaption;
        // Codes are counted up from the row's first one, so the captions must stand in the order
        // of the value enum. Margin starts at 10, which gives its third caption, "Lobulated or
        // irregular", code 12 with result item code 103.
        int32_t n_code = row.nFirstCode;
        for (const char* sz_value : row.values)
            m_mapValueTexts[n_code++] = ValueInfo(row.nResultItemCode, Translate(sz_value));
    }

    const std::initializer_list<std::pair<int32_t, std::pair<const char*, const char*>>> sections = {
        {9500, {"Left Thyroid#02", "Left Thyroid"}},
        {9501, {"Right Thyroid#02", "Right Thyroid"}},
        {9502, {"Thmus Page#01", "Thmus Page"}},
        {9513, {"Analysis of Nodule(es):", "Analysis of Nodule(es):"}},
        {9514, {"Findings", "Findings"}},
        {9515, {"Nodule", "Nodule"}},
    };
    for (const auto& [n_id, texts] : sections)
    {
        m_mapTitles[n_id] = Translate(texts.first);
        m_mapNames[n_id] = texts.second;
    }
    // Nodules 1 to 10 take ids 9503 to 9512, exactly the gap between sections 9502 and 9513; an
    // eleventh would overwrite the analysis title.
    for (int32_t n = 1; n <= 10; ++n)
    {
        const std::string str_nodule = "NODULE" + std::to_string(n);
        m_mapTitles[9502 + n] = Translate(str_nodule.c_str());
        m_mapNames[9502 + n] = str_nodule;
    }
}

UThyroidAnalysisItemTool::ValueInfo UThyroidAnalysisItemTool::GetValueInfo(int32_t n_code) const
{
    // Code 9 gives 105 and the translated "Taller-than-wide"; 18 or the unset value -1 has no row
    // and gives -1 with an empty text.
    const auto it = m_mapValueTexts.find(n_code);
    return it != m_mapValueTexts.end() ? it->second : ValueInfo(-1, std::string());
}
