/*
 * Fills the main window's table of window factories, one lambda per form name, for each area
 * compiled in: a group is built only when its QUARVEL_HAS_ macro is defined, and printing::install
 * runs before any of them when printing is. Each lambda makes a new window on every call; the main
 * window calls it only when no window of that name is open, and setting a factory enables the menu
 * and toolbar actions bound to that name. With no area compiled, the trailing cast keeps main from
 * being an unused parameter.
 */
#include "app/area_windows.h"

#include "app/main_window.h"

#ifdef QUARVEL_HAS_masters
#include "masters/cannibalisation_master_window.h"
#include "masters/item_master_window.h"
#include "masters/opening_stock_window.h"
#include "masters/site_master_window.h"
#include "masters/supplier_master_window.h"
#endif
#ifdef QUARVEL_HAS_purchasing
#include "purchasing/purchase_order_window.h"
#endif
#ifdef QUARVEL_HAS_receipts
#include "receipts/foc_receipt_window.h"
#include "receipts/fresh_receipt_window.h"
#include "receipts/imported_receipt_window.h"
#include "receipts/srn_receipt_window.h"
#endif
#ifdef QUARVEL_HAS_issues
#include "issues/foc_issue_window.h"
#include "issues/fresh_issue_window.h"
#include "issues/srn_issue_window.h"
#endif
#ifdef QUARVEL_HAS_printing
#include "printing/printing.h"
#endif
#ifdef QUARVEL_HAS_transfers
#include "transfers/foc_transfer_window.h"
#include "transfers/fresh_transfer_window.h"
#include "transfers/srn_transfer_window.h"
#endif
#ifdef QUARVEL_HAS_reports
#include "reports/reports_window.h"
#endif

void registerAreaWindows(MDIForm1& main)
{
#ifdef QUARVEL_HAS_printing
    // Printing and document search for every document window.
    printing::install();
#endif
#ifdef QUARVEL_HAS_masters
    // The names must match those the menus pass to openForm: an unregistered name leaves its
    // action disabled.
    main.setWindowFactory(QStringLiteral("Form17"), [] { return new Form17; });
    main.setWindowFactory(QStringLiteral("Form18"), [] { return new Form18; });
    main.setWindowFactory(QStringLiteral("Form19"), [] { return new Form19; });
    main.setWindowFactory(QStringLiteral("Form20"), [] { return new Form20; });
    main.setWindowFactory(QStringLiteral("Form5"), [] { return new Form5; });
#endif
#ifdef QUARVEL_HAS_purchasing
    main.setWindowFactory(QStringLiteral("Form1"), [] { return new purchasing::Form1; });
#endif
#ifdef QUARVEL_HAS_receipts
    main.setWindowFactory(QStringLiteral("Form10"), [] { return new Form10; });
    main.setWindowFactory(QStringLiteral("Form101"), [] { return new Form101; });
    main.setWindowFactory(QStringLiteral("Form2"), [] { return new Form2; });
    main.setWindowFactory(QStringLiteral("Form11"), [] { return new Form11; });
#endif
#ifdef QUARVEL_HAS_transfers
    main.setWindowFactory(QStringLiteral("Form13"), [] { return new Form13; });
    main.setWindowFactory(QStringLiteral("Form14"), [] { return new Form14; });
    main.setWindowFactory(QStringLiteral("Form15"), [] { return new Form15; });
#endif
#ifdef QUARVEL_HAS_issues
    // Form12 serves both the NRGP and RGP entries; the menu passes the pass type as a variant, not
    // through a second factory.
    main.setWindowFactory(QStringLiteral("Form12"), [] { return new Form12; });
    main.setWindowFactory(QStringLiteral("Form9"), [] { return new Form9; });
    main.setWindowFactory(QStringLiteral("Form3"), [] { return new Form3; });
#endif
#ifdef QUARVEL_HAS_reports
    main.setWindowFactory(QStringLiteral("Form6"), [] { return new Form6; });
#endif
    (void)main;
}
