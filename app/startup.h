#pragma once
// The start-up road: frmSplash -> Form38 (backdrop) -> lo (login) -> MDIForm1.

class frmSplash;

namespace startup {
// Opens the database before the first window: a file held by another workstation is
// told as busy and the clerk may try again; any other failure is told and ends the
// start. Returns whether the database is open.
bool openDatabase();

// Shows the splash; the rest of the road follows from its windows' events.
frmSplash* start();
} // namespace startup
