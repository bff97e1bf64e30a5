#include "rename/previewstatus.h"

#include "rename/renamer.h"
#include "shell/failurereason.h"
#include "shell/filenamecodec.h"
#include "shell/parallel.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <fcntl.h>
#include <iterator>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace tallowin {

namespace {

// A ticked row of one of these statuses moves away from its old name.
bool moves(const PreviewEntry &row) {
    return row.checked &&
           (row.status == PreviewStatus::Rename || row.status == PreviewStatus::NeedsSwap ||
            row.status == PreviewStatus::Edited);
}

bool isNameTaken(PreviewStatus s) {
    return s == PreviewStatus::NameTakenFile || s == PreviewStatus::NameTakenFolder ||
           s == PreviewStatus::NameTakenLink;
}

// True when the folder's file system finds a name whatever its letter case: FAT, exFAT, NTFS,
// SMB shares, and ext4 or f2fs folders made case-insensitive.
bool foldsCase(int dirFd) {
    struct statfs fs {};
    if (fstatfs(dirFd, &fs) == 0) {
        switch (static_cast<unsigned long>(fs.f_type)) {
        case MSDOS_SUPER_MAGIC:
        case 0x2011BAB0UL: // exfat
        case 0x5346544eUL: // ntfs
        case 0x7366746eUL: // ntfs3
        case 0xFF534D42UL: // cifs
        case 0xFE534D42UL: // smb2
            return true;
        default:
            break;
        }
    }
#ifdef FS_CASEFOLD_FL
    int flags = 0;
    if (ioctl(dirFd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_CASEFOLD_FL))
        return true;
#endif
    return false;
}

bool sameBytes(QByteArrayView a, QByteArrayView b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

// What a name found on disk is, as a status.
PreviewStatus takenBy(mode_t mode) {
    if (S_ISDIR(mode))
        return PreviewStatus::NameTakenFolder;
    if (S_ISLNK(mode))
        return PreviewStatus::NameTakenLink;
    return PreviewStatus::NameTakenFile;
}

// The key two names meet on: their bytes, or their case-folded text where case is ignored.
QByteArray nameKey(QByteArrayView bytes, bool fold) {
    if (!fold)
        return QByteArray::fromRawData(bytes.data(), bytes.size());
    return previewNameKey(nameFromBytes(bytes.data(), bytes.size())).toUtf8();
}

// For each of `keys`, the first row whose old name has that key; -1 when none. One pass over
// the rows, looking each old name up among the few keys.
std::vector<qsizetype> ownersOf(const std::vector<PreviewEntry> &rows,
                                const std::vector<QByteArray> &keys, bool fold) {
    std::vector<qsizetype> owner(keys.size(), -1);
    if (keys.empty())
        return owner;
    QHash<QByteArray, std::vector<size_t>> wanted;
    wanted.reserve(qsizetype(keys.size()));
    for (size_t k = 0; k < keys.size(); ++k)
        wanted[keys[k]].push_back(k);
    for (size_t r = 0; r < rows.size(); ++r) {
        const auto it = wanted.constFind(nameKey(rows[r].oldBytesView(), fold));
        if (it == wanted.constEnd())
            continue;
        for (size_t k : *it)
            if (owner[k] < 0)
                owner[k] = qsizetype(r);
    }
    return owner;
}

// One row whose new name is taken on disk: by what, and the row whose old name it is.
struct Hit {
    qsizetype row = -1;
    PreviewStatus taken = PreviewStatus::NameTakenFile;
    qsizetype owner = -1;
    QByteArray target; // the new name as written
};

// Ticks the `needs swap` rows of `hits` (in row order) for `swapsAllowed`: a row is fine
// without swaps when the row in its way comes before it and is itself fine.
void tickSwaps(std::vector<PreviewEntry> &rows, const std::vector<Hit> &hits, bool swapsAllowed) {
    std::vector<char> fine(hits.size(), 0);
    const auto hitOf = [&](qsizetype row) -> qsizetype {
        const auto it = std::lower_bound(hits.begin(), hits.end(), row,
                                         [](const Hit &h, qsizetype r) { return h.row < r; });
        return it != hits.end() && it->row == row ? qsizetype(it - hits.begin()) : -1;
    };
    for (size_t h = 0; h < hits.size(); ++h) {
        const Hit &hit = hits[h];
        PreviewEntry &row = rows[size_t(hit.row)];
        if (row.status != PreviewStatus::NeedsSwap)
            continue;
        bool ok = hit.owner >= 0 && hit.owner < hit.row;
        if (ok) {
            const PreviewEntry &first = rows[size_t(hit.owner)];
            if (first.status == PreviewStatus::NeedsSwap) {
                const qsizetype at = hitOf(hit.owner);
                ok = at >= 0 && fine[size_t(at)];
            } else {
                ok = first.checked && (first.status == PreviewStatus::Rename ||
                                       first.status == PreviewStatus::Edited);
            }
        }
        fine[h] = ok ? 1 : 0;
        row.checked = swapsAllowed || ok;
    }
}

} // namespace

QString statusKeyword(PreviewStatus status) {
    switch (status) {
    case PreviewStatus::Rename:
        return QStringLiteral(QT_TRANSLATE_NOOP("tallowin::core", "rename"));
    case PreviewStatus::Unchanged:
        return QStringLiteral(QT_TRANSLATE_NOOP("tallowin::core", "unchanged"));
    case PreviewStatus::Duplicate:
        return QStringLiteral(QT_TRANSLATE_NOOP("tallowin::core", "duplicate"));
    case PreviewStatus::PlaceholderLeft:
        return QStringLiteral(QT_TRANSLATE_NOOP("tallowin::core", "placeholder left"));
    case PreviewStatus::MatchLimit:
        return QStringLiteral(QT_TRANSLATE_NOOP("tallowin::core", "match limit"));
    case PreviewStatus::NameTakenFile:
    case PreviewStatus::NameTakenFolder:
    case PreviewStatus::NameTakenLink:
        return QStringLiteral(QT_TRANSLATE_NOOP("tallowin::core", "name taken"));
    case PreviewStatus::NeedsSwap:
        return QStringLiteral(QT_TRANSLATE_NOOP("tallowin::core", "needs swap"));
    case PreviewStatus::NameRefused:
        return QStringLiteral(QT_TRANSLATE_NOOP("tallowin::core", "name refused"));
    case PreviewStatus::Missing:
        return QStringLiteral(QT_TRANSLATE_NOOP("tallowin::core", "missing"));
    case PreviewStatus::Edited:
        return QStringLiteral(QT_TRANSLATE_NOOP("tallowin::core", "edited"));
    }
    return {};
}

QString statusDetail(const PreviewEntry &row) {
    switch (row.status) {
    case PreviewStatus::NameTakenFile:
        return QCoreApplication::translate("tallowin::core", "a file");
    case PreviewStatus::NameTakenFolder:
        return QCoreApplication::translate("tallowin::core", "a folder");
    case PreviewStatus::NameTakenLink:
        return QCoreApplication::translate("tallowin::core", "a link");
    case PreviewStatus::NameRefused:
        return nameProblem(prepareNewName(row.newName).bytes);
    default:
        return {};
    }
}

QString statusText(const PreviewEntry &row) {
    const QString detail = statusDetail(row);
    return detail.isEmpty() ? statusKeyword(row.status)
                            : statusKeyword(row.status) + QStringLiteral(" (") + detail + u')';
}

bool hasProblem(const PreviewEntry &row) {
    switch (row.status) {
    case PreviewStatus::Rename:
    case PreviewStatus::Unchanged:
    case PreviewStatus::Edited:
        return false;
    case PreviewStatus::NeedsSwap:
        return !row.checked;
    default:
        return true;
    }
}

StatusCounts countStatuses(const std::vector<PreviewEntry> &rows) {
    StatusCounts c;
    for (const PreviewEntry &row : rows) {
        if (row.status == PreviewStatus::Unchanged)
            ++c.unchanged;
        else if (hasProblem(row))
            ++c.problems;
        else if (row.checked)
            ++c.toRename;
    }
    return c;
}

void assignStatuses(std::vector<PreviewEntry> &rows, const QString &folder, bool swapsAllowed,
                    FileSystem *fs) {
    FileSystem &files = fs ? *fs : FileSystem::system();
    // A descriptor that can also be asked whether the folder ignores case; a folder that may
    // only be searched still gives one to look names up through. Without one the names are
    // still checked, and the rename tells what the folder refuses.
    const QByteArray path = nameToBytes(folder.isEmpty() ? QStringLiteral(".") : folder);
    int dirFd = -1;
    if (files.open(AT_FDCWD, path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0, dirFd) != 0 &&
        files.openFolder(path, dirFd) != 0)
        dirFd = -1;
    const bool fold = dirFd >= 0 && foldsCase(dirFd);

    // Each changed row's name checked and looked up, shared among threads as the preview is;
    // only the rows whose name is found keep their target.
    const auto n = qsizetype(rows.size());
    ParallelOptions options;
    options.itemsPerThread = 4096;
    ParallelRun parallel(n, std::move(options));
    std::vector<std::vector<Hit>> found(size_t(parallel.blockCount()));
    parallel.run([&](const ParallelBlock &block) {
        std::vector<Hit> &hits = found[size_t(block.index)];
        for (qsizetype i = block.begin; i < block.end; ++i) {
            PreviewEntry &row = rows[size_t(i)];
            if (row.status != PreviewStatus::Rename || !row.checked)
                continue;
            NewName target = prepareNewName(row.newName);
            if (!target.acceptable) {
                row.status = PreviewStatus::NameRefused;
                row.checked = false;
                continue;
            }
            const QByteArrayView old = row.oldBytesView();
            if (sameBytes(target.bytes, old)) {
                row.status = PreviewStatus::Unchanged;
                continue;
            }
            struct statx stx {};
            if (dirFd < 0 || files.statx(dirFd, target.bytes.constData(),
                                         AT_SYMLINK_NOFOLLOW | AT_STATX_DONT_SYNC,
                                         STATX_TYPE | STATX_INO, stx) != 0)
                continue;
            // The file itself under another name (another letter case where case is ignored,
            // a hard link): the rename handles it, as it does a change of case.
            struct statx own {};
            const QByteArray oldName = old.toByteArray();
            if (files.statx(dirFd, oldName.constData(), AT_SYMLINK_NOFOLLOW | AT_STATX_DONT_SYNC,
                            STATX_INO, own) == 0 &&
                own.stx_ino == stx.stx_ino && own.stx_dev_major == stx.stx_dev_major &&
                own.stx_dev_minor == stx.stx_dev_minor)
                continue;
            hits.push_back({i, takenBy(stx.stx_mode), -1, std::move(target.bytes)});
        }
        return block.end;
    });
    if (dirFd >= 0)
        files.close(dirFd);
    std::vector<Hit> hits;
    for (auto &block : found)
        std::move(block.begin(), block.end(), std::back_inserter(hits));
    if (hits.empty())
        return;

    // Whose old name each taken name is: a row of this rename may move out of the way.
    std::vector<QByteArray> keys;
    keys.reserve(hits.size());
    for (const Hit &h : hits)
        keys.push_back(fold ? nameKey(h.target, true) : h.target);
    const std::vector<qsizetype> owners = ownersOf(rows, keys, fold);
    QHash<qsizetype, std::vector<size_t>> waitingFor; // row -> hits its moving would free
    std::vector<size_t> stays;                        // hits whose name is held for good
    for (size_t h = 0; h < hits.size(); ++h) {
        Hit &hit = hits[h];
        hit.owner = owners[h];
        PreviewEntry &row = rows[size_t(hit.row)];
        if (hit.owner == hit.row) {
            // The file itself under another letter case, where case is ignored.
            continue;
        }
        row.status = PreviewStatus::NeedsSwap;
        if (hit.owner < 0)
            stays.push_back(h);
        else
            waitingFor[hit.owner].push_back(h);
    }
    // A row whose owner does not move: the owner is unticked or keeps its name.
    for (size_t h = 0; h < hits.size(); ++h) {
        const Hit &hit = hits[h];
        if (hit.owner < 0 || hit.owner == hit.row)
            continue;
        if (!moves(rows[size_t(hit.owner)]))
            stays.push_back(h);
    }
    // A name held for good holds every row waiting, link by link, for the row it belongs to.
    while (!stays.empty()) {
        const Hit &hit = hits[stays.back()];
        stays.pop_back();
        PreviewEntry &row = rows[size_t(hit.row)];
        if (isNameTaken(row.status))
            continue;
        row.status = hit.taken;
        row.checked = false;
        if (const auto it = waitingFor.constFind(hit.row); it != waitingFor.constEnd())
            stays.insert(stays.end(), it->begin(), it->end());
    }
    tickSwaps(rows, hits, swapsAllowed);
}

void assignEditedStatus(std::vector<PreviewEntry> &rows, qsizetype row, const QString &folder,
                        bool swapsAllowed, FileSystem *fs) {
    PreviewEntry &edited = rows[size_t(row)];
    edited.placeholderLeft = false;
    edited.ruleGaveUp = false;
    const NewName target = prepareNewName(edited.newName);
    if (!target.acceptable) {
        edited.status = PreviewStatus::NameRefused;
        edited.checked = false;
        return;
    }
    edited.checked = true;
    if (sameBytes(target.bytes, edited.oldBytesView())) {
        edited.status = PreviewStatus::Unchanged;
        return;
    }
    edited.status = PreviewStatus::Edited;

    FileSystem &files = fs ? *fs : FileSystem::system();
    const QByteArray path = nameToBytes(folder.isEmpty() ? QStringLiteral(".") : folder);
    int dirFd = -1;
    if (files.open(AT_FDCWD, path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0, dirFd) != 0 &&
        files.openFolder(path, dirFd) != 0)
        return; // the rename tells what the folder refuses
    const bool fold = foldsCase(dirFd);
    struct statx stx {};
    const bool found =
        files.statx(dirFd, target.bytes.constData(), AT_SYMLINK_NOFOLLOW | AT_STATX_DONT_SYNC,
                    STATX_TYPE | STATX_INO, stx) == 0;
    bool itself = false;
    if (found) {
        // The file itself under another letter case or through a hard link.
        struct statx own {};
        const QByteArray oldName = edited.oldBytes();
        itself = files.statx(dirFd, oldName.constData(), AT_SYMLINK_NOFOLLOW | AT_STATX_DONT_SYNC,
                             STATX_INO, own) == 0 &&
                 own.stx_ino == stx.stx_ino && own.stx_dev_major == stx.stx_dev_major &&
                 own.stx_dev_minor == stx.stx_dev_minor;
    }
    files.close(dirFd);
    if (!found || itself)
        return;
    const qsizetype owner = ownersOf(rows, {nameKey(target.bytes, fold)}, fold).front();
    if (owner == row)
        return;
    if (owner < 0 || !moves(rows[size_t(owner)])) {
        edited.status = takenBy(stx.stx_mode);
        edited.checked = false;
        return;
    }
    edited.status = PreviewStatus::NeedsSwap;
    edited.checked = swapsAllowed || owner < row;
}

void setSwapTicks(std::vector<PreviewEntry> &rows, bool swapsAllowed) {
    std::vector<Hit> hits;
    std::vector<QByteArray> exact;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].status != PreviewStatus::NeedsSwap)
            continue;
        hits.push_back({qsizetype(i), PreviewStatus::NameTakenFile, -1, {}});
        exact.push_back(prepareNewName(rows[i].newName).bytes);
    }
    if (hits.empty())
        return;
    // The row in the way was found by its exact name, or by its name in any case where the
    // folder ignores case: two old names differing only in case cannot both be there.
    const std::vector<qsizetype> owners = ownersOf(rows, exact, false);
    std::vector<QByteArray> folded;
    std::vector<size_t> unfound;
    for (size_t h = 0; h < hits.size(); ++h) {
        hits[h].owner = owners[h];
        if (owners[h] < 0) {
            unfound.push_back(h);
            folded.push_back(nameKey(exact[h], true));
        }
    }
    const std::vector<qsizetype> byCase = ownersOf(rows, folded, true);
    for (size_t k = 0; k < unfound.size(); ++k)
        hits[unfound[k]].owner = byCase[k];
    tickSwaps(rows, hits, swapsAllowed);
}

} // namespace tallowin
