#include "ZufBoxInfo.h"

#include <cstdlib>
#include <cstring>

std::atomic<bool> ZufBoxInfo::m_bAutoRun{false};

namespace
{
char* BoxInfoCopy(const char* text)
{
    return text != nullptr ? strdup(text) : nullptr;
}
} // namespace

ZufBoxInfo::ZufBoxInfo(const char* title, const char* info, const char* okCaption, const char* cancelCaption)
    : m_pTitle(BoxInfoCopy(title)), m_pInfo(BoxInfoCopy(info)), m_pOKCaption(BoxInfoCopy(okCaption)),
      m_pCancelCaption(BoxInfoCopy(cancelCaption))
{
}

ZufBoxInfo::~ZufBoxInfo()
{
    free(m_pTitle);
    free(m_pInfo);
    free(m_pOKCaption);
    free(m_pCancelCaption);
}
