/*
 * Shows refusals and reports database failures from window work. show() puts a refusal in an OK
 * box. tellNumberStored() speaks only when a save was stored under another number than the one
 * shown. guarded() and guardedSave() run the work, turn a db::Error into an error box, and return
 * false.
 */
#include "ui/refusal.h"
#include "data/values.h"

namespace ui {

void show(const Refusal& r)
{
    messages().message(r.text, r.icon, Buttons::Ok, r.title);
}

void tellNumberStored(const SaveOutcome& out, const QString& shown, msg::Document document, const QString& caption)
{
    if (!out.saved)
        return;
    // If `shown` gives no amount, the clerk is told; "12" shown against stored number 12 says
    // nothing.
    if (const std::optional<double> n = val::amount(shown); n && *n == double(out.number))
        return;
    info(msg::savedUnderAnotherNumber(document, caption, out.number));
}

bool guarded(const std::function<void()>& work, const QString& failure, const QString& separator)
{
    try {
        work();
        return true;
    } catch (const db::Error& e) {
        const QString reason = QString::fromUtf8(e.what());
        error(failure.isEmpty() ? reason : failure + separator + reason);
        return false;
    }
}

bool guardedSave(const std::function<void()>& work, const QString& failure, const QString& separator)
{
    try {
        work();
        return true;
    } catch (const db::Error& e) {
        error(db::saveFailureText(e, failure, separator));
        return false;
    }
}

} // namespace ui
