#include "ZufBoxInfoEx.h"

#include <cstdlib>
#include <cstring>

std::atomic<bool> ZufBoxInfoEx::m_bAutoRun{false};

namespace
{
char* BoxInfoExCopy(const char* text)
{
    return text != nullptr ? strdup(text) : nullptr;
}
} // namespace

ZufBoxInfoEx::ZufBoxInfoEx(const char* title, const char* info, const char* yesCaption, const char* noCaption,
                           const char* cancelCaption)
    : m_pTitle(BoxInfoExCopy(title)), m_pInfo(BoxInfoExCopy(info)), m_pYesCaption(BoxInfoExCopy(yesCaption)),
      m_pNoCaption(BoxInfoExCopy(noCaption)), m_pCancelCaption(BoxInfoExCopy(cancelCaption))
{
}

ZufBoxInfoEx::~ZufBoxInfoEx()
{
    free(m_pTitle);
    free(m_pInfo);
    free(m_pYesCaption);
    free(m_pNoCaption);
    free(m_pCancelCaption);
}
