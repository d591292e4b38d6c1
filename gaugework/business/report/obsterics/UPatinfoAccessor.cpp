/*
 * Answers text requests for one store: keyed texts are delegated to the implementation object,
 * which this class creates and deletes, while the reference caption is built here from the basic
 * patient data.
 */
#include "UPatinfoAccessor.h"

#include "UDBInterface.h"
#include "UMeasPatientInfoDataDef.h"
#include "UPatientInfoAccessorImp.h"
#include "UPatientInfoTextOut.h"

UPatinfoAccessor::UPatinfoAccessor(UDBInterface* p_db) : m_pDBInterface(p_db), m_pImp(new UPatientInfoAccessorImp(p_db))
{
}

UPatinfoAccessor::~UPatinfoAccessor()
{
    delete m_pImp;
}

const char* UPatinfoAccessor::GetPatientInfo(const char* sz_key, char* p_out, int n_out_size, const UMeasQualifier*)
{
    if (m_pDBInterface == nullptr || m_pImp == nullptr)
        return nullptr;
    return m_pImp->OnExcuteOnFunc(sz_key, p_out, n_out_size);
}

void UPatinfoAccessor::FillLMPDisplayCap(char* p_out, int n_out_size, bool b_force_lmp)
{
    if (m_pDBInterface == nullptr)
        return;
    patient_info_text::CopyBounded(p_out, n_out_size, "");
    UMeasPatientInfoDataDef info;
    m_pDBInterface->GetPatientBasicData(info);
    // The forced kind overrides the stored one; a stored kind that ReferenceCaption does not list
    // also ends as the LMP caption.
    const int n_kind = b_force_lmp ? static_cast<int>(OBEDD_LMP) : static_cast<int>(info.m_eGAInputType);
    patient_info_text::CopyBounded(p_out, n_out_size, patient_info_text::ReferenceCaption(n_kind).c_str());
}
