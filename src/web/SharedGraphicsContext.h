#pragma once
// The graphics context that the browser engine expects the application to share with it.
// Made when the engine is first loaded rather than with the application, so that a start
// that never fetches a page does not pay for the graphics driver.

// Makes the application-wide shared context unless one exists (no-op without a GUI
// application). It lives until the application ends.
void EnsureSharedGraphicsContext();
