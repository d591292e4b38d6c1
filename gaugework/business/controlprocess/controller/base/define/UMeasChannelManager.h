#pragma once

#include "GaugeworkExport.h"

class UChannelMng;

// Holds the common channel manager (channels 1 to 16) and the histogram and
// profile one (channels 1 to 2), each made on first use.
class GAUGEWORK_EXPORT UMeasChannelManager
{
public:
    static constexpr short s_nCommFirst = 1;
    static constexpr short s_nCommLast = 16;
    static constexpr short s_nHistProfFirst = 1;
    static constexpr short s_nHistProfLast = 2;

    UMeasChannelManager();
    ~UMeasChannelManager();
    UMeasChannelManager(const UMeasChannelManager&) = delete;
    UMeasChannelManager& operator=(const UMeasChannelManager&) = delete;

    UChannelMng* GetCommChannelMng();
    UChannelMng* GetHistProfChannelMng();

    // The translated number for channels 1 to 16, the translated empty text
    // for any other.
    static const char* GetChannelName(short n_index);

private:
    UChannelMng* m_pCommMng = nullptr;
    UChannelMng* m_pHistProfMng = nullptr;
};
