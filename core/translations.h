#pragma once
// The program in the user's language: its own translation (translations/tavrel_<language>.ts,
// made into a .qm by the build) and Qt's for the standard buttons and dialogs, each when one
// exists; English otherwise. Installed before the first window and the first string-table text,
// which is translated once, when first loaded.
#include "core/english_plurals.h"

#include <QStringList>
#include <QTranslator>

class QLocale;

class CTranslations {
  public:
    // Looks for tavrel_<language>.qm in each folder in turn, for the locale's languages in order.
    // Returns whether the program's own translation was found.
    bool Install(const QLocale& locale, const QStringList& folders);

    // The folder of the help pages of the translation installed: help/<language> beside its .qm
    // (tavrel_de.qm, help/de/contents.html ...), when there is one; else empty.
    QString HelpFolder() const { return m_helpFolder; }

    // Where a build tree and an installation keep the .qm files: beside the executable, and the
    // data folder of the installation prefix.
    static QStringList Folders();

  private:
    CEnglishPlurals m_plurals;
    QTranslator m_program;
    QTranslator m_qt;
    QString m_helpFolder;
};
