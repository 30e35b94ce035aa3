#pragma once
// Start-up up to the message loop: the splash stays on the screen while the
// windows of the run are created and the lessons load, and goes again before
// the loop runs.

void StartUp();
