#include "ui/previewmodel.h"
#include "rename/previewstatus.h"
#include "rename/renamer.h"
#include "shell/failurereason.h"
#include "shell/filenamecodec.h"
#include "ui/job.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QStyle>

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

namespace tallowin::ui {

PreviewModel::PreviewModel(QObject *parent) : QAbstractTableModel(parent) {}

namespace {

// The status in the user's words.
QString statusWords(const PreviewEntry &e) {
    const QString word =
        QCoreApplication::translate("tallowin::core", statusKeyword(e.status).toUtf8().constData());
    const QString detail = statusDetail(e);
    return detail.isEmpty() ? word : PreviewModel::tr("%1 (%2)").arg(word, detail);
}

QIcon statusIcon(const PreviewEntry &e) {
    QStyle *style = QApplication::style();
    if (hasProblem(e))
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    switch (e.status) {
    case PreviewStatus::Unchanged:
        return style->standardIcon(QStyle::SP_DialogNoButton);
    case PreviewStatus::NeedsSwap:
        return style->standardIcon(QStyle::SP_BrowserReload);
    default:
        return style->standardIcon(QStyle::SP_DialogApplyButton);
    }
}

// Where a status sorts: the rows to rename first, then unchanged ones, then each problem.
int statusRank(const PreviewEntry &e) {
    if (hasProblem(e))
        return 2 + int(e.status);
    return e.status == PreviewStatus::Unchanged ? 1 : 0;
}

} // namespace

int PreviewModel::rowCount(const QModelIndex &parent) const {
    if (parent.isValid())
        return 0;
    return m_shown.empty() && !m_problemsOnly ? int(m_review.rows().size()) : int(m_shown.size());
}

int PreviewModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant PreviewModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= 3)
        return {};
    const PreviewEntry &e = m_review.rows()[size_t(sourceRow(index.row()))];
    if (index.column() == StatusColumn) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole:
            return statusWords(e);
        case Qt::DecorationRole:
            return statusIcon(e);
        default:
            return {};
        }
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // Name bytes that are not UTF-8 show as U+FFFD; the rows keep them. A new name shows
        // as the rename will write it.
        return displayName(index.column() == 0 ? e.oldName() : writtenName(e.newName));
    case Qt::EditRole:
        // The name to edit as it stands, not as shown.
        return index.column() == 1 ? e.newName : QVariant();
    case Qt::CheckStateRole:
        if (index.column() == 0)
            return e.checked ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

QVariant PreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == 0)
        return tr("Original File Name");
    if (section == 1)
        return tr("New File Name");
    if (section == StatusColumn)
        return tr("Status");
    return {};
}

Qt::ItemFlags PreviewModel::flags(const QModelIndex &index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    if (index.column() == 1)
        f |= Qt::ItemIsEditable;
    return f;
}

bool PreviewModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (index.isValid() && index.column() == 1 && role == Qt::EditRole && index.row() < rowCount())
        return setNewName(index.row(), value.toString());
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole ||
        index.row() >= rowCount())
        return false;
    const bool checked = value.toInt() == Qt::Checked;
    // The first accepted change sorts the rows. The view's current row and selection must
    // follow their files, or the next key press would tick another file. Rows shown through
    // a filter or a sort by status keep their places: only what they point at moves.
    const bool maySort = !m_review.sortedByOldName();
    const bool mapped = !m_shown.empty() || m_problemsOnly;
    if (maySort)
        Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    auto change = m_review.setChecked(sourceRow(index.row()), checked);
    if (maySort) {
        const QModelIndexList before = persistentIndexList();
        if (change.reordered && mapped)
            followReorder(*change.order);
        else if (change.reordered && !before.isEmpty())
            changePersistentIndexList(before, movedIndexes(before, *change.order));
        Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }
    releaseOffThread(std::move(change.replaced));
    if (!change.accepted) {
        // The view may already draw the new tick; have it read the row back.
        Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
        Q_EMIT tickRefused(change.message);
        return false;
    }
    if (!change.reordered)
        Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    Q_EMIT countsChanged();
    return true;
}

