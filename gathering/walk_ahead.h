#pragma once
// A walk's folders read ahead of it on a few helper threads. The walk takes each folder's entries
// in pieces, in its own depth-first order; while it adds one folder's files, the helpers list the
// folders it comes to next, each opened relative to its parent's handle as the walk would open it.
// The walk is given exactly what it would have read itself: the same entries, in the same order.
// With no helper (one processor) the walk reads every piece itself. Toolkit-free.
#include "gathering/helper_wait.h"
#include "platform/find_data.h"
#include "platform/non_copyable.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CWalkAhead : CNonCopyable {
  public:
    // Entries of one folder in listing order; the first count are filled. The vector is handed
    // back and forth with its entries in place, so that their names keep their buffers.
    struct Piece {
        std::vector<FolderEntry> entries;
        size_t count = 0;
    };
    struct Folder;
    using FolderPtr = std::shared_ptr<Folder>;
    // Told of every entry the walk reads itself (false) and, a few times a second, that it waits
    // for a helper (true); returns true to stop.
    using Idle = std::function<bool(bool waiting)>;

    explicit CWalkAhead(unsigned helpers);
    ~CWalkAhead();

    // Grows the descriptor table to hold what helpers may keep open: free while the process has
    // one thread, a stall of every open in it later (platform/descriptor_room.h).
    static void MakeDescriptorRoomForWalks();

    // Whether a walk goes into this entry's folder: a folder, never through a link.
    static bool Enters(const FolderEntry& entry)
    {
        return entry.kind == EntryKind::Folder && !entry.isSymlink;
    }

    // One walk from an opened folder. Only one at a time; it ends (helpers stopped, handles
    // closed) when the object goes, also when the walk is left by an exception.
    class Walk {
      public:
        Walk(CWalkAhead& ahead, CFolderHandle root, const std::string& path, bool deep, bool kindsOnly);
        ~Walk();
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

        const FolderPtr& Root() const { return m_root; }
        // The next piece of a folder the walk is in; false when its entries are all given.
        // Rethrows what a helper met reading it (out of memory).
        bool NextPiece(Folder& folder, Piece& piece, const Idle& idle);
        // The folder of the next entry of parent that Enters, opened: the walk goes into it.
        // parentHandle is the walk's handle of parent (closed when given up). Null when the
        // folder cannot be opened; it is then left out.
        FolderPtr EnterChild(Folder& parent, const CFolderHandle& parentHandle, const Idle& idle);
        // The walk's handle of a folder it is in: null once given up.
        const CFolderHandle* Handle(const Folder& folder) const;
        // The walk gives up its handle of a folder it is in (too many open), or takes one back.
        // Giving up reads the rest of the folder's listing first, as no helper can then do it.
        void GiveUp(Folder& folder, const Idle& idle);
        void TakeBack(Folder& folder, CFolderHandle handle);
        // The walk is done with a folder and its last piece: the handle is closed (on a helper
        // where there is one), the piece kept for another folder.
        void Leave(FolderPtr folder, Piece piece);
        const std::string& PathOf(const Folder& folder) const;

      private:
        CWalkAhead& m_ahead;
        FolderPtr m_root;
    };

  private:
    friend class Walk;
    using Queue = std::list<FolderPtr>;

    void Help();
    FolderPtr FindWorkLocked();
    // The walk has taken entries or entered a folder: held-back helpers may go on.
    void TakenLocked();
    // There is new work: a spinning helper sees it, else one asleep is woken.
    void WakeLocked();
    // Reads up to limit entries of folder into piece (its reader opened first if need be);
    // children for entries that Enters go into kids. Returns whether the listing ended.
    bool ReadPiece(Folder& folder, Piece& piece, std::vector<FolderPtr>& kids, size_t limit,
                   const std::function<bool()>& stop);
    // Hands a piece's new children to folder and the queue; under the lock.
    void PublishChildrenLocked(Folder& folder, std::vector<FolderPtr>& kids);
    // Puts a folder being read in the queue (first, when the walk opened it) with its end mark.
    void MarkLocked(Folder& folder);
    void FinishLocked(Folder& folder);
    void TakeSpareLocked(Piece& piece);
    void StartHelpers();

    const unsigned m_nHelpers;
    const unsigned m_nMaxAheadFolders; // opened by helpers and not yet entered, at most
    std::vector<std::jthread> m_helpers;
    bool m_bStarted = false;

    std::mutex m_lock;
    CHelperWait m_wait;              // helpers: work to take, or the end
    std::condition_variable m_ready; // the walk: a piece, an open, or a helper letting go
    bool m_bShutdown = false;
    bool m_bActive = false;              // a walk is on
    bool m_bStop = false;                // the walk is ending: helpers drop what they hold
    std::atomic<bool> m_bStopNow{false}; // the same, read by helpers between entries
    bool m_bDeep = false;
    bool m_bKindsOnly = false;
    unsigned m_nBusy = 0;             // helpers holding a folder of the walk
    size_t m_nAheadEntries = 0;       // read by helpers, not yet taken by the walk
    unsigned m_nAheadFolders = 0;     // opened by helpers, not yet entered by the walk
    bool m_bHeld = false;             // helpers wait until the walk catches up
    Queue m_queue;                    // folders to read, in the walk's order; null marks a folder's end
    std::vector<Piece> m_spare;       // pieces the walk is done with
    std::vector<FolderPtr> m_leaving; // folders the walk has left, their handles still open
};
