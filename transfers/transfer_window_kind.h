#pragma once
// What makes one site transfer note window different from another: its name and
// caption, its item grid's columns and headings, its issued-line picker, its row menu
// and the few ways its site boxes and frame behave. The window fills its controls by
// role (TransferControls, transfer_window.h) from its Designer form; TransferWindow does
// the rest.

#include "transfers/transfer_kind.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace transfers {

struct TransferWindowKind {
    const TransferKind* storage = nullptr;
    QString form;  // "Form13"
    QString title; // window caption

    // The grid: one role per column (an empty heading is allowed).
    QList<ColumnRole> columns;
    QStringList headings;
    // The picker: headings; entry text is the quantity.
    QStringList pickerHeadings;
    // Columns on which a double-click or Enter opens the picker.
    QList<int> pickerColumns;

    // Cancel and the end of a save leave the frame enabled.
    bool frameStaysEnabled = false;
    // Typing in the receiving site's box looks the site up at each change.
    bool toLookupOnEdit = false;
    QString popup; // the main window's row menu
};

const TransferWindowKind& freshTransferWindow();
const TransferWindowKind& srnTransferWindow();
const TransferWindowKind& focTransferWindow();

} // namespace transfers
