#include "ui/ruleviews.h"

#include "shell/coretext.h"
#include "ui/rulepage.h"
#include "ui/widgets.h"

#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tallowin::ui {

StandardRuleView::StandardRuleView(QWidget *popupHost, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pctTabs"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // A real tab widget: readers announce page tabs and the selected one; arrows move between
    // the tabs, Ctrl+Tab and Ctrl+Shift+Tab between the pages.
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabStandardPages"));
    m_tabs->setDocumentMode(true);
    nameControl(m_tabs, tr("Rule pages"));
    nameControl(m_tabs->tabBar(), tr("Rule pages"));
    for (const RulePageInfo &info : rulePages()) {
        if (info.id == RulePageId::Mp3)
            continue;
        const int i = int(m_pages.size());
        auto *page = new RulePage(info, {}, popupHost, m_tabs);
        connect(page, &RulePage::addClicked, this, [this, i] { Q_EMIT addClicked(i); });
        connect(page, &RulePage::optionSelected, page, &RulePage::refresh);
        m_pages.append(page);
        m_tabs->addTab(page, coreText(info.caption));
        m_tabs->tabBar()->setTabData(i, QStringLiteral("lblStandardTabs(%1)").arg(i));
        m_tabs->setTabToolTip(i, tr("Show the %1 rules").arg(coreText(info.caption)));
    }
    v->addWidget(m_tabs);
    connect(m_tabs, &QTabWidget::currentChanged, this, &StandardRuleView::pageShown);
    // A click on the tab already shown resets its page too.
    connect(m_tabs, &QTabWidget::tabBarClicked, this, [this](int index) {
        if (index == m_tabs->currentIndex())
            pageShown(index);
    });

    auto *next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), this);
    next->setContext(Qt::WidgetWithChildrenShortcut);
    connect(next, &QShortcut::activated, this,
            [this] { showTab((currentTab() + 1) % int(m_pages.size())); });
    auto *previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), this);
    previous->setContext(Qt::WidgetWithChildrenShortcut);
    connect(previous, &QShortcut::activated, this,
            [this] { showTab((currentTab() + int(m_pages.size()) - 1) % int(m_pages.size())); });
}

int StandardRuleView::currentTab() const {
    return m_tabs->currentIndex();
}

void StandardRuleView::showTab(int index) {
    if (index < 0 || index >= m_pages.size())
        return;
    if (index == m_tabs->currentIndex())
        pageShown(index);
    else
        m_tabs->setCurrentIndex(index); // pageShown follows
}

void StandardRuleView::pageShown(int index) {
    if (index < 0 || index >= m_pages.size())
        return;
    // Another page keeps what the user left on this one; the tab of the page shown, and the
    // refresh after an add, clear it.
    const bool leaving = index != m_current;
    if (leaving && m_current >= 0 && m_current < m_pages.size())
        m_pages[m_current]->keepState();
    m_current = index;
    // Moving along the tabs with the arrows keeps the focus there; otherwise the page's add
    // button takes it, ready for the rule.
    if (!m_tabs->tabBar()->hasFocus())
        m_pages[index]->addButton()->setFocus(Qt::OtherFocusReason);
    deselectAll();
    refresh();
    if (leaving)
        m_pages[index]->restoreKept();
}

void StandardRuleView::deselectAll() {
    for (RulePage *p : std::as_const(m_pages))
        p->deselectAll();
}

void StandardRuleView::refresh() {
    for (RulePage *p : std::as_const(m_pages))
        p->refresh();
}

Mp3RuleView::Mp3RuleView(QWidget *popupHost, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pctMP3"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_page = new Mp3RulePage(popupHost, this);
    connect(m_page, &RulePage::optionSelected, m_page, &RulePage::refresh);
    outer->addWidget(m_page);
}

} // namespace tallowin::ui
