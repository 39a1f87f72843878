#pragma once
// A page of the File Details sheet: filled from the sheet's file entry when it is first shown,
// and kept as it is for the rest of the sheet's run.
#include <QWidget>

class CFileDetails;

class CFileDetailsPage : public QWidget {
    Q_OBJECT
  public:
    // templateId names the page (its objectName) and caption is its tab's text.
    CFileDetailsPage(unsigned templateId, const QString& caption, CFileDetails* sheet);

    // The sheet made this page the current one. Fills it the first time only.
    void OnSetActive();
    bool IsFilled() const { return m_bFilled; }

  protected:
    virtual void Fill() = 0;
    CFileDetails* Sheet() const { return m_pSheet; }
    // The page at its place in the sheet with its layout done, so that controls have their widths.
    void LayOutNow();

  private:
    CFileDetails* m_pSheet;
    bool m_bFilled = false;
};
