// The view's Options command: the dialog edits copies; OK writes them back and repaints the list
// (new size and time formats show at once, in columns wide enough for them; the rows are not
// re-sorted).
#include "filelist/tavrel_view.h"

#include "app/options_dialog.h"

void CTavrelView::OnOptions()
{
    COptionsDialog dialog(this);
    dialog.FillFromSettings();
    if (dialog.DoModal() != QDialog::Accepted)
        return;
    dialog.StoreToSettings();
    FitColumnsToFormats();
    viewport()->repaint();
}
