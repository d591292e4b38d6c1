#include "LocalPaperMedia.h"

namespace
{
struct PaperMedia
{
    int code;
    const char* media;
};

// The paper size codes the report printing offers, with the PWG self-
// describing names printers know the same sheets by.
constexpr PaperMedia kPapers[] = {
    {1, "na_letter_8.5x11in"},          // letter
    {2, "na_letter_8.5x11in"},          // letter small
    {3, "na_ledger_11x17in"},           // tabloid
    {4, "na_ledger_11x17in"},           // ledger (the same sheet turned)
    {5, "na_legal_8.5x14in"},           // legal
    {6, "na_invoice_5.5x8.5in"},        // statement
    {7, "na_executive_7.25x10.5in"},    // executive
    {8, "iso_a3_297x420mm"},            // A3
    {9, "iso_a4_210x297mm"},            // A4
    {10, "iso_a4_210x297mm"},           // A4 small
    {11, "iso_a5_148x210mm"},           // A5
    {12, "jis_b4_257x364mm"},           // B4 (JIS)
    {13, "jis_b5_182x257mm"},           // B5 (JIS)
    {14, "na_foolscap_8.5x13in"},       // folio
    {15, "na_quarto_8.5x10.83in"},      // quarto
    {16, "na_10x14_10x14in"},           // 10 x 14 in
    {17, "na_ledger_11x17in"},          // 11 x 17 in
    {18, "na_letter_8.5x11in"},         // note
    {19, "na_number-9_3.875x8.875in"},  // envelope #9
    {20, "na_number-10_4.125x9.5in"},   // envelope #10
    {21, "na_number-11_4.5x10.375in"},  // envelope #11
    {22, "na_number-12_4.75x11in"},     // envelope #12
    {23, "na_number-14_5x11.5in"},      // envelope #14
    {27, "iso_dl_110x220mm"},           // envelope DL
    {28, "iso_c5_162x229mm"},           // envelope C5
    {29, "iso_c3_324x458mm"},           // envelope C3
    {30, "iso_c4_229x324mm"},           // envelope C4
    {31, "iso_c6_114x162mm"},           // envelope C6
    {34, "iso_b5_176x250mm"},           // envelope B5
    {37, "na_monarch_3.875x7.5in"},     // envelope monarch
    {66, "iso_a2_420x594mm"},           // A2
    {70, "iso_a6_105x148mm"},           // A6
};
} // namespace

const char* LocalPaperMedia(int paperSize)
{
    for (const PaperMedia& paper : kPapers)
        if (paper.code == paperSize)
            return paper.media;
    return nullptr;
}
