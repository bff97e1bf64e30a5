#include "ui/rulelist.h"

#include "rulesfile/rulesfile.h"
#include "ui/listmenu.h"
#include "ui/widgets.h"

#include <QClipboard>
#include <QGuiApplication>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

namespace tallowin::ui {

RuleListModel::RuleListModel(const RuleTable &rules, QObject *parent)
    : QAbstractListModel(parent), m_rules(rules) {}

int RuleListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_descriptions.size());
}

QVariant RuleListModel::data(const QModelIndex &index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return m_descriptions[index.row()];
}

QVariant RuleListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section == 0)
        return tr("Rules To Apply");
    return {};
}

void RuleListModel::reload() {
    beginResetModel();
    m_descriptions.clear();
    for (int slot = 1; slot <= m_rules.ruleCount(); ++slot)
        m_descriptions << m_rules.slot(slot)[Description];
    endResetModel();
}

RuleListBox::RuleListBox(RuleTable &rules, ErrorReporter &errors, QWidget *parent)
    : QWidget(parent), m_rules(rules), m_errors(errors) {
    setObjectName(QStringLiteral("fraRulesList"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    auto *caption = new QLabel(tr("These Rules Have Been Added"), this);
    caption->setProperty("heading", true);
    v->addWidget(caption);
    auto *h = new QHBoxLayout;
    h->setSpacing(6);
    m_model = new RuleListModel(rules, this);
    m_view = new QTreeView(this);
    m_view->setObjectName(QStringLiteral("lstStandardRules"));
    m_view->setModel(m_model);
    m_view->setRootIsDecorated(false);
    m_view->setUniformRowHeights(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setAlternatingRowColors(true);
    setUpItemView(m_view, tr("Rules to apply"),
                  tr("The rules in the order they are applied; Delete removes the "
                     "selected rule"));
    m_view->installEventFilter(this);
    caption->setBuddy(m_view);
    h->addWidget(m_view, 1);

    // Two short columns rather than one tall one: moving beside deleting, so the list stays
    // low enough for the rule pages above it in a 700-pixel-high window.
    auto *buttons = new QGridLayout;
    buttons->setSpacing(2);
    int row = 0;
    int column = 0;
    auto button = [&](const char *name, const char *theme, const char *res, const QString &tip) {
        auto *b = new PictureButton(QLatin1String(name), themedIcon(theme, res), {}, this);
        b->setToolTip(tip);
        nameControl(b, tip);
        buttons->addWidget(b, row++, column);
        return b;
    };
    auto *top =
        button("cmdRuleUpAll", "go-top", "rule-top", tr("Move the selected rule to the top"));
    auto *up = button("cmdRuleUp", "go-up", "rule-up", tr("Move the selected rule up"));
    auto *down = button("cmdRuleDown", "go-down", "rule-down", tr("Move the selected rule down"));
    auto *bottom = button("cmdRuleDownAll", "go-bottom", "rule-bottom",
                          tr("Move the selected rule to the bottom"));
    row = 0;
    column = 1;
    auto *del =
        button("cmdRuleDelete", "edit-delete", "rule-delete", tr("Delete the selected rule"));
    auto *clear = button("cmdRuleClear", "edit-clear-all", "rule-clear", tr("Delete all rules"));
    buttons->setRowStretch(4, 1);
    h->addLayout(buttons);
    m_delete = del;
    v->addLayout(h, 1);

    // The buttons and the list's menu run the same operations.
    const std::function<void()> moveUp = [this] {
        onSelected(2, true, [this](qint16 i) { m_rules.moveRuleUp(i, m_errors); });
    };
    const std::function<void()> moveDown = [this] {
        onSelected(2, true, [this](qint16 i) { m_rules.moveRuleDown(i, m_errors); });
    };
    const std::function<void()> moveTop = [this] {
        onSelected(2, true, [this](qint16 i) { m_rules.moveRuleToTop(i, m_errors); });
    };
    const std::function<void()> moveBottom = [this] {
        onSelected(2, true, [this](qint16 i) { m_rules.moveRuleToBottom(i, m_errors); });
    };
    const std::function<void()> remove = [this] {
        onSelected(1, false, [this](qint16 i) { m_rules.deleteRule(i, m_errors); });
    };
    connect(up, &QAbstractButton::clicked, this, moveUp);
    connect(down, &QAbstractButton::clicked, this, moveDown);
    connect(top, &QAbstractButton::clicked, this, moveTop);
    connect(bottom, &QAbstractButton::clicked, this, moveBottom);
    connect(del, &QAbstractButton::clicked, this, remove);
    buildMenu(moveUp, moveDown, moveTop, moveBottom, remove);
    connect(clear, &QAbstractButton::clicked, this, [this] {
        m_rules.clearRules();
        reload();
    });
}

int RuleListBox::selectedRow() const {
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid() || !m_view->selectionModel()->isSelected(current))
        return -1;
    return current.row();
}

void RuleListBox::buildMenu(const std::function<void()> &moveUp,
                            const std::function<void()> &moveDown,
                            const std::function<void()> &moveTop,
                            const std::function<void()> &moveBottom,
                            const std::function<void()> &remove) {
    auto *menu = new ListMenu(m_view, QStringLiteral("mnuRules"), tr("Rules list"));
    QAction *up = menu->addEntry(QStringLiteral("actRuleUp"), tr("Move &Up"), moveUp);
    QAction *down = menu->addEntry(QStringLiteral("actRuleDown"), tr("Move &Down"), moveDown);
    QAction *top = menu->addEntry(QStringLiteral("actRuleTop"), tr("Move to &Top"), moveTop);
    QAction *bottom =
        menu->addEntry(QStringLiteral("actRuleBottom"), tr("Move to &Bottom"), moveBottom);
    menu->addSeparator();
    QAction *del = menu->addEntry(QStringLiteral("actRuleDelete"), tr("De&lete"), remove);
    // Shown beside the entry only: the list's own Delete key does the work.
    del->setShortcut(QKeySequence::Delete);
    del->setShortcutContext(Qt::WidgetShortcut);
    QAction *copy = menu->addEntry(QStringLiteral("actCopyRuleLine"),
                                   tr("&Copy as Rules-File Line"), [this] { copyRuleLine(); });
    connect(menu, &QMenu::aboutToShow, this, [=, this] {
        const int row = selectedRow();
        const int last = m_model->rowCount() - 1;
        up->setEnabled(row > 0);
        top->setEnabled(row > 0);
        down->setEnabled(row >= 0 && row < last);
        bottom->setEnabled(row >= 0 && row < last);
        del->setEnabled(row >= 0);
        copy->setEnabled(row >= 0);
    });
}

void RuleListBox::copyRuleLine() {
    const int row = selectedRow();
    if (row < 0 || row >= m_rules.ruleCount())
        return;
    // The line exactly as a saved rules file holds it, for pasting into one.
    QGuiApplication::clipboard()->setText(RulesFile::ruleLine(m_rules.slot(row + 1)));
}

bool RuleListBox::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_view && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        m_delete->click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void RuleListBox::onSelected(int threshold, bool move, const std::function<void(qint16)> &op) {
    if (m_model->rowCount() < threshold)
        return;
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid() || !m_view->selectionModel()->isSelected(current))
        return; // nothing chosen: nothing to act on
    const int row = current.row();
    op(qint16(row + 1));
    reload();
    if (move) {
        const QModelIndex again = m_model->index(row, 0);
        if (again.isValid()) {
            m_view->setCurrentIndex(again);
            m_view->scrollTo(again);
        }
    }
}

} // namespace tallowin::ui
