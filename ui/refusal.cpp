#include "ui/refusal.h"

namespace ui {

void show(const Refusal& r)
{
    messages().message(r.text, r.icon, Buttons::Ok, r.title);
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
