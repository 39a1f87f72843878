#pragma once
// Every piece of work that user input starts (a command, a key, a click on a column heading, a
// drop, a dialog's own button, a timer that carries on such work) runs through RunGuarded: should
// it run out of memory, the settings and the rest of the process state are put back as they were
// when it began, the user is told "Not enough memory to finish: <what>", and the program carries
// on. The list puts itself back: a batch of added rows and a reordering undo themselves when
// unwound. An exception must never reach Qt's event loop, which cannot carry one.
#include "core/process_state.h"

#include <QString>

#include <new>
#include <optional>
#include <utility>

class QWidget;

// Shows the message, owned by parent (may be null).
void ReportOutOfMemory(QWidget* parent, const QString& what);

// Runs work(); name() gives what is shown should it fail, and is asked only then. False when the
// work ran out of memory.
template <typename Name, typename Work> bool RunGuarded(QWidget* parent, const Name& name, Work&& work)
{
    std::optional<ProcessState> kept;
    try {
        kept.emplace(Process());
        std::forward<Work>(work)();
        return true;
    } catch (const std::bad_alloc&) {
        if (kept)
            Process() = std::move(*kept);
        ReportOutOfMemory(parent, name());
        return false;
    }
}
