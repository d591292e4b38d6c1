#pragma once

#include "GaugeworkExport.h"
#include "URptPreviewBase.h"

#include <cstdint>
#include <string>

class UMeasReportPreviewDataPackImpl;
class UXmlElement;
struct URptMeasurementPreview;
struct URptPreviewCommon;
struct URptPreviewFetusSingleData;
struct URptPreviewTable;

// Reads the report data document that the preview data pack has just
// written back into a measurement preview tree: the measurement body
// (studies, compounds, items and their values, the fetuses of obstetric
// templates) and the special sections (IVF, tissue tracking, intima-media,
// elastography, worksheet, fluid management, reproduction, stress echo and
// the small-parts find data). The pack supplies the template, the report
// settings and the host's provider. One reader reads one file.
class GAUGEWORK_EXPORT UMeasReportPreviewReader
{
public:
    explicit UMeasReportPreviewReader(const UMeasReportPreviewDataPackImpl& pack) : m_Pack(pack) {}

    // The tree of the file, the caller's to free with URptUtility::DeleteItem;
    // null when the file is missing, does not parse, has no document
    // element, or holds a required number that is not a decimal integer
    // (logged with the element and attribute; nothing of the tree is kept).
    URptMeasurementPreview* ReadBack(const std::string& str_path);

    // An attribute's number: leading blanks, an optional sign and the
    // digits that follow; 0 without digits, held within 32 bits.
    static int32_t Number(const std::string& str_text);
    // A number that must be a whole decimal integer (blanks around it
    // allowed); false, with the value untouched, for any other text.
    static bool RequiredNumber(const std::string& str_text, int32_t& n_value);

private:
    struct BadNumber;

    // The required number of an attribute; a text that is none ends the
    // read.
    int32_t Required(UXmlElement* p_element, const char* sz_name) const;

    // Root readers.
    void ReadObRoot(UXmlElement* p_doc_element, URptMeasurementPreview* p_root);
    void ReadGeneralRoot(UXmlElement* p_element, URptPreviewBase* p_target, bool b_fetus_mode);
    void ReadFindOrEMData(UXmlElement* p_child, UXmlElement* p_doc_element);
    // The body.
    void ReadChildren(UXmlElement* p_element, URptPreviewBase* p_item, URptPreviewFetusSingleData* p_fetus);
    void ReadCompound(UXmlElement* p_element, URptPreviewBase* p_parent, URptPreviewFetusSingleData* p_fetus);
    void ReadStdMeasItem(UXmlElement* p_element, URptPreviewBase* p_parent, URptPreviewFetusSingleData* p_fetus);
    bool ReadFindOrEMChild(UXmlElement* p_child, URptPreviewBase* p_item, URptPreviewFetusSingleData* p_fetus);
    bool IsPerFetus() const;

    // Tables and pictures.
    URptPreviewTable* ReadTableElement(UXmlElement* p_element);
    void ReadRows(UXmlElement* p_element, URptPreviewTable* p_table);
    bool ReadImageGroup(URptPreviewItemType e_type, UXmlElement* p_element, URptPreviewBase* p_parent,
                        const char* sz_kind);

    // Special sections.
    void ReadIVF(UXmlElement* p_element, URptPreviewCommon* p_group);
    void ReadTissueTrack(UXmlElement* p_element, URptPreviewCommon* p_group);
    void ReadIMT(UXmlElement* p_doc_element);
    URptPreviewCommon* ReadTrend(UXmlElement* p_element);
    void ReadElastography(UXmlElement* p_doc_element);
    void ReadWorksheet(UXmlElement* p_element, URptPreviewCommon* p_parent);
    void ReadFluid(UXmlElement* p_doc_element);
    void ReadReproduction(UXmlElement* p_element);
    void ReadStressEcho(UXmlElement* p_element, URptPreviewCommon* p_group);
    void ReadSmallPartsFind(UXmlElement* p_doc_element);
    void ReadFindGroup(UXmlElement* p_element, URptPreviewCommon* p_group);

    const UMeasReportPreviewDataPackImpl& m_Pack;
    URptMeasurementPreview* m_pRoot = nullptr;
};
