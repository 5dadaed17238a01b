#pragma once
// The windows of the other areas, made known to the main window.

class MDIForm1;

// Registers the window factories of the areas (masters, purchasing, receipts,
// issues, transfers, reports) with the main window.
void registerAreaWindows(MDIForm1& main);
