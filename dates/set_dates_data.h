#pragma once
// What the Change Dates command hands to one Set File Dates dialog and takes back from it. The
// three times lie in the order of the file record's times, last write, last access, creation.
#include "platform/filetime.h"

#include <string>

// How a Set File Dates dialog ended. NotShown: it could not be shown, and the file is passed over.
enum class SetDatesAnswer { ApplyToFile, ApplyToAllFiles, SkipFile, Cancel, NotShown };

struct CSetDatesData {
    win::FILETIME m_ftLastWrite;
    win::FILETIME m_ftLastAccess;
    win::FILETIME m_ftCreation;
    int m_bOfferSkip = 0; // "Skip File" is offered
    int m_bChangeLastWrite = 1;
    int m_bChangeCreation = 1;
    int m_bChangeLastAccess = 1;
    // In: whether any file still to come can have its creation date set; where none can, the
    // Creation date group is grayed with a note.
    int m_bCreationSettable = 1;
    // In: the file's folder, and which of the selected files it is ("File 2 of 8"; 0 of 0: not told).
    std::string m_strFolder;
    int m_nFile = 0;
    int m_nFiles = 0;
};
