// The three material receipt notes (fresh, FOC, SRN) and the three site transfer
// notes (fresh, FOC, SRN). The fresh receipt note, the SRN receipt note and the
// fresh transfer note are written out in full; the FOC receipt note and the FOC and
// SRN transfer notes are edits of their fresh sister.

#include "printing/layout_builders.h"

namespace printing {

using namespace build;

namespace {

// Printed through companyName() by the three layouts built in full here: DataReport21,
// DataReport23 and DataReport26. DataReport22 inherits it from DataReport21.
const QString kCompanyName = QStringLiteral("OPRAVI ZENTHOR  LTD");

// The fresh receipt note, command 7. dataReport22 copies and edits it, so its label texts "FRESH
// MATERIAL RECEIPT REPORT", "P.O. NO. :", "VALUE" and "AMOUNT" are also keys for dataReport22's
// helpers. So are the field names order_no, remarks and order_date.
Layout dataReport21()
{
    Layout r = layout(QStringLiteral("DataReport21"), 7, QStringLiteral("FRESH_RECEIPT"), 10802, 250, 250, 250, 1440);

    // Shared by invoice_date and rdate. dataReport22 changes only invoice_date, to a two-digit
    // year.
    const QString date = QStringLiteral("dd/MM/yyyy");
    // The head holds one band, so the band case of dataReport22's loop moves just that one
    // element.
    r.groupHeader = section(3450,
                            {
                                label(QStringLiteral("FRESH MATERIAL RECEIPT REPORT"), 950, 58, 8880, 510, U18BU, C),
                                companyName(kCompanyName, 950, 692, 8880, 360, A1425BU, C),
                                company(kCompanyAddressLine, 965, 1296, 8871, 240, A825, C),
                                company(kCompanyPhoneLine, 965, 1528, 8871, 240, A825, C),
                                field(QStringLiteral("invoice_no"), 5126, 1987, 1440, 240, U9),
                                field(QStringLiteral("form31_no"), 8726, 1987, 1440, 240, U9),
                                field(QStringLiteral("sno"), 1354, 2016, 1440, 240, U9),
                                label(QStringLiteral("INVOICE NO.:"), 3645, 2016, 1131, 240, U825),
                                label(QStringLiteral("FORM31 NO. :"), 7229, 2016, 1209, 240, U825),
                                label(QStringLiteral("S.NO. :"), 319, 2020, 979, 240, U825),
                                field(QStringLiteral("geno"), 1354, 2275, 1440, 240, U9),
                                label(QStringLiteral("INVOICE DATE :"), 3645, 2275, 1390, 240, U825),
                                field(QStringLiteral("invoice_date"), 5126, 2275, 1440, 240, U9, L, date),
                                label(QStringLiteral("P.O. NO. :"), 7229, 2275, 1305, 240, U825),
                                field(QStringLiteral("order_no"), 8726, 2275, 1440, 240, U9),
                                label(QStringLiteral("GE NO.:"), 319, 2281, 979, 240, U825),
                                label(QStringLiteral("MRN NO.:"), 319, 2563, 900, 240, U825),
                                field(QStringLiteral("mrnno"), 1354, 2563, 1440, 240, U9),
                                label(QStringLiteral("RECEIPT DATE :"), 3645, 2563, 1390, 240, U825),
                                field(QStringLiteral("rdate"), 5126, 2563, 1440, 240, U9, L, date),
                                label(QStringLiteral("RECEIPT CODE:"), 7229, 2563, 1430, 240, U825),
                                field(QStringLiteral("received_code"), 8726, 2563, 1440, 240, U9),
                                band(0x808080, 0, 2909, 10710, 540),
                                label(QStringLiteral("VALUE"), 8468, 2966, 750, 270, N975B, R),
                                label(QStringLiteral("ITEM CODE"), 86, 3014, 1350, 270, N975B),
                                label(QStringLiteral("ITEM DESCRIPTION"), 2262, 3014, 2250, 270, N975B),
                                label(QStringLiteral("UOM"), 6467, 3014, 649, 270, N975B),
                                label(QStringLiteral("QUANTITY"), 7173, 3014, 922, 270, N975B, C),
                                label(QStringLiteral("AMOUNT"), 9589, 3014, 750, 270, N975B, R),
                            });

    // Every line field uses U9. The uom, qty, new_price and TOTAL_AMOUNT columns are centred,
    // while the VALUE and AMOUNT headings above them are right-aligned.
    r.line = section(547,
                     {
                         field(QStringLiteral("item_code"), 86, 0, 2103, 547, U9),
                         field(QStringLiteral("item_descreption"), 2275, 0, 3859, 547, U9),
                         field(QStringLiteral("uom"), 6221, 0, 915, 240, U9, C),
                         field(QStringLiteral("qty"), 7171, 0, 922, 240, U9, C),
                         field(QStringLiteral("new_price"), 8208, 0, 1125, 240, U9, C),
                         field(QStringLiteral("TOTAL_AMOUNT"), 9418, 0, 1295, 240, U9, C),
                     });

    // Holds the duty and tax totals plus a remarks pair and the order number and date.
    // dataReport22 deletes the remarks and both order pairs and cuts the height from 1395 to 1095.
    r.groupFooter = section(1395,
                            {
                                field(QStringLiteral("custom_duty"), 1987, 261, 1440, 240, U9),
                                field(QStringLiteral("excise_duty"), 5649, 261, 1440, 240, U9),
                                field(QStringLiteral("total_value"), 9131, 261, 1440, 240, U9),
                                label(QStringLiteral("EXCISE DUTY :"), 3848, 276, 1309, 240, U825),
                                label(QStringLiteral("TOTAL:"), 7461, 276, 1209, 240, U825),
                                label(QStringLiteral("CUSTOM DUTY:"), 116, 290, 1411, 240, U825),
                                field(QStringLiteral("cess_on_excise"), 5649, 520, 1440, 240, U9),
                                label(QStringLiteral("CED:"), 3848, 535, 1390, 240, U825),
                                label(QStringLiteral("TOTAL INC. TAX:"), 7461, 535, 1555, 240, U825),
                                label(QStringLiteral("CESS ON CUSTOM :"), 116, 541, 1783, 240, U825),
                                field(QStringLiteral("cess_on_custom"), 1987, 549, 1440, 240, U9),
                                field(QStringLiteral("total_value_inc_tax"), 9131, 549, 1440, 240, U9),
                                label(QStringLiteral("REMARKS :"), 7459, 806, 1125, 240, U825),
                                field(QStringLiteral("remarks"), 9158, 806, 1440, 240, U9),
                                label(QStringLiteral("UPST / CST:"), 116, 823, 1092, 240, U825),
                                label(QStringLiteral("ADDITIONAL DUTY :"), 3848, 823, 1769, 240, U825),
                                field(QStringLiteral("upst"), 1987, 837, 1440, 240, U9),
                                field(QStringLiteral("cst"), 5649, 837, 1440, 240, U9),
                                field(QStringLiteral("order_date"), 5707, 1100, 1440, 240, U825),
                                label(QStringLiteral("ORDER NO :"), 166, 1107, 1290, 240, A825),
                                field(QStringLiteral("order_no"), 1991, 1107, 1440, 240, U825),
                                label(QStringLiteral("ORDER DATE :"), 3882, 1155, 1296, 240, A825),
                            });
    return r;
}

// The FOC receipt note, command 8. It is a copy of dataReport21 with a new title, remarks in place
// of the purchase order in the head, a moved column heading row and a shorter foot. The bottom
// margin drops from 1440 to 250.
Layout dataReport22()
{
    Layout r = dataReport21();
    r.name = QStringLiteral("DataReport22");
    r.command = 8;
    r.caption = QStringLiteral("foc receipt report");
    r.marginBottom = 250;

    Section& head = r.groupHeader;
    // The replacement uses the same numbers, font and alignment as DataReport23's title, not those
    // of the fresh title it replaces.
    replaceLabel(head, QStringLiteral("FRESH MATERIAL RECEIPT REPORT"),
                 label(QStringLiteral("FOC MATERIAL RECEIPT REPORT"), 994, 23, 8871, 524, U18BU, C));
    // An FOC receipt has no purchase order: its remarks stand in the head instead.
    replaceLabel(head, QStringLiteral("P.O. NO. :"), label(QStringLiteral("REMARKS :"), 7229, 2275, 1125, 240, U825));
    // The head's order_no field goes, and a remarks field is appended with the same 8726, 2275
    // that order_no used. The footer's own order_no is removed further down.
    removeFields(head, {QStringLiteral("order_no")});
    head.elements.push_back(field(QStringLiteral("remarks"), 8726, 2275, 1440, 240, U9));
    // Walks every head element once. It changes only invoice_date's format (rdate keeps four-digit
    // years), the top and height of every band, and the top of every label whose face is
    // ArialNarrow. Labels in any other face are left alone.
    for (Element& e : head.elements) {
        if (isField(e, QStringLiteral("invoice_date")))
            e.format = QStringLiteral("dd/MM/yy");
        if (e.kind == ElementKind::Band) {
            e.top = 2959;
            e.height = 497;
        }
        if (e.kind == ElementKind::Label && e.font.face == Face::ArialNarrow)
            e.top = 3043;
    }
    // Comes after the loop, so the 3024 given here is not overwritten by 3043. The new VALUE is
    // centred, where the fresh one is right-aligned.
    replaceLabel(head, QStringLiteral("VALUE"), label(QStringLiteral("VALUE"), 8410, 3024, 750, 270, N975B, C));
    // Also placed after the loop for the same reason: AMOUNT ends at 9677, 3024 whatever the loop
    // set.
    moveLabel(head, QStringLiteral("AMOUNT"), 9677, 3024);

    removeLabels(r.groupFooter,
                 {QStringLiteral("REMARKS :"), QStringLiteral("ORDER NO :"), QStringLiteral("ORDER DATE :")});
    removeFields(r.groupFooter, {QStringLiteral("remarks"), QStringLiteral("order_no"), QStringLiteral("order_date")});

    // Set after all edits. The foot shrinks by 300, from 1395 to 1095, once the remarks and order
    // rows are gone.
    head.height = 3456;
    r.line.height = 549;
    r.groupFooter.height = 1095;
    return r;
}

// The SRN receipt note, command 9, written in full. Its head shows the site and SRN number, and
// REMARKS and TYPE columns take the place of value and amount. It assigns no group footer, so that
// section stays as layout() returned it.
Layout dataReport23()
{
    Layout r = layout(QStringLiteral("DataReport23"), 9, QStringLiteral("SRNRECEIPT"), 10857, 250, 250, 250, 250);

    r.groupHeader =
        section(3735,
                {
                    label(QStringLiteral("SRN MATERIAL RECEIPT REPORT"), 994, 23, 8871, 524, U18BU, C),
                    companyName(kCompanyName, 979, 634, 8880, 360, A1425BU, C),
                    company(kCompanyAddressLine, 965, 1296, 8871, 240, A825, C),
                    company(kCompanyPhoneLine, 965, 1528, 8871, 240, A825, C),
                    label(QStringLiteral("RECEIVED DATE :"), 4979, 2016, 1510, 240, U825),
                    field(QStringLiteral("rdate"), 6664, 2016, 1440, 240, U9, L, QStringLiteral("dd/MM/yyyy")),
                    label(QStringLiteral("S.NO. :"), 319, 2020, 979, 240, U825),
                    field(QStringLiteral("Expr1"), 1595, 2045, 1440, 240, U9),
                    field(QStringLiteral("site_id"), 6664, 2275, 3963, 240, U9),
                    label(QStringLiteral("SITE ID :"), 4979, 2304, 870, 240, U825),
                    field(QStringLiteral("geno"), 1595, 2333, 1440, 240, U9),
                    label(QStringLiteral("GE NO.:"), 319, 2339, 979, 240, U825),
                    field(QStringLiteral("site_name"), 6664, 2563, 3990, 605, U9),
                    label(QStringLiteral("SITE ADDRESS :"), 4979, 2621, 1612, 240, U825),
                    label(QStringLiteral("SRN NO.:"), 319, 2650, 900, 240, U825),
                    field(QStringLiteral("srnno"), 1595, 2678, 1440, 240, U9),
                    band(0x808080, 0, 3191, 10710, 540),
                    label(QStringLiteral("ITEM CODE"), 58, 3254, 1350, 270, N975B),
                    label(QStringLiteral("QUANTITY"), 7118, 3254, 930, 270, N975B),
                    label(QStringLiteral("REMARKS"), 8150, 3254, 1008, 270, N975B, R),
                    label(QStringLiteral("ITEM DESCRIPTION"), 2349, 3275, 2250, 270, N975B),
                    label(QStringLiteral("UOM"), 6206, 3275, 649, 270, N975B),
                    label(QStringLiteral("TYPE"), 9589, 3275, 750, 270, N975B, R),
                });

    r.line = section(576,
                     {
                         field(QStringLiteral("uom"), 5846, 0, 1268, 240, U9, C),
                         field(QStringLiteral("qty"), 7171, 0, 576, 240, U9, C),
                         field(QStringLiteral("remarks"), 7862, 0, 1642, 518, U9, C),
                         field(QStringLiteral("type"), 9619, 0, 1066, 518, U9, C),
                         field(QStringLiteral("item_code"), 58, 29, 2217, 518, U9),
                         field(QStringLiteral("item_descreption"), 2362, 29, 3427, 547, U9),
                     });
    return r;
}

// The fresh site transfer note, command 12, and the base for stockTransferNote. The "STN NO :"
// label, the stn_no field, the three issued_by fields and the group footer here are what the FOC
// and SRN notes edit.
Layout dataReport26()
{
    Layout r = layout(QStringLiteral("DataReport26"), 12, QStringLiteral("STN1"), 10857, 250, 250, 250, 250);

    // No later edit touches the "STOCK TRANSFER NOT FOR SALE" line. Unlike the FOC gate passes,
    // DataReport27 therefore prints the same title as this note.
    r.groupHeader =
        section(4775,
                {
                    label(QStringLiteral("SITE TRANSFER NOTE"), 965, 20, 8871, 501, A2025BU, C),
                    label(QStringLiteral("STOCK TRANSFER NOT FOR SALE"), 993, 518, 8871, 317, K1125B, C),
                    companyName(kCompanyName, 979, 893, 8880, 315, K1125B, C),
                    company(kCompanyAddressLine, 965, 1296, 8871, 240, A825, C),
                    company(kCompanyPhoneLine, 965, 1528, 8871, 240, A825, C),
                    field(QStringLiteral("lst"), 950, 1786, 8900, 240, A825, C),
                    field(QStringLiteral("cst"), 950, 2045, 8900, 240, A825, C),
                    field(QStringLiteral("reg"), 0, 2311, 10714, 240, A825, C),
                    label(QStringLiteral("STN NO :"), 319, 2658, 979, 240, U825),
                    field(QStringLiteral("issued_date"), 6588, 2662, 1187, 240, U825, L, QStringLiteral("dd/MM/yyyy")),
                    field(QStringLiteral("issued_time"), 7973, 2662, 1065, 240, U825),
                    label(QStringLiteral("DATE & TIME :"), 5350, 2665, 1125, 240, U825),
                    field(QStringLiteral("stn_no"), 1457, 2681, 1913, 240, A825),
                    label(QStringLiteral("ISSUED BY :"), 319, 2919, 979, 240, U825),
                    field(QStringLiteral("issued_by2"), 1409, 2942, 3510, 285, A825),
                    label(QStringLiteral("ISSUED TO :"), 5347, 2968, 1125, 240, U825),
                    field(QStringLiteral("site_id"), 6588, 2979, 4097, 240, U825),
                    field(QStringLiteral("issued_by"), 1469, 3200, 3629, 373, U825),
                    field(QStringLiteral("site_name"), 6588, 3267, 4097, 240, U825),
                    field(QStringLiteral("site_address"), 6588, 3555, 4097, 662, U825),
                    field(QStringLiteral("issued_by1"), 1440, 3634, 3485, 240, A825),
                    label(QStringLiteral("BILTY NO :"), 319, 3890, 893, 240, U825),
                    field(QStringLiteral("bilty_no"), 1413, 3918, 2304, 240, U825),
                    band(0x808080, 0, 4235, 10710, 540),
                    label(QStringLiteral("ITEM CODE"), 86, 4319, 1350, 270, N975B),
                    label(QStringLiteral("ITEM DESCRIPTION"), 2262, 4319, 2250, 270, N975B),
                    label(QStringLiteral("UOM"), 6525, 4319, 505, 270, N975B),
                    label(QStringLiteral("QTY(R)"), 7173, 4319, 750, 270, N975B),
                    label(QStringLiteral("QTY(I)"), 7835, 4319, 576, 270, N975B),
                    label(QStringLiteral("VALUE"), 8756, 4319, 750, 270, N975B, R),
                    label(QStringLiteral("TOTAL"), 9850, 4319, 750, 270, N975B, R),
                });

    // Carries the same seven fields as dataReport16's line, at slightly different places. price
    // and amount carry no format string.
    r.line = section(615,
                     {
                         field(QStringLiteral("item_code"), 58, 0, 2073, 605, A825),
                         field(QStringLiteral("item_descreption"), 2160, 0, 4234, 615, U825),
                         field(QStringLiteral("uom"), 6451, 0, 635, 240, A825, C),
                         field(QStringLiteral("qtyr"), 7144, 0, 548, 240, U9, C),
                         field(QStringLiteral("qty"), 7747, 0, 577, 240, U9, C),
                         field(QStringLiteral("price"), 8381, 0, 1095, 240, U825, R),
                         field(QStringLiteral("amount"), 9534, 0, 1123, 240, U825, R),
                     });

    // Passes true where dataReport16 passes false. Both derived notes then add the declared value
    // and drop the chalan line from this foot.
    r.groupFooter = transportFoot(true);
    r.reportFooter = signatureBlock(false);
    return r;
}

// The FOC (foc = true) and SRN transfer notes.
Layout stockTransferNote(bool foc)
{
    Layout r = dataReport26();
    r.name = foc ? QStringLiteral("DataReport27") : QStringLiteral("DataReport28");
    r.command = foc ? 13 : 14;
    r.caption = foc ? QStringLiteral("STN2") : QStringLiteral("STN(SRN)");
    if (foc) {
        r.marginTop = 1440;
    } else {
        r.marginLeft = 300;
        r.marginRight = 200;
    }

    Section& head = r.groupHeader;
    // FOC gets a centred "FOC STN NO :", SRN a left-aligned "SRN STN NO :". The key is the exact
    // label text written in dataReport26.
    replaceLabel(head, QStringLiteral("STN NO :"),
                 foc ? label(QStringLiteral("FOC STN NO :"), 174, 2651, 1180, 240, U825, C)
                     : label(QStringLiteral("SRN STN NO :"), 204, 2687, 1140, 240, U825));
    // setFieldWidth gets 2707 for FOC and 1440 for SRN, against the 1913 in dataReport26's stn_no.
    // Only SRN passes 2966 for issued_by, issued_by1 and issued_by2.
    setFieldWidth(head, QStringLiteral("stn_no"), foc ? 2707 : 1440);
    if (!foc)
        for (const char* f : {"issued_by", "issued_by1", "issued_by2"})
            setFieldWidth(head, QString::fromLatin1(f), 2966);

    // 4319 is the value dataReport26's column heading labels use, as 4348 is for the gate passes.
    // The last argument is 9849 for FOC and 9763 for SRN.
    stockColumns(r, foc, 4319, foc ? 9849 : 9763);

    // Both foots show the declared value, not a computed total, and have no chalan line.
    Section& foot = r.groupFooter;
    // FOC captions the value "TOTAL AMOUNT :". SRN uses the same declaredValueCaption() as the SRN
    // gate passes.
    declaredValue(foot,
                  foc ? label(QStringLiteral("TOTAL AMOUNT :"), 7171, 230, 1814, 240, U825B) : declaredValueCaption(),
                  declaredValueField());
    // Both notes pass 7402, 2049, where the FOC gate passes pass 7344, 1991.
    dropChalanLine(foot, 7402, 2049);
    // member() calls this only for FOC and SRN passes. Here both callers are FOC or SRN, so it
    // always runs.
    bodyInArial(r);

    // Written after every edit, so these are the final heights. The FOC head keeps dataReport26's
    // 4775, and the SRN head takes 4804.
    head.height = foc ? 4775 : 4804;
    r.line.height = foc ? 610 : 611;
    foot.height = 2751;
    return r;
}

} // namespace

// Returns six layouts in the order 21, 22, 23, 26, 27, 28. Each comes from its own call, so the
// edited copies share nothing with the full layouts beside them.
std::vector<Layout> noteLayouts()
{
    return {dataReport21(), dataReport22(),          dataReport23(),
            dataReport26(), stockTransferNote(true), stockTransferNote(false)};
}

} // namespace printing
