#include "ui/listmenu.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>

#include <algorithm>

namespace tallowin::ui {

ListMenu::ListMenu(QAbstractItemView *view, const QString &objectName, const QString &title)
    : QMenu(title, view), m_view(view) {
    setObjectName(objectName);
    setAccessibleName(title);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, &ListMenu::openAt);
    view->installEventFilter(this);
}

QAction *ListMenu::addEntry(const QString &objectName, const QString &text,
                            std::function<void()> run) {
    QAction *a = addAction(text);
    a->setObjectName(objectName);
    connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
    return a;
}

void ListMenu::openAt(const QPoint &pos) {
    popup(m_view->viewport()->mapToGlobal(pos));
}

void ListMenu::openAtCurrentRow() {
    // Below the current row's start, where the eye is; the list's corner when no row is current.
    const QRect row = m_view->visualRect(m_view->currentIndex());
    QPoint at(0, 0);
    if (row.isValid() && m_view->viewport()->rect().intersects(row))
        at = QPoint(row.left() + row.height() / 2, row.bottom());
    openAt(at);
}

bool ListMenu::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The desktop sends the Menu key as a menu request too; Shift+F10 is ours alone.
        const bool menuKey = key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier;
        const bool shiftF10 = key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
        if (menuKey || shiftF10) {
            if (!isVisible())
                openAtCurrentRow();
            return true;
        }
    }
    if (watched == m_view && event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
        if (!isVisible())
            openAtCurrentRow();
        return true;
    }
    return QMenu::eventFilter(watched, event);
}

std::vector<std::pair<int, int>> selectedRowSpans(const QItemSelectionModel *selection) {
    std::vector<std::pair<int, int>> spans;
    if (!selection)
        return spans;
    for (const QItemSelectionRange &r : selection->selection())
        if (r.isValid())
            spans.emplace_back(r.top(), r.bottom());
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto &s : spans) {
        if (!merged.empty() && s.first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, s.second);
        else
            merged.push_back(s);
    }
    return merged;
}

} // namespace tallowin::ui
