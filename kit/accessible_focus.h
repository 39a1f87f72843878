#pragma once
// A tree view tells assistive technology its current cell only when the current index changes,
// and the focus event of the view itself goes out after the view's focusInEvent: a screen reader
// that hears the view last reads the bare list. Called from a view's focusInEvent, this tells the
// current cell once the view's own event has gone out, on every focus-in.
class QTreeView;

void TellCurrentCellAfterFocus(QTreeView* view);