int PreviewModel::setCheckedRows(std::vector<int> rows, bool checked) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (!m_shown.empty() || m_problemsOnly)
        return setCheckedMappedRows(rows, checked);
    // As in setData: the first accepted change may sort the rows, and the view's current row
    // and selection must follow their files.
    const bool maySort = !m_review.sortedByOldName();
    QModelIndexList before;
    if (maySort) {
        Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        before = persistentIndexList();
    }
    std::shared_ptr<const std::vector<quint32>> order;
    std::vector<int> placeOf; // once sorted: where each row of `rows` stands now
    QString refusal;
    int changed = 0;
    int lo = INT_MAX;
    int hi = -1;
    for (const int wanted : rows) {
        if (wanted < 0 || wanted >= rowCount())
            continue;
        const int row = placeOf.empty() ? wanted : placeOf[size_t(wanted)];
        if (m_review.rows()[size_t(row)].checked == checked)
            continue;
        auto change = m_review.setChecked(row, checked);
        releaseOffThread(std::move(change.replaced));
        if (!change.accepted) {
            if (refusal.isEmpty())
                refusal = change.message;
            continue;
        }
        ++changed;
        if (change.reordered) {
            order = change.order;
            placeOf.assign(order->size(), 0);
            for (size_t r = 0; r < order->size(); ++r)
                placeOf[(*order)[r]] = int(r);
        }
        const int now = placeOf.empty() ? row : placeOf[size_t(wanted)];
        lo = std::min(lo, now);
        hi = std::max(hi, now);
    }
    if (maySort) {
        if (order && !before.isEmpty())
            changePersistentIndexList(before, movedIndexes(before, *order));
        Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }
    if (changed > 0 && !order)
        Q_EMIT dataChanged(index(lo, 0), index(hi, 0), {Qt::CheckStateRole});
    if (changed > 0)
        Q_EMIT countsChanged();
    if (!refusal.isEmpty())
        Q_EMIT tickRefused(refusal);
    return changed;
}

int PreviewModel::setCheckedMappedRows(const std::vector<int> &rows, bool checked) {
    // Rows shown through a filter or a sort by status keep their places, as in setData: only
    // what they point at moves when the first accepted change sorts the review's rows.
    const bool maySort = !m_review.sortedByOldName();
    if (maySort)
        Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QString refusal;
    int changed = 0;
    for (const int wanted : rows) {
        if (wanted < 0 || wanted >= rowCount())
            continue;
        const qsizetype row = sourceRow(wanted);
        if (m_review.rows()[size_t(row)].checked == checked)
            continue;
        auto change = m_review.setChecked(row, checked);
        if (change.reordered)
            followReorder(*change.order);
        releaseOffThread(std::move(change.replaced));
        if (!change.accepted) {
            if (refusal.isEmpty())
                refusal = change.message;
            continue;
        }
        ++changed;
    }
    if (maySort)
        Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    if (changed > 0) {
        Q_EMIT dataChanged(index(rows.front(), 0), index(rows.back(), 0), {Qt::CheckStateRole});
        Q_EMIT countsChanged();
    }
    if (!refusal.isEmpty())
        Q_EMIT tickRefused(refusal);
    return changed;
}

QModelIndexList PreviewModel::movedIndexes(const QModelIndexList &before,
                                           const std::vector<quint32> &order) const {
    // A few indexes among a million rows: one pass over the order, with no table of a million
    // places made for them.
    std::vector<std::pair<quint32, int>> wanted; // (old row, new row)
    wanted.reserve(size_t(before.size()));
    for (const QModelIndex &i : before)
        wanted.emplace_back(quint32(i.row()), i.row());
    std::sort(wanted.begin(), wanted.end());
    for (size_t r = 0; r < order.size(); ++r) {
        auto it = std::lower_bound(wanted.begin(), wanted.end(), std::pair(order[r], INT_MIN));
        for (; it != wanted.end() && it->first == order[r]; ++it)
            it->second = int(r);
    }
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &i : before) {
        const auto it =
            std::lower_bound(wanted.begin(), wanted.end(), std::pair(quint32(i.row()), INT_MIN));
        after << index(it->second, i.column());
    }
    return after;
}

void PreviewModel::fill(std::vector<PreviewEntry> rows) {
    beginResetModel();
    PreparedReview old = m_review.takeAll();
    m_review.fill(std::move(rows));
    arrange();
    endResetModel();
    freeOffThread(std::move(old));
    Q_EMIT countsChanged();
}

