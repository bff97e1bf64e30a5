#include "mainwindow_helper.h"

#include "ui/errorwindow.h"
#include "ui/previewwindow.h"
#include "ui/renamesummary.h"
#include "ui/rulearea.h"
#include "ui/undohistorywindow.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

using namespace tallowin;
using namespace tallowin::ui;
using namespace testing;

// What a screen reader finds: every control that takes the keyboard focus, in every window the
// program opens, has a name to be announced by; the lists announce their rows.
class TestAccessibility : public QObject {
    Q_OBJECT

    // What a screen reader would get wrong in the windows as they stand, one line a fault:
    // "fault: window/control (class)". Windows are found as they are, not from a list, so a new
    // window is checked as soon as it exists. Names are compared among the controls shown
    // together; hidden pages are walked when the test shows them.
    static QStringList faults() {
        QStringList out;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            // Qt's own pop-ups and tool tips carry no name; every window of ours does.
            if (top->objectName().isEmpty())
                continue;
            QList<QWidget *> widgets = top->findChildren<QWidget *>();
            widgets.prepend(top);
            QHash<QString, QStringList> shownByName;
            for (QWidget *w : std::as_const(widgets)) {
                if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
                    continue;
                const QString where = QStringLiteral("%1/%2 (%3)")
                                          .arg(top->objectName(), w->objectName(),
                                               QLatin1String(w->metaObject()->className()));
                QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
                const QString name = a ? a->text(QAccessible::Name).trimmed() : QString();
                if (name.isEmpty())
                    out << u"no name: "_qs + where;
                // A mnemonic is for the eye; "&Next" is read out as "ampersand Next".
                if (name.contains(u'&'))
                    out << u"\"&\" in its name \""_qs + name + u"\": "_qs + where;
                // A box called by what it holds ("/") does not say what it is for.
                const bool box = a && (a->role() == QAccessible::ComboBox ||
                                       a->role() == QAccessible::EditableText ||
                                       a->role() == QAccessible::SpinBox);
                const QString value = box ? a->text(QAccessible::Value).trimmed() : QString();
                if (!value.isEmpty() && name == value)
                    out << u"named by its value \""_qs + value + u"\": "_qs + where;
                // A focusable label is a look-alike: it has no role a reader can act on. Only
                // labels that hold links (followed by keyboard) may take the focus.
                if (auto *label = qobject_cast<QLabel *>(w);
                    label && !(label->textInteractionFlags() & Qt::LinksAccessibleByKeyboard))
                    out << u"label taking the focus: "_qs + where;
                if (!name.isEmpty() && w->isVisibleTo(top))
                    shownByName[name] << where;
            }
            for (auto it = shownByName.cbegin(); it != shownByName.cend(); ++it)
                if (it.value().size() > 1)
                    out << u"one name \""_qs + it.key() + u"\" for "_qs + it.value().join(u", ");
        }
        return out;
    }

    // Opens every window there is: each command of the toolbar and the rule area, the MP3
    // view, a preview, a rename summary and the error window.
    static void openEveryWindow(Fixture &f) {
        for (const char *command : {"cmdWizard", "cmdFromFile", "cmdHelp", "cmdLoad", "cmdSave"})
            f.get<QAbstractButton>(command)->click();
        f.w().rules().addRule(RuleKinds::Insert, QStringLiteral("x"), QStringLiteral("Start"));
        f.w().displayRules();
        f.w().preview();
        QTRY_VERIFY(f.app->previewWindow()->isVisible());
        RenameRun run;
        RenameOutcome failed;
        failed.oldBytes = "a.txt";
        failed.newName = QStringLiteral("xa.txt");
        failed.reason = QStringLiteral("permission denied");
        run.outcomes.push_back(failed);
        f.app->previewWindow()->summary()->setRun(run);
        f.app->previewWindow()->summary()->show();
        f.app->errors().report(Locations::PreviewRename, ErrorNumbers::TypeMismatch);
        f.app->showUndoHistory();
        QTRY_VERIFY(!f.app->undoHistoryWindow()->isLoading());
    }

    static QString cell(QWidget *view, int row, int column) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(view);
        if (!a || !a->tableInterface())
            return QStringLiteral("<no table>");
        QAccessibleInterface *c = a->tableInterface()->cellAt(row, column);
        return c ? c->text(QAccessible::Name) : QStringLiteral("<no cell>");
    }

