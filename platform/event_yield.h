#pragma once

namespace platform {

// Lets pending paints and other non-input events run (the original's
// DoEvents). User input stays queued, so nothing the user does runs in the
// middle of a read or a drawing. A call made while one is already running
// returns at once and does nothing. Returns whether events were processed.
bool doEvents();

// Waits `milliseconds` on a timer while paints run and user input waits.
void pauseFor(int milliseconds);

}  // namespace platform
