#pragma once

#include "preview/previewreview.h"

#include <QAbstractTableModel>

#include <functional>

namespace tallowin::ui {

// The preview rows as a two-column list with tick boxes on the first column. The review
// decides every tick: a refused one leaves the row as it was and is announced by tickRefused.
class PreviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PreviewModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    // Ticks or unticks the rows shown at `rows` (in any order) as setData would, one by one,
    // as one change: a tick the review refuses leaves its row and is told once by tickRefused.
    // Returns how many rows changed.
    int setCheckedRows(std::vector<int> rows, bool checked);
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    void fill(std::vector<PreviewEntry> rows);
    // The same with rows prepared for the review ahead (prepareReview, off this thread).
    void fillPrepared(PreparedReview rows);
    void clear();
    const PreviewReview &review() const { return m_review; }

    // The column of each row's status (icon and words).
    static constexpr int StatusColumn = 2;
    // Shows only the rows with a problem (hasProblem), or every row again.
    void setProblemsOnly(bool only);
    bool problemsOnly() const { return m_problemsOnly; }
    // Ticks or unticks the rows that need a swap for "Allow swaps and chains".
    void setSwapsAllowed(bool allowed);
    // Where the rows' files are, asked when a typed name is looked for on disk.
    void setFolderSource(std::function<QString()> folder) { m_folder = std::move(folder); }
    // The user typed some new names since the rows came.
    bool hasEdits() const { return m_review.hasEdits(); }
    // The review's row shown as row `row`.
    qsizetype sourceRow(int row) const {
        return m_shown.empty() && !m_problemsOnly ? row : qsizetype(m_shown[size_t(row)]);
    }

Q_SIGNALS:
    // A tick or a typed name refused, in words for the user.
    void tickRefused(const QString &message);
    // The counters changed (a fill, a clear or an accepted tick).
    void countsChanged();

private:
    // Where the persistent indexes `before` stand once the rows are in `order`.
    QModelIndexList movedIndexes(const QModelIndexList &before,
                                 const std::vector<quint32> &order) const;

    // Works out which rows show, in which order, after a fill or a change of filter or sort.
    void arrange();
    // The review's rows moved: row i is now what row order[i] was.
    // setCheckedRows for rows shown through a filter or a sort by status.
    int setCheckedMappedRows(const std::vector<int> &rows, bool checked);
    void followReorder(const std::vector<quint32> &order);

    PreviewReview m_review;
    // The review's rows shown, in order; empty with neither filter nor status sort: all rows
    // in the review's order (a million rows then need no table).
    std::vector<quint32> m_shown;
    // Sets the new name the user typed in the row shown as `row`.
    bool setNewName(int row, const QString &name);

    std::function<QString()> m_folder;
    bool m_swapsAllowed = false;
    bool m_problemsOnly = false;
    int m_statusOrder = -1; // -1: the review's order; else a Qt::SortOrder by status
};

} // namespace tallowin::ui
