#include "ui/rulearea.h"

#include "ui/rulelayouts.h"
#include "ui/rulelist.h"
#include "ui/rulepage.h"
#include "ui/ruleviews.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <iterator>

namespace tallowin::ui {

RuleArea::RuleArea(RuleTable &rules, ErrorReporter &errors, QWidget *parent)
    : QWidget(parent), m_rules(rules) {
    setObjectName(QStringLiteral("fraRules"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    m_views = new QStackedWidget(this);
    m_standard = new StandardRuleView(this, m_views);
    m_mp3 = new Mp3RuleView(this, m_views);
    m_views->addWidget(m_standard);
    m_views->addWidget(m_mp3);
    m_views->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The pages scroll sideways when the divider makes the rule side narrow, so their long
    // rows do not hold the file list narrow.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrRulePages"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidget(m_views);
    scroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    scroll->setFixedHeight(m_views->sizeHint().height() +
                           scroll->horizontalScrollBar()->sizeHint().height());
    scroll->setMinimumWidth(fontMetrics().averageCharWidth() * 30);
    layout->addWidget(scroll);
    m_list = new RuleListBox(rules, errors, this);
    layout->addWidget(m_list, 1);

    m_pages = m_standard->pages();
    m_pages.append(m_mp3->page());
    for (const RulePage *p : std::as_const(m_pages))
        p->addHelp(m_help);
    m_help.insert(m_list->view()->objectName(), rulePage(RulePageId::Mp3).help);
    // Every other control of a page (its add button, a picker's box), the tab that shows it and
    // the buttons beside the rules list open the same pages.
    for (const RulePage *p : std::as_const(m_pages))
        m_help.insert(p->objectName(), p->info().help);
    for (int i = 0; i < m_standard->pages().size(); ++i)
        m_help.insert(QStringLiteral("lblStandardTabs(%1)").arg(i),
                      m_standard->pages().at(i)->info().help);
    m_help.insert(m_list->objectName(), rulePage(RulePageId::Mp3).help);

    connect(m_standard, &StandardRuleView::addClicked, this,
            [this](int page) { addSelected(page); });
    // The MP3 page is not reset after an add: a second press stores the same rule again.
    connect(m_mp3->page(), &RulePage::addClicked, this, [this] { addSelected(-1); });

    showStandardTab(FileNamePage);
    m_mp3->page()->refresh();
}

void RuleArea::displayRules() {
    m_list->reload();
}

void RuleArea::showStandardTab(int index) {
    m_standard->showTab(index);
}

int RuleArea::currentPage() const {
    return m_standard->currentTab();
}

bool RuleArea::mp3ViewShown() const {
    return m_views->currentWidget() == m_mp3;
}

void RuleArea::switchToStandardView() {
    switchView(0);
}

void RuleArea::switchToMp3View() {
    switchView(1);
}

void RuleArea::switchView(int view) {
    // As between two pages: the view left keeps its page's values for the user's return.
    const bool leaving = view != m_views->currentIndex();
    RulePage *standardPage = m_standard->pages().value(m_standard->currentTab());
    RulePage *left = mp3ViewShown() ? m_mp3->page() : standardPage;
    RulePage *shown = view == 1 ? m_mp3->page() : standardPage;
    if (leaving)
        left->keepState();
    m_views->setCurrentIndex(view);
    m_standard->deselectAll();
    m_mp3->page()->deselectAll();
    m_mp3->page()->refresh();
    m_standard->refresh();
    if (leaving)
        shown->restoreKept();
}

std::vector<RuleDraft> RuleArea::drafts() const {
    std::vector<RuleDraft> out;
    for (const RulePage *p : m_pages) {
        std::vector<RuleDraft> page = p->drafts();
        out.insert(out.end(), std::make_move_iterator(page.begin()),
                   std::make_move_iterator(page.end()));
    }
    return out;
}

void RuleArea::addSelected(int pageToShow) {
    // A refused rule is not stored, and the page keeps its values so they can be mended.
    for (RulePage *p : std::as_const(m_pages)) {
        for (const RuleDraft &d : p->drafts()) {
            if (const auto refusal = refusalOf(d)) {
                p->focusParam(d.kind, refusal->param, refusal->position);
                Q_EMIT messageRequested(refusal->message);
                return;
            }
        }
    }
    addDrafts(drafts(), m_rules);
    displayRules();
    if (pageToShow >= 0)
        showStandardTab(pageToShow);
}

} // namespace tallowin::ui
