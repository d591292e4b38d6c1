#pragma once

#include "GaugeworkExport.h"

#include <string>
#include <vector>

class UXmlDocument;
class UXmlElement;
class UXmlNode;
class UIMTCurveInterfaceForApp;
struct IMT_CURVE_ITEM_INFO;

// What a host program implements to add its own sections and images to the
// report data document while the measurement package writes it. The
// package calls these in the order of the document it writes; none of them
// writes a file. Image references are file paths that the package copies
// into the document unchanged.
class GAUGEWORK_EXPORT UMeasReportDataProviderBase
{
public:
    UMeasReportDataProviderBase() = default;
    UMeasReportDataProviderBase(const UMeasReportDataProviderBase& other) = default;
    UMeasReportDataProviderBase& operator=(const UMeasReportDataProviderBase& other) = default;
    virtual ~UMeasReportDataProviderBase();

    // Host sections appended to the document element.
    virtual void AppendHostPatientData(UXmlDocument* p_doc, UXmlElement* p_root) = 0;
    virtual void AppendHostDataA(UXmlDocument* p_doc, UXmlElement* p_root) = 0;
    virtual void AppendHostDataB(UXmlDocument* p_doc, UXmlElement* p_root) = 0;
    virtual void AppendHostDataC(UXmlDocument* p_doc, UXmlElement* p_root) = 0;
    virtual void AppendHostDataD(UXmlDocument* p_doc, UXmlElement* p_root) = 0;
    // Whether obstetric reports carry find data.
    virtual bool GetObFindDataFlag() = 0;
    // Intima-media and vessel images.
    virtual void GetRIMTCurveImages(std::vector<std::string>& vec_images, int n_kind) = 0;
    virtual void GetIMTTrendImage(std::string& str_image, int n_op, int n_column, int n_location, int n_wall,
                                  int n_angle, std::vector<IMT_CURVE_ITEM_INFO*>& vec_items) = 0;
    virtual void GetRVQSTrendImage(std::string& str_image) = 0;
    // The IVF trend graph: whether the host has one for the node, and the
    // host placing and filling the given element.
    virtual bool HasIVFGraph(UXmlDocument* p_doc, UXmlNode* p_node) = 0;
    virtual void AppendIVFGraph(UXmlDocument* p_doc, UXmlNode* p_node, UXmlElement* p_trend) = 0;
    virtual void GetFindOverviewImage(std::string& str_image, bool b_breast_analysis, bool b_thyroid) = 0;
    virtual void PrepareIMTCurveInterface(UIMTCurveInterfaceForApp* p_interface, int n_mode) = 0;
    virtual bool AppendRIMTData(UXmlDocument* p_doc, UXmlNode* p_node, bool& b_flag) = 0;
    virtual bool HasRIMTData() = 0;
    // False suppresses the fetus comparison table.
    virtual bool PrepareFetusCompare(UXmlDocument* p_doc, UXmlElement* p_root) = 0;
    // Follicle reproduction: the summary of one side, the IVF data of one
    // side, the preparation before each reproduction report, and whether
    // rows carry the follicle colours.
    virtual void AppendReproductionSummary(UXmlDocument* p_doc, UXmlElement* p_loc, const std::string& str_summary,
                                           const std::string& str_side) = 0;
    virtual void AppendReproductionLocIVFData(UXmlDocument* p_doc, UXmlElement* p_loc, int n_side) = 0;
    virtual void PrepareReproductionReport() = 0;
    virtual bool IsFollicleColorShown() = 0;
};