void PreviewModel::fillPrepared(PreparedReview rows) {
    beginResetModel();
    PreparedReview old = m_review.takeAll();
    auto unused = m_review.fill(std::move(rows));
    arrange();
    endResetModel();
    // Everything of a million rows is freed on the release thread, never here.
    freeOffThread(std::move(old));
    releaseOffThread(std::move(unused));
    Q_EMIT countsChanged();
}

void PreviewModel::clear() {
    beginResetModel();
    PreparedReview old = m_review.takeAll();
    arrange();
    endResetModel();
    freeOffThread(std::move(old));
    Q_EMIT countsChanged();
}

void PreviewModel::arrange() {
    m_shown.clear();
    if (!m_problemsOnly && m_statusOrder < 0)
        return;
    const std::vector<PreviewEntry> &rows = m_review.rows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (!m_problemsOnly || hasProblem(rows[i]))
            m_shown.push_back(quint32(i));
    if (m_statusOrder >= 0) {
        const bool down = m_statusOrder == Qt::DescendingOrder;
        std::stable_sort(m_shown.begin(), m_shown.end(), [&](quint32 a, quint32 b) {
            const int x = statusRank(rows[a]), y = statusRank(rows[b]);
            return down ? y < x : x < y;
        });
    }
    // A filter that leaves no row still filters: rowCount() goes by m_problemsOnly.
}

void PreviewModel::followReorder(const std::vector<quint32> &order) {
    std::vector<quint32> now(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        now[order[i]] = quint32(i);
    for (quint32 &r : m_shown)
        r = now[r];
}

void PreviewModel::sort(int column, Qt::SortOrder order) {
    // Only the status sorts here; the names keep the review's order (by old name once a tick
    // changed), which the name headers bring back.
    const int wanted = column == StatusColumn ? int(order) : -1;
    if (wanted == m_statusOrder)
        return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<qsizetype> sources;
    for (const QModelIndex &i : before)
        sources.push_back(sourceRow(i.row()));
    m_statusOrder = wanted;
    arrange();
    // The current row and selection follow their files.
    std::vector<int> placeOf(m_review.rows().size(), -1);
    for (int r = 0; r < rowCount(); ++r)
        placeOf[size_t(sourceRow(r))] = r;
    QModelIndexList after;
    for (int k = 0; k < before.size(); ++k) {
        const int r = placeOf[size_t(sources[size_t(k)])];
        after << (r < 0 ? QModelIndex() : index(r, before[k].column()));
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void PreviewModel::setProblemsOnly(bool only) {
    if (only == m_problemsOnly)
        return;
    beginResetModel();
    m_problemsOnly = only;
    arrange();
    endResetModel();
}

bool PreviewModel::setNewName(int row, const QString &name) {
    const qsizetype at = sourceRow(row);
    if (m_review.rows()[size_t(at)].newName == name)
        return true;
    // The checks the rename makes, before the rows change: a refused name keeps the row's own.
    const NewName target = prepareNewName(name);
    if (!target.acceptable) {
        Q_EMIT tickRefused(tr("Unable to use this name: %1.").arg(nameProblem(target.bytes)));
        return false;
    }
    // Names meet as the rename writes them: "a.txt." would land on another row's "a.txt".
    const QString key = previewNameKey(target.written);
    const auto &rows = m_review.rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (qsizetype(i) != at && rows[i].checked &&
            previewNameKey(writtenName(rows[i].newName)) == key) {
            Q_EMIT tickRefused(DuplicateRefusedMessage);
            return false;
        }
    }
    const QString folder = m_folder ? m_folder() : QString();
    const bool swaps = m_swapsAllowed;
    const auto change = m_review.setNewName(
        at, name, [&folder, swaps](std::vector<PreviewEntry> &rows, qsizetype r) {
            assignEditedStatus(rows, r, folder, swaps);
        });
    if (!change.accepted) {
        Q_EMIT tickRefused(change.message);
        return false;
    }
    Q_EMIT dataChanged(index(row, 0), index(row, StatusColumn));
    Q_EMIT countsChanged();
    return true;
}

void PreviewModel::setSwapsAllowed(bool allowed) {
    m_swapsAllowed = allowed;
    m_review.retick([allowed](std::vector<PreviewEntry> &rows) { setSwapTicks(rows, allowed); });
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, StatusColumn));
    Q_EMIT countsChanged();
}

} // namespace tallowin::ui
