#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QHeaderView;
class QTableView;

namespace tallowin::ui {

// Keeps a table's columns readable: column `fill` takes the width the others leave, the others
// start as wide as their contents (or as `initialWidth` says) and every edge can be dragged.
// Dragging the fill column's edge moves the width between it and the column beside it, as a
// splitter would. The widths the user chose can be stored and given back.
class ColumnFitter : public QObject {
    Q_OBJECT
public:
    ColumnFitter(QTableView *view, int fill);

    // The width a column other than the fill column starts with, from the width the table
    // has; by default the width of its caption and contents.
    void setInitialWidth(std::function<int(int column, int available)> width) {
        m_initial = std::move(width);
    }
    // The widths of the columns other than the fill column, "120,80"; empty until the user
    // or restore() set them.
    QString state() const;
    // Takes widths state() gave; anything else is ignored.
    void restore(const QString &state);
    // A column's smallest width: its caption with the sort mark beside it.
    int captionWidth(int column) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void contentsChanged();
    void sectionResized(int column, int oldSize, int newSize);
    // Gives the fill column the width the others leave.
    void refit();
    void resize(int column, int width);

    QTableView *m_view;
    QHeaderView *m_header;
    int m_fill;
    bool m_userSet = false;
    bool m_adjusting = false;
    std::function<int(int, int)> m_initial;
};

} // namespace tallowin::ui
