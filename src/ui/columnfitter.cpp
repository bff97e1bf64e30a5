#include "ui/columnfitter.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace tallowin::ui {

ColumnFitter::ColumnFitter(QTableView *view, int fill)
    : QObject(view), m_view(view), m_header(view->horizontalHeader()), m_fill(fill) {
    m_header->setStretchLastSection(false);
    m_header->setSectionResizeMode(QHeaderView::Interactive);
    m_header->setMinimumSectionSize(std::max(24, view->fontMetrics().averageCharWidth() * 4));
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->viewport()->installEventFilter(this);
    connect(m_header, &QHeaderView::sectionResized, this, &ColumnFitter::sectionResized);
    if (QAbstractItemModel *model = view->model()) {
        connect(model, &QAbstractItemModel::modelReset, this, &ColumnFitter::contentsChanged);
        connect(model, &QAbstractItemModel::rowsInserted, this, &ColumnFitter::contentsChanged);
    }
    contentsChanged();
}

int ColumnFitter::captionWidth(int column) const {
    const QString text =
        m_view->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    const QStyle *st = m_header->style();
    const int margin = st->pixelMetric(QStyle::PM_HeaderMargin, nullptr, m_header);
    const int arrow = st->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, m_header);
    QFont bold = m_header->font();
    bold.setBold(true); // some styles draw the sorted caption bold
    return QFontMetrics(bold).horizontalAdvance(text) + 4 * margin + arrow + 8;
}

QString ColumnFitter::state() const {
    if (!m_userSet)
        return {};
    QStringList widths;
    for (int c = 0; c < m_header->count(); ++c)
        if (c != m_fill)
            widths << QString::number(m_header->sectionSize(c));
    return widths.join(u',');
}

void ColumnFitter::restore(const QString &state) {
    const QStringList parts = state.split(u',', Qt::SkipEmptyParts);
    if (parts.size() != m_header->count() - 1)
        return;
    QList<int> widths;
    for (const QString &p : parts) {
        bool ok = false;
        const int w = p.trimmed().toInt(&ok);
        // A width beyond any screen is a damaged setting, not a choice.
        if (!ok || w <= 0 || w > 10000)
            return;
        widths << w;
    }
    m_userSet = true;
    int i = 0;
    for (int c = 0; c < m_header->count(); ++c)
        if (c != m_fill)
            resize(c, std::max(widths[i++], m_header->minimumSectionSize()));
    refit();
}

void ColumnFitter::contentsChanged() {
    if (m_userSet)
        return;
    const int available = m_view->viewport()->width();
    for (int c = 0; c < m_header->count(); ++c) {
        if (c == m_fill)
            continue;
        // Contents: the rows in sight and a bounded number more, never all of a long list.
        // A long caption over short contents is cut (its hover text shows it whole): the
        // room goes to the fill column.
        const int caption =
            std::min(captionWidth(c), m_view->fontMetrics().averageCharWidth() * 10);
        const int width =
            m_initial
                ? m_initial(c, available)
                : std::max(caption, static_cast<QAbstractItemView *>(m_view)->sizeHintForColumn(c));
        resize(c, width);
    }
    refit();
}

bool ColumnFitter::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Resize) {
        // A share of the width follows the width until the user chose one.
        if (m_initial && !m_userSet)
            contentsChanged();
        else
            refit();
    }
    return QObject::eventFilter(watched, event);
}

void ColumnFitter::sectionResized(int column, int oldSize, int newSize) {
    if (m_adjusting)
        return;
    m_userSet = true;
    if (column == m_fill) {
        // The fill column's edge: the column on its other side gives or takes the width.
        const int beside = m_header->logicalIndex(m_header->visualIndex(column) + 1);
        if (beside >= 0) {
            const int wanted = m_header->sectionSize(beside) - (newSize - oldSize);
            resize(beside, std::max(wanted, m_header->minimumSectionSize()));
        }
    }
    refit();
}

void ColumnFitter::refit() {
    int others = 0;
    for (int c = 0; c < m_header->count(); ++c)
        if (c != m_fill && !m_header->isSectionHidden(c))
            others += m_header->sectionSize(c);
    resize(m_fill, std::max(captionWidth(m_fill), m_view->viewport()->width() - others));
}

void ColumnFitter::resize(int column, int width) {
    if (column < 0 || column >= m_header->count() || m_header->sectionSize(column) == width)
        return;
    const bool was = m_adjusting;
    m_adjusting = true;
    m_header->resizeSection(column, width);
    m_adjusting = was;
}

} // namespace tallowin::ui
