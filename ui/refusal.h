#pragma once
// Why a check, a save or a request did not go through, and what a document save
// answers; and the one way a window runs database work whose failure the clerk reads.

#include "data/sql.h"
#include "ui/messages.h"
#include "ui/shared_messages.h"

#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace ui {

// The clerk's message and its icon; where one line is at fault, its index in the lines
// handed over (-1: none).
struct Refusal {
    QString text;
    Icon icon = Icon::Information;
    int row = -1;
    // The box's title (a master's duplicate name carries its own).
    QString title = kTitle;
    // The document window goes back to idle (its number was taken, or it is gone).
    bool resetWindow = false;
};

// What a document save answers: stored under `number` (and `serial` where the document
// has a second number), or the refusal.
struct SaveOutcome {
    bool saved = false;
    std::optional<Refusal> refusal;
    qint64 number = 0;
    qint64 serial = 0;
    int linesStored = 0;
};

// Shows the refusal's message with its icon and title.
void show(const Refusal& r);

// After a new document's save: a document stored under another number than `shown`, the
// text of the number box its window showed (the save takes the next free number, which
// another workstation may have taken meanwhile), is told with the number it is stored
// under. Nothing is said for a save refused or stored under the number shown.
void tellNumberStored(const SaveOutcome& out, const QString& shown, msg::Document document, const QString& caption);

// Runs `work`; a database failure shows its reason after `failure` and `separator`
// (the reason alone when `failure` is empty). True when the work ran through.
bool guarded(const std::function<void()>& work, const QString& failure = {},
             const QString& separator = QStringLiteral("\n"));
// The same for a save: a busy or damaged file is told by db::saveFailureText().
bool guardedSave(const std::function<void()>& work, const QString& failure,
                 const QString& separator = QStringLiteral("\n"));

} // namespace ui
