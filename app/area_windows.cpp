#include "app/area_windows.h"

#include "app/main_window.h"

// Filled in as the areas' windows arrive, e.g.
//   main.setWindowFactory(QStringLiteral("Form17"), [] { return new Form17; });
void registerAreaWindows(MDIForm1& main)
{
    (void)main;
}
