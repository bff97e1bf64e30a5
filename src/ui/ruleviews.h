#pragma once

#include <QList>
#include <QWidget>

class QTabWidget;

namespace tallowin::ui {

class Mp3RulePage;
class RulePage;

// The Standard view: five tabbed pages (File Name, Extension, Auto Number, Letters, Misc), one
// shown at a time. Each tab carries the name "lblStandardTabs(index)" as its data, so tools
// that drive the program by name find it.
class StandardRuleView : public QWidget {
    Q_OBJECT
public:
    StandardRuleView(QWidget *popupHost, QWidget *parent);

    // Shows page `index`, gives its add button the focus, deselects every option and resets
    // the pages.
    void showTab(int index);
    int currentTab() const;
    const QList<RulePage *> &pages() const { return m_pages; }
    void deselectAll();
    void refresh();

Q_SIGNALS:
    // The add button of page `index` was pressed.
    void addClicked(int index);

private:
    // Resets the pages for page `index`, now shown.
    void pageShown(int index);

    QTabWidget *m_tabs = nullptr;
    QList<RulePage *> m_pages;
};

// The MP3 view: the MP3 page alone.
class Mp3RuleView : public QWidget {
    Q_OBJECT
public:
    Mp3RuleView(QWidget *popupHost, QWidget *parent);
    Mp3RulePage *page() const { return m_page; }

private:
    Mp3RulePage *m_page = nullptr;
};

} // namespace tallowin::ui
