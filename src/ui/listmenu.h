#pragma once

#include <QMenu>

#include <functional>
#include <utility>
#include <vector>

class QAbstractItemView;
class QItemSelectionModel;

namespace tallowin::ui {

// The menu of a list: a right-click, the Menu key and Shift+F10 open it (from the keyboard, at
// the current row). Its owner enables each entry on aboutToShow, so that an entry is enabled
// only when it can act. It opens without a nested event loop; its entries run when chosen.
class ListMenu : public QMenu {
    Q_OBJECT
public:
    ListMenu(QAbstractItemView *view, const QString &objectName, const QString &title);

    // An entry named `objectName` with `text` (and its accelerator) that runs `run`.
    QAction *addEntry(const QString &objectName, const QString &text, std::function<void()> run);
    // Opens the menu at `pos` of the list's viewport, as a right-click there does.
    void openAt(const QPoint &pos);
    // Opens the menu at the list's current row, as the Menu key does.
    void openAtCurrentRow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractItemView *m_view;
};

// The rows of a selection as spans (first, last), sorted and merged: a row is in at most one
// span however the selection was made.
std::vector<std::pair<int, int>> selectedRowSpans(const QItemSelectionModel *selection);

} // namespace tallowin::ui
