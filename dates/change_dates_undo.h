#pragma once
// One level of undo for Change Dates: the dates each file had before the last run that changed
// any, put back on the files that are still the same files, their rows read again.
#include "dates/prior_dates.h"
#include "dates/undo_dates.h"

#include <string>
#include <vector>

class CListControl;

struct UndoChangeDatesResult {
    int restored = 0;
    // Files that were not given their dates back, with why, in the order changed.
    struct Refused {
        std::string path;
        RestoreRefusal refusal;
        StampOutcome outcome;
    };
    std::vector<Refused> refused;
};

class CChangeDatesUndo {
  public:
    // A run of Change Dates: the files it changes replace what an earlier run left, once it has
    // changed the first one (a run that changes nothing keeps the earlier run's dates).
    class CRecording {
      public:
        explicit CRecording(CChangeDatesUndo& undo) : m_undo(undo) {}
        void Add(const PriorFileDates& prior);

      private:
        CChangeDatesUndo& m_undo;
        bool m_bStarted = false;
    };

    bool CanUndo() const { return !m_files.empty(); }
    // Puts the dates back; a file named twice gets the dates of its first change. Rows that hold
    // the files are read again and redrawn. Afterwards there is nothing more to undo.
    UndoChangeDatesResult Undo(CListControl& list);

  private:
    std::vector<PriorFileDates> m_files;
};
