/*
 * Sets up and releases the state that the section writers share, and holds the small helpers they
 * build on. The constructor reads the exam and fetus numbers from the manager once, so later
 * changes there are not seen by this object.
 */
#include "UMeasReportDataAnalyze.h"

#include "UException.h"
#include "UIMTCurveInterfaceForApp.h"
#include "UReportDataFilterV2.h"
#include "UReportDataManagerV2.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include <cstdio>

UMeasReportDataAnalyze::UMeasReportDataAnalyze(UReportDataManagerV2* p_manager) : m_pRptDataMng(p_manager)
{
    if (m_pRptDataMng == nullptr)
    {
        // The indexes keep their zero defaults and the filter stays null, so the destructor has
        // nothing to delete.
        UException::Assert("NULL != p_manager", "", __FILE__, __LINE__);
        return;
    }
    m_nPatientIndex = m_pRptDataMng->GetPatientIndex();
    m_nStudyIndex = m_pRptDataMng->GetStudyIndex();
    m_nSeriesIndex = m_pRptDataMng->GetSeriesIndex();
    m_nCurExamIndex = m_pRptDataMng->GetCurExamIndex();
    m_nFetusNum = m_pRptDataMng->GetFetusNum();
    m_nCurFetus = m_pRptDataMng->GetCurFetus();
    m_pDataFilter = new UReportDataFilterV2(m_pRptDataMng, m_nCurFetus);
}

UMeasReportDataAnalyze::~UMeasReportDataAnalyze()
{
    delete m_pDataFilter;
    delete m_pIMTCurveInterface;
}

std::string UMeasReportDataAnalyze::IdText(int32_t n_id)
{
    // The bounds limit the text to nine characters, sign included, which fits the buffer below.
    if (n_id < -99999999 || n_id > 999999999)
        return std::string();
    char sz_text[16];
    std::snprintf(sz_text, sizeof(sz_text), "%d", n_id);
    return sz_text;
}

bool UMeasReportDataAnalyze::AddCell(UXmlDocument* p_doc, UXmlElement* p_row, const std::string& str_caption)
{
    if (p_doc == nullptr || p_row == nullptr)
        return false;
    UXmlElement* p_item = p_doc->CreateElement("Item");
    p_item->SetAttributeEx("Caption", str_caption);
    return p_row->AppendChild(p_item);
}

// Takes over the element on every path, so a caller must not use or delete it afterwards.
bool UMeasReportDataAnalyze::AppendWhenFilled(UXmlNode* p_parent, UXmlElement* p_element)
{
    if (p_element == nullptr)
        return false;
    if (p_parent == nullptr || p_element->GetChildElementCount() == 0)
    {
        delete p_element;
        return false;
    }
    return p_parent->AppendChild(p_element);
}
