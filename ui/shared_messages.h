#pragma once
// The clerk's messages that more than one kind of document (or window) shows, each
// written once. An area's own `msg` namespace takes the ones it uses by name.

#include <QDir>
#include <QString>

#include <cerrno>

namespace ui::msg {
inline const QString BadDate = QStringLiteral("Please Fill Correct Date");
inline const QString FillHeader = QStringLiteral("Please Fill Nrgp No. & Issued To Detail's");
inline const QString FillIssueDate = QStringLiteral("Please Fill Issued Date ");
inline const QString SelectItem = QStringLiteral("Please Select Any Item");
inline const QString SelectItemFirst = QStringLiteral("Please Select Any Item First");
inline const QString SelectItemCell = QStringLiteral("Please select item ");
inline const QString FillQty = QStringLiteral("Please Fill Quantity");
inline const QString QtyZero = QStringLiteral("Quantity SHOULD NOT BE 0");
inline const QString QtyNotZero = QStringLiteral("Qty Should Not 0");
inline const QString QtyNotPositive = QStringLiteral("Quantity Should Not Be Negative");
inline const QString QtyOverAvailable = QStringLiteral("Quantity is Greater then Receipt");
inline const QString EnterNewQty = QStringLiteral("Please Enter The New Qty");
inline const QString DuplicateInvoice = QStringLiteral("Duplicate Invoice No.");
inline const QString DuplicateRecord = QStringLiteral("Duplicate Record");
inline const QString NrgpNumberTaken = QStringLiteral("Please Select another NRGP No.");
inline const QString SrnNotFound = QStringLiteral("SRN No. Not Found");

// The documents a window numbers as it starts a new one.
enum class Document { Receipt, GatePass, TransferNote };

// A new document stored under another number than the one its window showed: another
// workstation saved under that number meanwhile. `caption` names the number as the window
// does ("MRN No.").
inline QString savedUnderAnotherNumber(Document document, const QString& caption, qint64 number)
{
    const QString name = document == Document::Receipt ? QStringLiteral("Receipt")
        : document == Document::GatePass               ? QStringLiteral("Gate Pass")
                                                       : QStringLiteral("Transfer Note");
    return QStringLiteral("The Number Shown Was Taken Meanwhile: This %1 Is Saved As %2 %3")
        .arg(name, caption)
        .arg(number);
}

// Why a file could not be written, in the clerk's words, from the system's error number.
inline QString writeFailureReason(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("the disk is full");
    case EFBIG: return QStringLiteral("the file is larger than the disk allows");
    case EACCES:
    case EPERM:
    case EROFS: return QStringLiteral("the folder or the file may not be written to");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("the folder does not exist");
    case EISDIR: return QStringLiteral("a folder has that name");
    case ENOMEM: return QStringLiteral("there is not enough memory");
    default: return QStringLiteral("the file could not be saved there");
    }
}

// A document or workbook (`what`: "PDF file", "workbook") that could not be saved: what
// happened and that nothing was lost.
inline QString fileNotWritten(const QString& what, const QString& path, const QString& reason)
{
    return QStringLiteral("The %1 could not be written to %2: %3.\nNothing was lost: any earlier file of that name is "
                          "kept as it was.")
        .arg(what, QDir::toNativeSeparators(path), reason);
}

// A file name that reaches the open database, which a save would replace.
inline QString notOverDatabase(const QString& what, const QString& path)
{
    return QStringLiteral("The %1 cannot be written over the database:\n%2").arg(what, QDir::toNativeSeparators(path));
}
} // namespace ui::msg
