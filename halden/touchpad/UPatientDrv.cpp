#include "UPatientDrv.h"

#include "NLSTranslate.h"
#include "UDrvSymbol.h"
#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UMessage.h"
#include "UPatientDrvOperator.h"

#include <cctype>
#include <cstring>

namespace
{
std::string PatientDrvTranslate(const char* text)
{
    std::string buffer(text);
    const char* translated = NLSTranslate(buffer.data());
    return translated != nullptr ? translated : text;
}

bool PatientDrvSameLetter(char a, char b)
{
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}
} // namespace

UPatientDrv::UPatientDrv() : UObject(nullptr, 0)
{
    SubscribeMessage(MSG_DRIVE_CHANGE);
    SubscribeMessage(MSG_MEDIUM_CHANGE);
}

UPatientDrv::~UPatientDrv()
{
    UnSubscribeMessage(MSG_DRIVE_CHANGE);
    UnSubscribeMessage(MSG_MEDIUM_CHANGE);
}

void UPatientDrv::SetOperator(UPatientDrvOperator* op)
{
    m_operator = op;
}

bool UPatientDrv::IsMasked(char letter) const
{
    for (char masked : m_masked)
        if (PatientDrvSameLetter(masked, letter))
            return true;
    return false;
}

void UPatientDrv::Rebuild()
{
    if (m_operator == nullptr)
        return;
    char drives[257] = {};
    int count = 0;
    UDrvSymbol::Instance()->GetActiveDrv(drives, &count);
    m_operator->RemoveAllItem();
    const char* host = UEnvironmentConfig::GetInstance()->GetLocation("PatDBHostPath", true);
    for (int i = 0; i < count && i < 256; ++i)
    {
        const char letter = drives[i];
        if (IsMasked(letter))
            continue;
        const MediumType type = UDrvSymbol::Instance()->GetMediumType(letter);
        if (host == nullptr)
            UException::Assert("pHostPath", "", __FILE__, __LINE__);
        std::string caption;
        if (type == MEDIUM_HARD_DISK)
        {
            if (host == nullptr || host[0] == '\0' || !PatientDrvSameLetter(host[0], letter))
                continue;
            caption = PatientDrvTranslate("Local Data");
        }
        else if (type == MEDIUM_USB)
            caption = PatientDrvTranslate("USB") + "(" + letter + ":)";
        else if (type == MEDIUM_CDR)
            caption = PatientDrvTranslate("Disc Drive") + "(" + letter + ":)";
        else
            continue;
        UPatientDrvOperator::DrvItemInfo info;
        info.caption = caption;
        m_operator->InsertItem(info);
        m_captions.emplace(caption, std::string(1, letter));
    }
    m_operator->UpdateView();
}

void UPatientDrv::GetDriver(int index, std::string& drive)
{
    if (m_operator == nullptr)
        return;
    const std::string caption = m_operator->GetItemCaption(index < 0 ? 0 : index);
    auto it = m_captions.find(caption);
    if (it == m_captions.end())
        return;
    // The local file system's key is a root, not a letter.
    drive = it->second == "/" ? it->second : it->second + ":";
}

void UPatientDrv::GetCurSelDriver(std::string& drive)
{
    if (m_operator != nullptr)
        GetDriver(m_operator->GetCurSelIndex(), drive);
}

bool UPatientDrv::HasActiveDrv() const
{
    char drives[257] = {};
    int count = 0;
    UDrvSymbol::Instance()->GetActiveDrv(drives, &count);
    return count > 0;
}

void UPatientDrv::SetDisplayDriver(const char* drive)
{
    if (m_operator == nullptr)
        return;
    if (drive == nullptr || drive[0] == '\0')
    {
        m_operator->SetCurSelItem(0);
        return;
    }
    for (const auto& [caption, letter] : m_captions)
    {
        if (letter[0] != drive[0])
            continue;
        const int items = m_operator->GetItemCount();
        for (int i = 0; i < items; ++i)
        {
            if (m_operator->GetItemCaption(i) == caption)
            {
                m_operator->SetCurSelItem(i);
                return;
            }
        }
        break;
    }
    m_operator->SetCurSelItem(0);
}

void UPatientDrv::SetMaskedDrv(const char* letters, int count)
{
    m_masked.clear();
    if (letters != nullptr)
        for (int i = 0; i < count && letters[i] != '\0'; ++i)
            m_masked.push_back(letters[i]);
    Rebuild();
    if (m_operator != nullptr)
        m_operator->SetCurSelItem(0);
}

void UPatientDrv::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    if (msg->Message == MSG_DRIVE_CHANGE)
    {
        if (msg->LParam == 0)
        {
            UException::Assert("pMsg->LParam", "", __FILE__, __LINE__);
            return;
        }
        int count = msg->WParam & 0xFF;
        const bool flag = ((msg->WParam >> 8) & 0xFF) != 0;
        if (count == 0)
        {
            UException::Assert("count > 0", "", __FILE__, __LINE__);
            return;
        }
        if (count > kMaxChangedDrives)
            count = kMaxChangedDrives;
        DriverChange(flag, count, reinterpret_cast<const char*>(msg->LParam));
        return;
    }
    if (msg->Message == MSG_MEDIUM_CHANGE)
    {
        OnMediumChange(msg);
        return;
    }
    UObject::HandleSyncMessage(msg);
}

void UPatientDrv::DriverChange(bool flag, int /*count*/, const char* /*letters*/)
{
    if (m_operator == nullptr)
        return;
    const std::string remembered = m_operator->GetCurCaption();
    Rebuild();
    bool gone = true;
    const int items = m_operator->GetItemCount();
    for (int i = 0; i < items; ++i)
    {
        if (m_operator->GetItemCaption(i) == remembered)
        {
            m_operator->SetCurSelItem(i);
            gone = false;
            break;
        }
    }
    if (gone)
        m_operator->SetCurSelItem(0);
    std::string drive;
    GetCurSelDriver(drive);
    const long long letter = drive.empty() ? 0 : static_cast<unsigned char>(drive[0]);
    m_operator->OperatorMailToParent(MAIL_DRIVE_CHANGED, gone ? 1 : 0, letter + (flag ? 0x100 : 0));
}

void UPatientDrv::OnMediumChange(UMessage* msg)
{
    if (m_operator == nullptr || m_operator->GetCurSelIndex() < 0)
        return;
    std::string drive;
    GetCurSelDriver(drive);
    if (drive.empty() || drive[0] != static_cast<char>(msg->LParam & 0xFF))
        return;
    if (msg->WParam == 0)
    {
        Rebuild();
        m_operator->SetCurSelItem(0);
    }
    m_operator->OperatorMailToParent(MAIL_MEDIUM_CHANGED, msg->WParam, msg->LParam);
}
