#pragma once
// The start-up road: frmSplash -> Form38 (backdrop) -> lo (login) -> MDIForm1.

class frmSplash;

namespace startup {
// Shows the splash; the rest of the road follows from its windows' events.
frmSplash* start();
} // namespace startup
