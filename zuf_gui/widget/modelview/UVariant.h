#pragma once

#include "DateTimeFormat.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <string>

class UBitPatternTransformerFacade;
class UCustomAutoDefineDataSet;
class UImage;
class UDateTime;
class UThumbImage;

// The kind of a value, and the key under which a model stores a value.
enum DataRole : int32_t
{
    NoRole = -1,
    TextRole = 0,
    TipRole = 1,
    IconFileRole = 3,
    ThumbRole = 4,
    ValueRole = 5,
    DoubleRole = 6,
    DateRole = 7,
    TimeRole = 8,
    DateTimeRole = 9,
    CheckedRole = 10,
    PreparingRole = 11,
    CompareDataRole = 12,
    ThumbBodyMarkFlagRole = 13,
    ThumbDescriptionRole = 14,
    CustomAutoDefineRole = 15,
    HighlightTextRole = 16,
};

// One tagged value of one cell: a text, a number, a flag or an owned
// payload object (thumbnail, body-mark pattern, free-placed data set).
// A variant owns its payload; copies are deep.
class ZUF_GUI_EXPORT UVariant
{
public:
    // Frees a payload slot instead of the kind rules.
    using Releaser = void (*)(int64_t slot);
    // Makes the copy of a payload slot.
    using Generator = void* (*)(int64_t slot);

    UVariant() = default;
    // A text; null gives a null text.
    UVariant(const char* text);
    UVariant(int64_t value);
    explicit UVariant(const UDate& date);
    UVariant(const UDate& date, ULocale::SHORT_DATE_FORMAT format);
    explicit UVariant(const UTime& time);
    UVariant(const UDateTime& dateTime, ULocale::SHORT_DATE_FORMAT format);
    UVariant(const UVariant& other);
    UVariant& operator=(const UVariant& other);
    virtual ~UVariant();

    void SetText(const char* text);
    void SetIconFile(const char* name);
    void SetThumbDescription(const char* text);
    void SetHighlightText(const char* text);
    void SetValue(int64_t value);
    void SetDouble(double value);
    void SetDate(const UDate& date, ULocale::SHORT_DATE_FORMAT format);
    void SetDateTime(const UDateTime& dateTime, ULocale::SHORT_DATE_FORMAT format);
    void SetChecked(bool checked);
    void SetPreparing(bool preparing);
    void SetCompareDataRole(DataRole role);
    // A new thumbnail of the file, without a picture yet.
    void SetThumbFile(const char* fileName, bool secondFlag, bool pictureFlag);
    // Stores a new pattern made from the given one's bitmap; the argument
    // is not adopted.
    void SetThumbBodyMarkFlag(UBitPatternTransformerFacade& facade);
    // Adopts the set.
    void SetCustomAutoDefineDataSet(UCustomAutoDefineDataSet* set);
    // Adopts the thumbnail without releasing what the variant held.
    void UpdateThumbImage(UThumbImage* thumb);
    // Only for a thumbnail: replaces its picture (adopted). Any other kind
    // deletes the picture, reports and keeps its value.
    void SetThumbImage(UImage* picture, bool flag);
    void SetVarReleaser(Releaser releaser) { m_pReleaser = releaser; }
    void SetVargenerator(Generator generator) { m_pGenerator = generator; }

    DataRole GetType() const { return m_eDataRole; }
    bool IsValid() const { return m_eDataRole != NoRole; }
    int64_t AsInt() const { return m_nData; }
    // 0 (reported) for another kind or no payload.
    double AsDouble() const;
    // The payload of a date-and-time value; null (reported) for another
    // kind or no payload.
    DateTimeFormat* AsDateTime() const;
    bool AsBool() const;
    DataRole AsCompareDataRole() const;
    UThumbImage* AsThumb() const;
    UBitPatternTransformerFacade* AsBodyMakeFlag() const;
    UCustomAutoDefineDataSet* AsCustomAutoDefineDataSet() const;
    // The value as text; valid until the next call or the variant's end.
    const char* AsString() const;

    // Values of different kinds are never less than each other.
    bool operator<(const UVariant& other) const;
    bool operator>(const UVariant& other) const { return other < *this; }

private:
    void CloneData(const UVariant& other);
    void ReleaseData();
    void SetOwnedText(DataRole role, const char* text);
    static bool IsTextKind(DataRole role);

    int64_t m_nData = 0;
    DataRole m_eDataRole = NoRole;
    Releaser m_pReleaser = nullptr;
    Generator m_pGenerator = nullptr;
    mutable std::string m_TextCache;
};
