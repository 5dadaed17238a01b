#pragma once
// One application-wide event filter of a kind, installed once on the application.

#include <QCoreApplication>
#include <QPointer>

namespace ui {

// Installs a filter of type `Filter` (built with the application as its parent) on `app`;
// later calls for the same application do nothing.
template <class Filter> void installAppFilter(QCoreApplication* app)
{
    static QPointer<QCoreApplication> installedOn;
    if (!app || installedOn == app)
        return;
    installedOn = app;
    app->installEventFilter(new Filter(app));
}

} // namespace ui
