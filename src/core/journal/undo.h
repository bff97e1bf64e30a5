#pragma once

#include "journal/journal.h"
#include "rename/renamer.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace tallowin {

// A renamed file that an undo leaves where it is, and why.
struct UndoLeft {
    QByteArray current;  // the name the run gave it
    QByteArray original; // the name it had
    QString reason;
};

// What an undo of one run will do: the renames back, newest first, and what it leaves.
struct UndoPlan {
    enum class Outcome { Ready, NoSuchRun, FolderGone };
    Outcome outcome = Outcome::NoSuchRun;
    Journal journal;
    QString folder;
    // One row per file: its current name -> its name before the run, all ticked. A file the
    // run moved through a temporary name has one row, and no temporary name shows.
    std::vector<PreviewEntry> rows;
    qsizetype files = 0; // the files the rows move

    std::vector<UndoLeft> left;
    // Each row's file as the plan found it under the row's current name (its identity for the
    // undo's own journal).
    QHash<QByteArray, JournalFileId> identities;
};

// Works out how to take run `id` back, looking at the folder as it is now: each file whose
// new name still names it (device and inode) goes back to its name before the run; a file that
// never moved (a run cut short, a failed step) needs nothing; anything else is left, once per
// file.
// With `lookAtOldNames` false, an old name taken by another file is not looked for: the
// never-overwrite rename finds it, and undoRun then leaves the file as the plan would have.
UndoPlan planUndo(const JournalStore &store, qint64 id, bool lookAtOldNames = true);

struct UndoResult {
    UndoPlan plan;
    RenameRun run;        // outcomes of plan.rows
    qint64 undoRunId = 0; // the journal of this undo, 0 when it renamed nothing
    int journalError = 0; // the undo's own journal could not be written: nothing was renamed
    // A record of the undo could not be written (its errno): the files went back as `run`
    // says, but history cannot show how the undo went (see JournalStore::history).
    int markError = 0;
};

// Takes run `id` back with the never-overwrite renamer; the undo is journalled as a run of its
// own (so undoing it redoes), and run `id` is marked undone by it. A folder that is no longer
// the run's folder when the renames start gives FolderGone and renames nothing.
// `rowDone`, when given, is told each row's outcome as soon as it is known (see runSwapSafe).
UndoResult
undoRun(JournalStore &store, qint64 id, ErrorReporter &errors, Progress *progress = nullptr,
        FileSystem *fs = nullptr,
        const std::function<void(const UndoPlan &, const RenameOutcome &)> &rowDone = {});

// True when outcome `o` of an undo failed only because another file holds the row's old name:
// the file stays where it is, and the undo tells it as left (see UndoLeft).
bool oldNameTaken(const UndoPlan &plan, const RenameOutcome &o);
// The reason such a file is left, in words.
const QString &oldNameTakenReason();

} // namespace tallowin
