#pragma once

#include "base/progress.h"
#include "preview/previewbuilder.h"
#include "shell/filesystem.h"

#include <QString>

#include <vector>

namespace tallowin {

// The status as one keyword, as the command line prints it: "rename", "unchanged",
// "duplicate", "placeholder left", "match limit", "name taken", "needs swap", "name refused",
// "missing", "edited".
QString statusKeyword(PreviewStatus status);
// The status in words for the user: the keyword, with what holds a taken name ("name taken
// (a folder)") or why a name is refused ("name refused (the new name is empty)").
QString statusText(const PreviewEntry &row);
// The reason words alone, when a status has some: "a folder", "the new name is empty".
QString statusDetail(const PreviewEntry &row);
// True when a row needs the user's eye: it will not be renamed for a reason other than its
// name staying as it is (a needs-swap row that is ticked will be renamed).
bool hasProblem(const PreviewEntry &row);

struct StatusCounts {
    qsizetype toRename = 0; // ticked rows whose name changes
    qsizetype unchanged = 0;
    qsizetype problems = 0; // rows for which hasProblem() holds
};
StatusCounts countStatuses(const std::vector<PreviewEntry> &rows);

// Looks at `folder` for every ticked row the builder left as `rename` and gives it its final
// status: `unchanged` (keeps its tick; the rename leaves it alone), `name refused` (unticked),
// `name taken` when a file, folder or link not moving away in this rename has the new name
// (unticked), `needs swap` when the new name is the old name of another ticked row that moves
// away. Such a row stays ticked when its chain resolves in row order (the row in its way comes
// first); a swap, a cycle or a chain out of order is ticked only when `swapsAllowed`. One
// lookup per changed row, shared among threads as the preview is; names are compared without
// regard to case only where the folder's file system ignores case. A folder that cannot be
// opened leaves the rows to the rename, which tells each failure.
void assignStatuses(std::vector<PreviewEntry> &rows, const QString &folder, bool swapsAllowed,
                    FileSystem *fs = nullptr);

// Gives row `row`, whose new name the user has just typed, its status as assignStatuses would:
// `edited` (ticked), `unchanged` when it is the old name, `name refused`, `name taken` when
// something not moving away in this rename holds it (unticked), or `needs swap` when it is the
// old name of another ticked row that moves (ticked when that row comes first or when
// `swapsAllowed`). What a rule left (a placeholder, a match limit) no longer holds.
void assignEditedStatus(std::vector<PreviewEntry> &rows, qsizetype row, const QString &folder,
                        bool swapsAllowed, FileSystem *fs = nullptr);

// Ticks or unticks the `needs swap` rows again for `swapsAllowed` (the user turned swaps on or
// off): all of them when allowed, else only those whose chain resolves in row order.
void setSwapTicks(std::vector<PreviewEntry> &rows, bool swapsAllowed);

} // namespace tallowin
