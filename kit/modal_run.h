#pragma once
// Every modal run of a dialog: when the dialog closes, the window it stood over is active again.
// Closing a window leaves the focus to the window manager; without one, X hands it to the root
// window, and the window below stays inactive: keys still reach it, but no focus change is told
// to assistive technology, so a screen reader falls silent.
class QDialog;

// Runs dialog with exec() and returns its result. When the event loop next runs and no other
// modal dialog has opened, asks for the focus for the window of its parent, if that is shown and
// not active already.
int RunModal(QDialog& dialog);
