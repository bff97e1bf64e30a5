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

    // Shows page `index` and gives its add button the focus. Showing another page keeps what
    // the user left on the one shown and gives `index` back what was kept of it; showing the
    // page already shown clears it.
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
    int m_current = 0; // the page shown last, whose boxes are kept when another is shown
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
