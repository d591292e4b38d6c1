#pragma once

#include "UFormatEditText.h"
#include "ZufGuiExport.h"

#include <string>

class UIPEditTextField;

// An IPv4 address typed octet by octet: four fields of three places, with
// fixed "." separators between them. The address type bounds the first
// octet by the classic address classes; the final check also keeps the
// last octet between 1 and 254.
class ZUF_GUI_EXPORT UIPEditor : public UFormatEditText
{
public:
    enum UIPType : int32_t
    {
        IP_TYPE_A = 0,
        IP_TYPE_B = 1,
        IP_TYPE_C = 2,
    };
    static constexpr int mKeyFieldCount = 4;
    static const int32_t mMinValue[3][4];
    static const int32_t mMaxValue[3][4];

    UIPEditor(UObject* parent, int id, short x, short y, short width, short height);

    // A new type gives the first octet the range of its class.
    void SetType(UIPType type);
    UIPType GetIPType() const { return mType; }
    // Every octet acceptable and within the type's bounds.
    bool IsValid() const override;
    // The four octets joined by "."; each octet written without leading
    // zeros. Valid until the next call.
    const char* GetIp();
    void DoMoveLeft(bool extend) override;
    void DoMoveRight(bool extend) override;

private:
    UIPType mType;
    UIPEditTextField* mOctets[mKeyFieldCount];
    std::string mAddress;
};
