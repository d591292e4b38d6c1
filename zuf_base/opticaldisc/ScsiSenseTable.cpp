/*
 * Turns the ASC/ASCQ pair of a SCSI sense reply into a row with an action, a flag and a printable
 * text. Row builds the rows during compilation, so the table is constant data that needs no set-up
 * call and is never written at run time. FindSenseDesc walks it from the front and hands out a
 * pointer into it, or null when it reaches the end row first. The walk knows no length: it relies
 * on the end row being present and standing last.
 */
#include "ScsiSenseTable.h"

namespace
{
// The text field of SenseDesc must hold one char more than this, since Row puts the terminator at
// index 24.
constexpr int kTextWidth = 24;

// A row with its text padded to the fixed width with blanks, so that a
// caller can print the texts of the record in columns.
constexpr SenseDesc Row(uint8_t asc, uint8_t ascq, uint8_t action, const char* text, uint8_t flag = 0)
{
    // SenseDesc has its flag before its text, while Row takes the flag last, which lets rows
    // without one leave it out. The empty braces zero the text, so the row is fully initialised
    // before the loops fill it.
    SenseDesc row{asc, ascq, action, flag, {}};
    // The index outlives the first loop because the padding goes on from where the copied text
    // ended.
    int i = 0;
    for (; text[i] != '\0'; ++i)
    {
        // Reached only while another character is waiting, so a text of exactly 24 characters
        // passes: "Not ready, in progress.." ends the loop at i = 24 on its terminator. A 25th
        // character would reach the throw and the table would no longer compile.
        if (i == kTextWidth)
            throw "sense text longer than its field"; // a compile-time error in this constexpr table
        row.text[i] = text[i];
    }
    // "Reset occured" has 13 characters, so blanks go to indexes 13 to 23. A full-width text skips
    // this loop, and the empty text of the end row becomes 24 blanks.
    for (; i < kTextWidth; ++i)
        row.text[i] = ' ';
    row.text[kTextWidth] = '\0';
    return row;
}

// In the table this flag goes together with SENSE_ACTION_FIX_REQUEST: the ten rows with that
// action carry it and no other row does. Keep the two in step when adding a row.
constexpr uint8_t kInvalidRequest = 0x01;

// The end row (FFh/FFh) stops the walk.
constexpr SenseDesc kSenseTable[] = {
    Row(0x00, 0x00, SENSE_ACTION_NONE, "No additional info"),
    Row(0x00, 0x11, SENSE_ACTION_NONE, "Audio play in progress"),
    Row(0x00, 0x12, SENSE_ACTION_NONE, "Audio play paused"),
    Row(0x00, 0x13, SENSE_ACTION_NONE, "Audio play completed"),
    Row(0x00, 0x14, SENSE_ACTION_RETRY, "Audio play error"),
    Row(0x00, 0x15, SENSE_ACTION_NONE, "No audio play status"),
    Row(0x01, 0x00, SENSE_ACTION_RESET, "Mechanical error"),
    Row(0x02, 0x00, SENSE_ACTION_RETRY, "No seek complete"),
    Row(0x04, 0x00, SENSE_ACTION_WAIT, "Not ready"),
    Row(0x04, 0x01, SENSE_ACTION_WAIT, "Not ready, in progress.."),
    Row(0x04, 0x02, SENSE_ACTION_WAIT, "Not ready, reinitialize"),
    Row(0x04, 0x03, SENSE_ACTION_WAIT, "Not ready, manual interv"),
    Row(0x04, 0x04, SENSE_ACTION_WAIT, "Not ready, formatting"),
    Row(0x04, 0x05, SENSE_ACTION_WAIT, "Not ready"),
    Row(0x04, 0x06, SENSE_ACTION_WAIT, "Not ready"),
    Row(0x04, 0x07, SENSE_ACTION_WAIT, "Not ready"),
    Row(0x04, 0x08, SENSE_ACTION_WAIT, "Not ready"),
    Row(0x04, 0x09, SENSE_ACTION_WAIT, "Not ready"),
    Row(0x04, 0x0A, SENSE_ACTION_WAIT, "Not ready"),
    Row(0x04, 0x0B, SENSE_ACTION_WAIT, "Not ready"),
    Row(0x04, 0x0C, SENSE_ACTION_WAIT, "Not ready"),
    Row(0x04, 0x0D, SENSE_ACTION_WAIT, "Not ready"),
    Row(0x04, 0x10, SENSE_ACTION_WAIT, "Not ready"),
    Row(0x04, 0x11, SENSE_ACTION_WAIT, "Not ready"),
    Row(0x04, 0x12, SENSE_ACTION_WAIT, "Not ready"),
    Row(0x05, 0x00, SENSE_ACTION_RESET, "No response to selection"),
    Row(0x05, 0x01, SENSE_ACTION_CHECK_MEDIUM, "Load/eject failure"),
    Row(0x06, 0x00, SENSE_ACTION_RESET, "No reference position"),
    Row(0x08, 0x00, SENSE_ACTION_RETRY, "Communication failure"),
    Row(0x08, 0x01, SENSE_ACTION_RETRY, "Communication timed out"),
    Row(0x08, 0x02, SENSE_ACTION_RETRY, "Communication bad parity"),
    Row(0x09, 0x00, SENSE_ACTION_RETRY, "Tracking error"),
    Row(0x09, 0x01, SENSE_ACTION_RETRY, "Tracking servo failure"),
    Row(0x09, 0x02, SENSE_ACTION_RETRY, "Focus servo failure"),
    Row(0x09, 0x03, SENSE_ACTION_RETRY, "Spindle servo failure"),
    Row(0x11, 0x00, SENSE_ACTION_RETRY, "Unrecovered read error"),
    Row(0x11, 0x06, SENSE_ACTION_RETRY, "CIRC unrecovered error"),
    Row(0x15, 0x00, SENSE_ACTION_RETRY, "Random position error"),
    Row(0x15, 0x01, SENSE_ACTION_RESET, "Mechanical error"),
    Row(0x15, 0x02, SENSE_ACTION_RETRY, "Random position error"),
    Row(0x17, 0x00, SENSE_ACTION_NONE, "Recovered, no correction"),
    Row(0x17, 0x01, SENSE_ACTION_NONE, "Recovered, retries"),
    Row(0x17, 0x02, SENSE_ACTION_NONE, "Recovered, + head offset"),
    Row(0x17, 0x03, SENSE_ACTION_NONE, "Recovered, - head offset"),
    Row(0x17, 0x04, SENSE_ACTION_NONE, "Recovered, retries/CIRC"),
    Row(0x17, 0x05, SENSE_ACTION_NONE, "Recovered, previous ID"),
    Row(0x18, 0x00, SENSE_ACTION_NONE, "Recovered, correction"),
    Row(0x18, 0x01, SENSE_ACTION_NONE, "Recovered, reties/correc"),
    Row(0x18, 0x02, SENSE_ACTION_NONE, "Recovered, auto realloc"),
    Row(0x18, 0x03, SENSE_ACTION_NONE, "Recovered, CIRC"),
    Row(0x18, 0x04, SENSE_ACTION_NONE, "Recovered, L-EC"),
    Row(0x1A, 0x00, SENSE_ACTION_FIX_REQUEST, "Bad parameterlist length", kInvalidRequest),
    Row(0x20, 0x00, SENSE_ACTION_FIX_REQUEST, "Invalid command", kInvalidRequest),
    Row(0x21, 0x00, SENSE_ACTION_FIX_REQUEST, "Bad logical block number", kInvalidRequest),
    Row(0x24, 0x00, SENSE_ACTION_FIX_REQUEST, "Invalid field in packet", kInvalidRequest),
    Row(0x25, 0x00, SENSE_ACTION_UNSUPPORTED, "No logical unit support"),
    Row(0x26, 0x00, SENSE_ACTION_FIX_REQUEST, "Invalid field in paramet", kInvalidRequest),
    Row(0x26, 0x01, SENSE_ACTION_FIX_REQUEST, "Parameter not supported", kInvalidRequest),
    Row(0x26, 0x02, SENSE_ACTION_FIX_REQUEST, "Bad parameter value", kInvalidRequest),
    Row(0x28, 0x00, SENSE_ACTION_WAIT, "Medium may have changed"),
    Row(0x29, 0x00, SENSE_ACTION_WAIT, "Reset occured"),
    Row(0x2A, 0x00, SENSE_ACTION_WAIT, "Parameters changed"),
    Row(0x2A, 0x01, SENSE_ACTION_WAIT, "Mode parameters changed"),
    Row(0x30, 0x00, SENSE_ACTION_CHECK_MEDIUM, "Incompatible medium"),
    Row(0x30, 0x01, SENSE_ACTION_CHECK_MEDIUM, "Unknown format medium"),
    Row(0x30, 0x02, SENSE_ACTION_CHECK_MEDIUM, "Incompatible format"),
    Row(0x30, 0x10, SENSE_ACTION_CHECK_MEDIUM, "Medium not formatted"),
    Row(0x39, 0x00, SENSE_ACTION_UNSUPPORTED, "No saving support"),
    Row(0x3A, 0x00, SENSE_ACTION_CHECK_MEDIUM, "No medium"),
    Row(0x3A, 0x01, SENSE_ACTION_CHECK_MEDIUM, "No medium, tray closed"),
    Row(0x3A, 0x02, SENSE_ACTION_CHECK_MEDIUM, "No medium, tray opened"),
    Row(0x3A, 0x03, SENSE_ACTION_CHECK_MEDIUM, "No medium"),
    Row(0x3A, 0x04, SENSE_ACTION_CHECK_MEDIUM, "No medium"),
    Row(0x3E, 0x00, SENSE_ACTION_WAIT, "Not self-configured yet"),
    Row(0x3F, 0x00, SENSE_ACTION_WAIT, "Operate condition change"),
    Row(0x3F, 0x01, SENSE_ACTION_WAIT, "Microcode changed"),
    Row(0x3F, 0x03, SENSE_ACTION_WAIT, "Inquiry data changed"),
    Row(0x40, 0xFF, SENSE_ACTION_RESET, "Self test failed"),
    Row(0x44, 0x00, SENSE_ACTION_RESET, "Internal error"),
    Row(0x4C, 0x00, SENSE_ACTION_RESET, "Failed self-config"),
    Row(0x4E, 0x00, SENSE_ACTION_FIX_REQUEST, "Overlap command attempt", kInvalidRequest),
    Row(0x53, 0x00, SENSE_ACTION_CHECK_MEDIUM, "Load/eject failure"),
    Row(0x53, 0x02, SENSE_ACTION_CHECK_MEDIUM, "Medium removal prevented"),
    Row(0x57, 0x00, SENSE_ACTION_CHECK_MEDIUM, "TOC load error"),
    Row(0x5A, 0x00, SENSE_ACTION_WAIT, "Operator request"),
    Row(0x5A, 0x01, SENSE_ACTION_WAIT, "Medium removal request"),
    Row(0x63, 0x00, SENSE_ACTION_FIX_REQUEST, "End of user area error", kInvalidRequest),
    Row(0x64, 0x00, SENSE_ACTION_FIX_REQUEST, "Illegal track mode", kInvalidRequest),
    Row(0xB9, 0x00, SENSE_ACTION_ABORTED, "Audio play aborted"),
    Row(0xBF, 0x00, SENSE_ACTION_ABORTED, "Loss of streaming"),
    Row(0xFF, 0xFF, SENSE_ACTION_NONE, ""),
};
// Adding or removing a row means changing this number too. It checks the count alone, not the
// order, so a new row still has to go in before the end row.
static_assert(sizeof(kSenseTable) / sizeof(kSenseTable[0]) == 91, "90 rows and the end row");

// Both bytes have to match. The self test row is 40h/FFh, so a test of the ASCQ alone would end
// the walk there and hide the rows from 44h onwards.
constexpr bool IsEnd(const SenseDesc& row)
{
    return row.asc == 0xFF && row.ascq == 0xFF;
}
} // namespace

// The match is exact, with no fallback to the general row of the same ASC: 3Ah/01h finds "No
// medium, tray closed", while 3Ah/05h gives null although 3Ah/00h exists. Callers must therefore
// be ready for null.
const SenseDesc* FindSenseDesc(uint8_t asc, uint8_t ascq)
{
    // The end test comes before the comparison, so asking for FFh/FFh gives null and not the end
    // row.
    for (const SenseDesc* row = kSenseTable; !IsEnd(*row); ++row)
    {
        // The first match wins, so a second row for the same pair would never be returned.
        if (row->asc == asc && row->ascq == ascq)
            return row;
    }
    return nullptr;
}
