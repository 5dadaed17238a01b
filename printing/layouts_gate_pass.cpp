// The eight gate-pass documents. Seven share one design (the fresh RGP, DataReport16,
// written out in full below; the others are edits of it); the fresh NRGP without an
// approximate value, DataReport15, has a design of its own.

#include "printing/layout_builders.h"

namespace printing {

using namespace build;

namespace {

// Held in one constant because dataReport16 and dataReport15 both print it, and the FOC branch of
// member() passes it to replaceLabel as the text to look for. Changing the wording here changes
// all three together.
const QString kTitleLine = QStringLiteral("STOCK TRANSFER NOT FOR SALE");

// Builds the fresh RGP, command 2, in full. member() calls this anew for each row, so every
// variant starts from its own unedited Layout and no row's edits reach another.
Layout dataReport16()
{
    Layout r =
        layout(QStringLiteral("DataReport16"), 2, QStringLiteral("GATEPASS FRESH RGP"), 10747, 250, 300, 250, 250);

    // The head prints issued_by twice: once centred in the heading block and once beside "ISSUED
    // BY :". The texts "RGP NO :" and kTitleLine are later passed to replaceLabel by member(), so
    // they must stay exactly as written here.
    r.groupHeader =
        section(4804,
                {
                    field(QStringLiteral("Expr1"), 979, 0, 8871, 547, A18BU, C),
                    label(kTitleLine, 993, 518, 8871, 317, K1125B, C),
                    field(QStringLiteral("issued_by"), 1008, 893, 8899, 345, U1125B, C),
                    company(kCompanyAddressLine, 997, 1274, 8880, 240, A825, C),
                    company(kCompanyPhoneLine, 965, 1528, 8871, 240, A825, C),
                    field(QStringLiteral("lst"), 950, 1757, 8928, 240, A825, C),
                    field(QStringLiteral("cst"), 979, 2016, 8871, 240, A825, C),
                    field(QStringLiteral("reg"), 0, 2297, 10685, 240, A825, C),
                    field(QStringLiteral("Expr2"), 1413, 2680, 1440, 240, U825),
                    label(QStringLiteral("DATE & TIME :"), 5405, 2680, 1125, 240, U825),
                    label(QStringLiteral("RGP NO :"), 319, 2687, 979, 240, U825),
                    field(QStringLiteral("issued_date"), 6646, 2691, 1158, 240, U825, L, QStringLiteral("dd/MM/yyyy")),
                    field(QStringLiteral("issued_time"), 8147, 2691, 1065, 240, U825),
                    label(QStringLiteral("ISSUED BY :"), 319, 2948, 979, 240, U825),
                    field(QStringLiteral("issued_by"), 1440, 2968, 2880, 259, U825),
                    label(QStringLiteral("ISSUED TO :"), 5405, 2997, 1125, 240, U825),
                    field(QStringLiteral("site_id"), 6646, 3008, 4039, 240, U825),
                    company(kCompanyStreet1, 1413, 3206, 2446, 240, U825),
                    field(QStringLiteral("site_name"), 6646, 3296, 4039, 240, U825),
                    company(kCompanyStreet2, 1413, 3438, 3857, 240, U825),
                    field(QStringLiteral("site_address"), 6646, 3584, 4039, 662, U825),
                    company(kCompanyStreet3, 1413, 3670, 3857, 240, U825),
                    label(QStringLiteral("BILTY NO :"), 319, 3919, 893, 240, U825),
                    field(QStringLiteral("bilty_no"), 1413, 3947, 2304, 240, U825),
                    band(0x808080, 0, 4264, 10710, 540),
                    label(QStringLiteral("ITEM CODE"), 86, 4348, 1350, 270, N975B),
                    label(QStringLiteral("ITEM DESCRIPTION"), 2262, 4348, 2250, 270, N975B),
                    label(QStringLiteral("UOM"), 6612, 4348, 447, 270, N975B),
                    label(QStringLiteral("QTY(R)"), 7173, 4348, 634, 270, N975B),
                    label(QStringLiteral("QTY(I)"), 7806, 4348, 576, 270, N975B),
                    label(QStringLiteral("VALUE"), 8698, 4348, 750, 270, N975B, R),
                    label(QStringLiteral("TOTAL"), 9792, 4348, 750, 270, N975B, R),
                });

    // price and amount carry no format string here, unlike the same fields in dataReport15, which
    // pass "0.00".
    r.line = section(611,
                     {
                         field(QStringLiteral("item_code"), 58, 0, 2073, 605, A825),
                         field(QStringLiteral("item_descreption"), 2246, 0, 4176, 576, U825),
                         field(QStringLiteral("uom"), 6538, 0, 579, 240, A825, C),
                         field(QStringLiteral("qtyr"), 7200, 0, 491, 240, U9, C),
                         field(QStringLiteral("qty"), 7776, 0, 548, 240, U9, C),
                         field(QStringLiteral("price"), 8381, 0, 1095, 240, U825, R),
                         field(QStringLiteral("amount"), 9563, 0, 1123, 240, U825, R),
                     });

    // Both are only the base for the variants. member() gives every variant signatureBlock(false)
    // and edits this group footer in each of its branches.
    r.groupFooter = transportFoot(false);
    r.reportFooter = signatureBlock(true);
    return r;
}

// What sets a member of the common design apart from DataReport16.
struct Member {
    const char* name;
    int command;
    const char* caption;
    int width, marginLeft, marginRight, marginTop, marginBottom;
    Element numberLabel; // in place of "RGP NO :"
    bool foc;            // FOC title line and FOC item columns, no chalan line
    bool srn;            // SRN item columns, declared value in the foot
    // Written last in member(), after every edit, so they are the final heights of the group
    // header, line and group footer, whatever an edit left there.
    int headerHeight, lineHeight, footerHeight;
};

// Starts from a new dataReport16 and copies the row's name, command, caption, width and margins.
// It swaps the number label, then edits by kind. Fresh rows (neither flag) get the declared value.
// FOC and SRN rows get stockColumns. SRN rows also get the declared value and a new chalan line.
// FOC rows get a new title and dropChalanLine.
Layout member(const Member& m)
{
    Layout r = dataReport16();
    r.name = QString::fromLatin1(m.name);
    r.command = m.command;
    r.caption = QString::fromLatin1(m.caption);
    r.width = m.width;
    r.marginLeft = m.marginLeft;
    r.marginRight = m.marginRight;
    r.marginTop = m.marginTop;
    r.marginBottom = m.marginBottom;

    // The text "RGP NO :" matches the label written in dataReport16's head. DataReport25's row
    // passes a label identical to that one, so for it this swap changes nothing.
    replaceLabel(r.groupHeader, QStringLiteral("RGP NO :"), m.numberLabel);
    Section& foot = r.groupFooter;
    // Only DataReport24 and DataReport25 have both flags false. Command 10 (DataReport24) takes
    // the approx field with 8986, 202, 1665, 240; command 11 (DataReport25) takes 8870, 201, 1815,
    // 317.
    if (!m.foc && !m.srn) {
        // The fresh passes with a declared value show it in place of the total.
        declaredValue(foot, label(QStringLiteral("APPROX VALUE :"), 7229, 201, 1814, 240, U825B),
                      m.command == 10 ? field(QStringLiteral("approx"), 8986, 202, 1665, 240, A825B)
                                      : field(QStringLiteral("approx"), 8870, 201, 1815, 317, A825B));
    } else {
        // 4348 is the value the column heading labels of dataReport16 use. The last argument is
        // 9820 for the FOC rows (DataReport19, DataReport20) and 9763 for the SRN rows
        // (DataReport17, DataReport18).
        stockColumns(r, m.foc, 4348, m.foc ? 9820 : 9763);
    }
    // Runs after the branch above, so an SRN pass gets stockColumns first and then the shared
    // declared-value caption and field.
    if (m.srn) {
        declaredValue(foot, declaredValueCaption(), declaredValueField());
        // The chalan line stands a little lower and narrower.
        removeFields(foot, {QStringLiteral("chalan_no")});
        // Only DataReport17 has command 3: its label reads "CHALAN :" with 2078 and its field uses
        // 2074. DataReport18 (command 4) keeps the text "CHALAN NO :" and uses 2016 for both.
        const bool nrgp = m.command == 3;
        replaceLabel(foot, QStringLiteral("CHALAN NO :"),
                     label(nrgp ? QStringLiteral("CHALAN :") : QStringLiteral("CHALAN NO :"), 7402, nrgp ? 2078 : 2016,
                           1305, 240, U825));
        // The field was removed above and is appended here, so it ends up as the last element of
        // the foot.
        foot.elements.push_back(field(QStringLiteral("chalan_no"), 8928, nrgp ? 2074 : 2016, 1440, 240, U825));
    }
    // No row sets both foc and srn. If one did, it would get both sets of edits, in this order.
    if (m.foc) {
        // The replacement repeats the base title's numbers, font and alignment, changing only the
        // text.
        replaceLabel(r.groupHeader, kTitleLine,
                     label(QStringLiteral("FOC STOCK TRANSFER NOT FOR SALE"), 993, 518, 8871, 317, K1125B, C));
        dropChalanLine(foot, 7344, 1991);
    }

    r.groupHeader.height = m.headerHeight;
    r.line.height = m.lineHeight;
    r.groupFooter.height = m.footerHeight;
    // Every variant gives up the signatureBlock(true) that DataReport16 keeps.
    r.reportFooter = signatureBlock(false);
    // The SRN and FOC passes print their body in Arial.
    if (m.foc || m.srn)
        bodyInArial(r);
    return r;
}

// The fresh NRGP, command 1, built without dataReport16. Its head adds requisition, transporter,
// vehicle, contact and form rows, and its items gain an MRN NO column. Its signatures sit in a
// page footer rather than the report footer.
Layout dataReport15()
{
    Layout r = layout(QStringLiteral("DataReport15"), 1, QStringLiteral("GATEPASS FREH"), 10725, 300, 300, 150, 100);

    r.groupHeader = section(
        5930,
        {
            field(QStringLiteral("issued_by"), 886, 55, 8925, 499, A18B, C),
            field(QStringLiteral("reg"), 0, 610, 10680, 240, A825, C),
            company(kCompanyAddressLine, 942, 889, 8880, 240, A825, C),
            company(kCompanyPhoneLine, 965, 1143, 8871, 240, A825, C),
            label(kTitleLine, 7477, 1495, 3246, 315, A9, C),
            field(QStringLiteral("lst"), 313, 1551, 3870, 240, A825),
            field(QStringLiteral("cst"), 313, 1828, 3877, 240, A825),
            label(QStringLiteral(" NON RETURNABLE GATE PASS  CUM DELIVERY CHALLAN"), 942, 2154, 8880, 338, A12BU, C),
            field(QStringLiteral("Expr2"), 1468, 2651, 1440, 240, U825B),
            label(QStringLiteral("NRGP NO :"), 313, 2658, 1080, 240, A975B),
            label(QStringLiteral("DATE :"), 6849, 2658, 1125, 240, U825),
            field(QStringLiteral("issued_date"), 8237, 2658, 1455, 240, U825, L, QStringLiteral("dd/MM/yyyy")),
            label(QStringLiteral("REQ. NO :"), 313, 2944, 975, 240, A975B),
            field(QStringLiteral("req_no"), 1445, 2944, 1605, 240, U825B),
            label(QStringLiteral("REQ. DATE :"), 6849, 2944, 1305, 240, U825),
            field(QStringLiteral("req_date"), 8237, 2944, 1440, 240, U825, L, QStringLiteral("dd/MM/yyyy")),
            label(QStringLiteral("GR NO :"), 6849, 3230, 893, 240, U825),
            field(QStringLiteral("bilty_no"), 8237, 3258, 2304, 240, U825),
            field(QStringLiteral("site_id"), 1473, 3298, 4176, 240, U825),
            label(QStringLiteral("SITE ID :"), 313, 3304, 990, 240, U825),
            field(QStringLiteral("vehicle_no"), 8237, 3564, 1584, 240, U825),
            label(QStringLiteral("VEHICLE NO :"), 6849, 3565, 1133, 240, U825),
            field(QStringLiteral("site_name"), 1473, 3597, 4176, 240, U825),
            label(QStringLiteral("Consignee :"), 313, 3634, 990, 240, U825),
            field(QStringLiteral("transporter"), 8237, 3865, 2401, 732, U825),
            field(QStringLiteral("site_address"), 1476, 3885, 4173, 712, U825),
            label(QStringLiteral("TRANSPOTER :"), 6849, 3920, 1301, 240, U825),
            field(QStringLiteral("contactperson"), 1476, 4651, 3428, 240, U825),
            field(QStringLiteral("form_info"), 8252, 4651, 2382, 240, A825),
            label(QStringLiteral("Cont. Person :"), 313, 4660, 1170, 240, U825),
            label(QStringLiteral("FORM NO :"), 6868, 4660, 1290, 240, A825),
            label(QStringLiteral("Contact No. :"), 313, 4935, 1020, 240, U825),
            label(QStringLiteral("REMARKS :"), 6868, 4935, 1234, 240, A825),
            field(QStringLiteral("contactno"), 1476, 4963, 3428, 240, U825),
            field(QStringLiteral("remarks"), 8252, 4963, 2382, 240, A825),
            band(0xC0C0C0, 0, 5390, 10710, 540),
            label(QStringLiteral("ITEM CODE"), 86, 5474, 1350, 270, N975B),
            label(QStringLiteral("ITEM DESCRIPTION"), 1877, 5474, 3440, 270, N975B),
            label(QStringLiteral("UOM"), 5645, 5474, 505, 270, N975B),
            label(QStringLiteral("QTY(R)"), 6293, 5474, 750, 270, N975B),
            label(QStringLiteral("QTY(I)"), 6900, 5474, 576, 270, N975B),
            label(QStringLiteral("VALUE"), 7766, 5474, 750, 270, N975B, R),
            label(QStringLiteral("TOTAL"), 9025, 5474, 750, 270, N975B, R),
            label(QStringLiteral("MRN NO"), 9905, 5474, 750, 270, N975B, R),
        });

    // One format string for price, amount and the Aggregate1 total, so every money value on this
    // pass prints with the same pattern.
    const QString money = QStringLiteral("0.00");
    r.line = section(610,
                     {
                         field(QStringLiteral("item_code"), 55, 0, 1717, 605, A825),
                         field(QStringLiteral("item_descreption"), 1835, 0, 3703, 605, U825),
                         field(QStringLiteral("uom"), 5597, 0, 664, 332, A825, C),
                         field(QStringLiteral("qtyr"), 6318, 0, 549, 332, U9, C),
                         field(QStringLiteral("qty"), 6922, 0, 577, 277, U9, C),
                         field(QStringLiteral("price"), 7556, 0, 1095, 277, U825, R, money),
                         field(QStringLiteral("amount"), 8709, 0, 1123, 277, U825, R, money),
                         field(QStringLiteral("mrnno"), 9858, 0, 776, 554, U825, R),
                     });

    r.groupFooter = section(495,
                            {
                                rule(0x808080, 55, 55, 10579),
                                field(QStringLiteral("no_of_boxes"), 1694, 143, 1440, 345, U825),
                                label(QStringLiteral("TOTAL AMOUNT :"), 7394, 146, 1815, 240, U825B),
                                field(QStringLiteral("Aggregate1"), 9237, 147, 1440, 240, U825B, L, money),
                                label(QStringLiteral("NO OF PIECES :"), 197, 172, 1440, 240, U825),
                            });

    // Four signatures close every page.
    r.pageFooter = section(960,
                           {
                               label(QStringLiteral("Prepared By "), 108, 4, 1305, 240, U825),
                               label(QStringLiteral("Checked By "), 2703, 4, 1305, 240, U825),
                               label(QStringLiteral("Authorised Signatory "), 5632, 4, 1680, 240, U825),
                               label(QStringLiteral("Received By "), 8859, 4, 1275, 285, U825),
                               label(QStringLiteral("SIGNATURE "), 108, 664, 1305, 240, U825),
                               label(QStringLiteral("SIGNATURE "), 2656, 719, 1305, 240, U825),
                               label(QStringLiteral("SIGNATURE "), 5646, 719, 1305, 240, U825),
                               label(QStringLiteral("SIGNATURE "), 8859, 719, 1305, 240, U825),
                           });
    // Replaces whatever report footer layout() supplied with a section holding no elements, since
    // the signatures already close each page.
    r.reportFooter = section(4, {});
    return r;
}

} // namespace

// Returns eight layouts in a fixed order: DataReport15, DataReport16, then the six table rows as
// written (17, 18, 19, 20, 24, 25). Each row becomes a layout through member(), on its own copy of
// dataReport16.
std::vector<Layout> gatePassLayouts()
{
    // The flags split the rows. 17 and 18 are SRN and 19 and 20 are FOC. 24 and 25 set neither,
    // which sends them through the declared-value branch in member().
    const Member members[] = {
        {"DataReport17", 3, "GATEPASS SRN", 10750, 250, 250, 250, 250,
         label(QStringLiteral("SRN NRGP NO :"), 0, 2687, 1298, 240, U825), false, true, 4804, 611, 2751},
        {"DataReport18", 4, "GATEPASS SRN RGP", 10747, 250, 250, 250, 250,
         label(QStringLiteral("SRN RGP NO :"), 115, 2680, 1215, 240, U825, C), false, true, 4859, 605, 2756},
        {"DataReport19", 5, "GATEPASS FOC", 10802, 250, 300, 250, 300,
         label(QStringLiteral("FOC NRGP NO :"), 0, 2680, 1350, 240, U825, C), true, false, 4804, 611, 2700},
        {"DataReport20", 6, "gATEPASS FOC RGP", 10802, 400, 400, 250, 400,
         label(QStringLiteral("FOC RGP NO :"), 0, 2658, 1298, 240, U825, C), true, false, 4775, 610, 2700},
        {"DataReport24", 10, "APP_FRESH", 10857, 250, 300, 250, 250,
         label(QStringLiteral("NRGP NO :"), 522, 2687, 979, 240, U825), false, false, 4804, 611, 2838},
        {"DataReport25", 11, "aPP_FRESH_RGP", 10857, 400, 250, 300, 250,
         label(QStringLiteral("RGP NO :"), 319, 2687, 979, 240, U825), false, false, 4804, 611, 2780},
    };
    std::vector<Layout> out{dataReport15(), dataReport16()};
    for (const Member& m : members)
        out.push_back(member(m));
    return out;
}

} // namespace printing