private Q_SLOTS:
    // Every control that takes the focus, in every window, with each rule page shown in turn:
    // it has a name of its own, free of "&", that is not its value, and it is a real control.
    void everyWindowIsAnnouncedWell() {
        QTemporaryDir dir;
        makeFiles(dir.path(), {"a.txt", "b.txt"});
        Fixture f;
        f.chooseFolder(dir.path());
        openEveryWindow(f);

        QStringList found;
        auto *tabs = f.get<QTabWidget>("tabStandardPages");
        QVERIFY(tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            found << faults();
        }
        f.get<QAbstractButton>("cmdMP3")->click();
        found << faults();
        found.removeDuplicates();
        for (const QString &fault : std::as_const(found))
            qWarning("%s", qPrintable(fault));
        QVERIFY2(found.isEmpty(), "the faults are listed above");
    }

    // The rule pages are page tabs a reader announces, the shown one selected; the keyboard
    // moves between them from anywhere on the pages.
    void rulePagesAreTabs_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("to");
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        QTest::newRow("Ctrl+Tab") << 0 << int(Qt::Key_Tab) << ctrl << 1;
        QTest::newRow("Ctrl+Tab wraps") << 4 << int(Qt::Key_Tab) << ctrl << 0;
        QTest::newRow("Ctrl+Shift+Tab")
            << 0 << int(Qt::Key_Backtab) << (ctrl | Qt::ShiftModifier) << 4;
        QTest::newRow("Ctrl+PgDn") << 2 << int(Qt::Key_PageDown) << ctrl << 3;
        QTest::newRow("Ctrl+PgUp") << 0 << int(Qt::Key_PageUp) << ctrl << 4;
    }
    void rulePagesAreTabs() {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, to);
        Fixture f;
        f.click(QStringLiteral("lblStandardTabs(%1)").arg(from).toLatin1().constData());
        QCOMPARE(f.w().ruleArea()->currentPage(), from);
        // Anywhere on the page: here on its first option.
        auto *tabs = f.get<QTabWidget>("tabStandardPages");
        auto *option = tabs->currentWidget()->findChild<QRadioButton *>();
        QVERIFY(option);
        option->setFocus();
        QTRY_VERIFY(option->hasFocus());
        QTest::keyClick(option, Qt::Key(key), modifiers);
        QCOMPARE(f.w().ruleArea()->currentPage(), to);

        QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(tabs->tabBar());
        QCOMPARE(bar->role(), QAccessible::PageTabList);
        // The tabs come first among its parts; its scroll buttons follow.
        for (int i = 0; i < tabs->count(); ++i) {
            QAccessibleInterface *tab = bar->child(i);
            QCOMPARE(tab->role(), QAccessible::PageTab);
            QCOMPARE(tab->text(QAccessible::Name), tabs->tabText(i));
            // Qt marks the shown tab as its bar's focused part (newer Qt also as selected).
            QCOMPARE(tab->state().selected || tab->state().focused, i == to);
            // The name tools and tests drive the tab by stays with it.
            QCOMPARE(tabs->tabBar()->tabData(i).toString(),
                     QStringLiteral("lblStandardTabs(%1)").arg(i));
        }
    }

    // A new status is announced: the status line is named by it, and Qt tells a reader of
    // every change of a name. (Off screen no reader listens, so the name is what is seen.)
    void statusIsAnnounced_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("name");
        QTest::newRow("words") << u"3 files renamed"_qs << u"Status: 3 files renamed"_qs;
        QTest::newRow("cleared") << QString() << u"Status"_qs;
    }
    void statusIsAnnounced() {
        QFETCH(QString, status);
        QFETCH(QString, name);
        Fixture f;
        f.w().showStatus(u"Listing"_qs);
        f.w().showStatus(status);
        QAccessibleInterface *line = QAccessible::queryAccessibleInterface(f.get("lblStatusLine"));
        QCOMPARE(line->text(QAccessible::Name), name);
    }

    // Rows are announced by what they show; a tick is a state of the row's first cell.
    void listsAnnounceTheirRows() {
        QTemporaryDir dir;
        makeFiles(dir.path(), {"a.txt"});
        Fixture f;
        f.chooseFolder(dir.path());
        QWidget *files = f.get("lstFilesToRename");
        QCOMPARE(cell(files, 0, 0), QStringLiteral("a.txt"));
        QAccessibleInterface *tick =
            QAccessible::queryAccessibleInterface(files)->tableInterface()->cellAt(0, 0);
        QVERIFY(tick->state().checkable);
        QVERIFY(tick->state().checked);

        f.w().rules().addRule(RuleKinds::Insert, QStringLiteral("x"), QStringLiteral("Start"), {},
                              {}, {}, {}, QStringLiteral("File Name: Insert x at the start"));
        f.w().displayRules();
        // A tree view lays out its rows when the event loop runs.
        QTRY_COMPARE(cell(f.get("lstStandardRules"), 0, 0),
                     QStringLiteral("File Name: Insert x at the start"));
        f.w().preview();
        QTRY_VERIFY(f.app->previewWindow()->isVisible());
        QWidget *preview =
            f.app->previewWindow()->findChild<QWidget *>(QStringLiteral("lstpreview"));
        QCOMPARE(cell(preview, 0, 0), QStringLiteral("a.txt"));
        QCOMPARE(cell(preview, 0, 1), QStringLiteral("xa.txt"));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
