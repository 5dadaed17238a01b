#pragma once
// Pasting into the text boxes. Every road of a paste (Ctrl+V, Shift+Insert,
// Ctrl+Shift+Insert, the middle button, the text menu's Paste, a drop) reads the clipboard
// (the selection, for the middle button and Ctrl+Shift+Insert where the window system has
// one; the dragged data, for a drop) once, and the box pastes what that one read gave: its
// text once, or nothing where it holds no text. Some clipboard owners answer a set number
// of requests and go (a paste-once tool, a program that closes), so a second read finds
// nothing there. Asking which forms the clipboard offers (whether it offers text at all)
// reads none of its data, and is how a menu greys its Paste.
//
// A single-line box (a line edit, an editable list box, a date or time box, a cell editor)
// is guarded by the filter installed on the application (the program's start and the test
// fixture): it takes the paste keys and the middle button, reads once and inserts the text
// read as the box's own paste would; a read with no text leaves the box, its selected text
// too, as it was. Its right-click menu is textMenu(), whose Paste reads once as it is chosen.
//
// A multi-line box is a MultiLineBox (promoted in the forms): it reads once on every road
// itself and takes only the text of what it read. Under X11, with no program owning the
// clipboard or with its owner gone mid-paste, Qt hands out data holding no format at all;
// Qt 6.4's text control asks such data for its first format without looking whether it has
// one, and the program would end there.

#include <QMimeData>
#include <QPlainTextEdit>

class QCoreApplication;
class QLineEdit;
class QMenu;

namespace ui {

// Installs the guard of the single-line boxes on the application; later calls do nothing.
void installPasteGuard(QCoreApplication* app);

// The right-click menu of the single-line box `box` (Undo, Redo, Cut, Copy, Paste, Delete,
// Select All), deleted as it closes. Paste is greyed while the clipboard offers no text.
QMenu* textMenu(QLineEdit* box);

// A multi-line text box (`Edit`: Qt's plain or rich text edit) that takes only the text of
// what is pasted or dropped on it, read once, and nothing from data holding no text.
template <class Edit> class TextOnlyPaste : public Edit {
public:
    using Edit::Edit;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override { return source && source->hasText(); }
    void insertFromMimeData(const QMimeData* source) override
    {
        if (!source || !source->hasText())
            return;
        const QString text = source->text();
        if (text.isEmpty())
            return;
        QMimeData plain;
        plain.setText(text);
        Edit::insertFromMimeData(&plain);
    }
};

// The multi-line box of the windows (an address, remarks).
class MultiLineBox final : public TextOnlyPaste<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit MultiLineBox(QWidget* parent = nullptr)
        : TextOnlyPaste(parent)
    {
    }
};

} // namespace ui
