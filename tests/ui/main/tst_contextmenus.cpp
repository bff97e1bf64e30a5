#include "mainwindow_helper.h"

#include "engine/ruletable.h"
#include "rulesfile/rulesfile.h"
#include "support/cli.h"
#include "ui/messagewindow.h"
#include "ui/previewflow.h"
#include "ui/previewmodel.h"
#include "ui/previewwindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

using namespace tallowin;
using namespace tallowin::ui;
using namespace testing;

namespace {

// Right-clicks row `row` of `view` (selecting it as a click does unless it is selected
// already; -1: beside the rows) and returns its menu once it shows.
QMenu *rightClick(QAbstractItemView *view, const char *menuName, int row) {
    // Below the rows when no row is to be hit.
    QPoint at(4, view->viewport()->height() - 4);
    if (row >= 0)
        at = view->visualRect(view->model()->index(row, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, at);
    auto *menu = view->findChild<QMenu *>(QLatin1String(menuName));
    // A platform that sends no menu request for a right-click gets the event a desktop sends.
    if (menu && !menu->isVisible()) {
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &e);
    }
    if (!menu || !QTest::qWaitFor([menu] { return menu->isVisible(); }))
        return nullptr;
    return menu;
}

QAction *entry(QMenu *menu, const QString &name) {
    auto *a = menu->findChild<QAction *>(name);
    if (!a)
        qWarning("no entry %s", qPrintable(name));
    return a;
}

// Chooses entry `name` of an open menu by its accelerator key, as a keyboard user does.
bool chooseByKey(QMenu *menu, const QString &name) {
    QAction *a = entry(menu, name);
    if (!a)
        return false;
    const QKeySequence key = QKeySequence::mnemonic(a->text());
    if (key.isEmpty())
        return false;
    QTest::keyClick(menu, Qt::Key(key[0].key()));
    return QTest::qWaitFor([menu] { return !menu->isVisible(); });
}

void selectRows(QAbstractItemView *view, const QList<int> &rows) {
    view->clearSelection();
    for (int r : rows)
        view->selectionModel()->select(view->model()->index(r, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (!rows.isEmpty())
        view->selectionModel()->setCurrentIndex(view->model()->index(rows.first(), 0),
                                                QItemSelectionModel::NoUpdate);
}

QString ticks(const FileListModel &model) {
    QString out;
    for (int r = 0; r < model.rowCount(); ++r)
        out += model.isChecked(r) ? u'x' : u'.';
    return out;
}

QString ticks(const PreviewModel &model) {
    QString out;
    for (const PreviewEntry &row : model.review().rows())
        out += row.checked ? u'x' : u'.';
    return out;
}

const QStringList EveryFileEntry = {"actTickSelected", "actUntickSelected", "actInvertSelected",
                                    "actOpenFolder"};
const QStringList EveryRuleEntry = {"actRuleUp",     "actRuleDown",   "actRuleTop",
                                    "actRuleBottom", "actRuleDelete", "actCopyRuleLine"};

// The entries of `menu` among `names` that are enabled, in the order of `names`.
QStringList enabledEntries(QMenu *menu, const QStringList &names) {
    QStringList out;
    for (const QString &n : names)
        if (QAction *a = entry(menu, n); a && a->isEnabled())
            out << n;
    return out;
}

} // namespace

// The menus of the file list, the rules list and the preview list, opened as a user opens them
// (right-click, Menu key, Shift+F10), on real files.
class TestContextMenus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileListTicksTheSelectedRows_data() {
        QTest::addColumn<QString>("before"); // ticks of a..e, x ticked
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("counted");
        const QStringList all = EveryFileEntry;
        QTest::newRow("tick") << "x.x.x" << QList<int>{1, 2, 3} << "actTickSelected" << all
                              << "xxxxx"
                              << "5 Files Selected";
        QTest::newRow("untick") << "x.x.x" << QList<int>{1, 2, 3} << "actUntickSelected" << all
                                << "x...x"
                                << "2 Files Selected";
        QTest::newRow("invert") << "x.x.x" << QList<int>{1, 2, 3} << "actInvertSelected" << all
                                << "xx.xx"
                                << "4 Files Selected";
        QTest::newRow("invert-apart")
            << "xxxxx" << QList<int>{0, 4} << "actInvertSelected"
            << QStringList{"actUntickSelected", "actInvertSelected", "actOpenFolder"} << ".xxx."
            << "3 Files Selected";
        QTest::newRow("tick-when-none-is")
            << "....." << QList<int>{0, 1} << "actTickSelected"
            << QStringList{"actTickSelected", "actInvertSelected", "actOpenFolder"} << "xx..."
            << "2 Files Selected";
    }
    void fileListTicksTheSelectedRows() {
        QFETCH(QString, before);
        QFETCH(QList<int>, selected);
        QFETCH(QString, action);
        QFETCH(QStringList, enabled);
        QFETCH(QString, after);
        QFETCH(QString, counted);
        QTemporaryDir dir;
        makeFiles(dir.path(), {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"});
        Fixture f;
        f.chooseFolder(dir.path());
        for (int r = 0; r < before.size(); ++r)
            f.model().setChecked(r, before[r] == u'x');
        auto *list = f.get<QTableView>("lstFilesToRename");
        // The right-click lands on a selected row, which keeps the selection as it is.
        selectRows(list, selected);
        QMenu *menu = rightClick(list, "mnuFiles", selected.last());
        QVERIFY(menu);
        QCOMPARE(enabledEntries(menu, EveryFileEntry), enabled);
        entry(menu, action)->trigger();
        QCOMPARE(ticks(f.model()), after);
        QCOMPARE(f.text("lblFilesSelected"), counted);
    }

    // The folder goes to the desktop's file manager (the test's recorder here); a folder
    // removed since it was listed cannot be shown, and the entry says so by being disabled.
    void fileListOpensTheFolder() {
        QTemporaryDir dir;
        makeFiles(dir.path(), {"a.txt"});
        Fixture f;
        f.chooseFolder(dir.path());
        auto *list = f.get<QTableView>("lstFilesToRename");
        QMenu *menu = rightClick(list, "mnuFiles", 0);
        QVERIFY(menu);
        QVERIFY(chooseByKey(menu, QStringLiteral("actOpenFolder")));
        QCOMPARE(f.urls.opened, QList<QUrl>{QUrl::fromLocalFile(f.files().folder())});
        QCOMPARE(QDir(f.urls.opened.first().toLocalFile()), QDir(dir.path()));

        QVERIFY(dir.remove());
        menu = rightClick(list, "mnuFiles", 0);
        QVERIFY(menu);
        QVERIFY(!entry(menu, QStringLiteral("actOpenFolder"))->isEnabled());
        menu->hide();
        QCOMPARE(f.urls.opened.size(), 1);
    }

    // From the keyboard: the Menu key and Shift+F10 open the menu at the current row, and an
    // entry's letter chooses it. The sort entries are there too.
    void fileListMenuByKeyboard_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("menu-key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("shift-f10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }
    void fileListMenuByKeyboard() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QTemporaryDir dir;
        makeFiles(dir.path(), {"a.txt", "b.txt", "c.txt"});
        Fixture f;
        f.chooseFolder(dir.path());
        auto *list = f.get<QTableView>("lstFilesToRename");
        QApplication::setActiveWindow(&f.w());
        list->setFocus(Qt::TabFocusReason);
        list->setCurrentIndex(f.model().index(1, 0)); // b.txt, selected
        QTest::keyClick(list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        auto *menu = list->findChild<QMenu *>(QStringLiteral("mnuFiles"));
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(menu->actions().contains(list->actions().value(0))); // the sorts
        QVERIFY(chooseByKey(menu, QStringLiteral("actUntickSelected")));
        QCOMPARE(ticks(f.model()), QStringLiteral("x.x"));
    }

    // Each entry of the rules list's menu does what its button does, on the rule selected:
    // the highlight stays at the same place in the list afterwards.
    void rulesListMenuMovesAndDeletes_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QString>("after");
        const QStringList all = EveryRuleEntry;
        const QStringList first = {"actRuleDown", "actRuleBottom", "actRuleDelete",
                                   "actCopyRuleLine"};
        const QStringList last = {"actRuleUp", "actRuleTop", "actRuleDelete", "actCopyRuleLine"};
        QTest::newRow("up") << 1 << "actRuleUp" << all << "BACD";
        QTest::newRow("down") << 1 << "actRuleDown" << all << "ACBD";
        QTest::newRow("top") << 2 << "actRuleTop" << all << "CABD";
        QTest::newRow("bottom") << 1 << "actRuleBottom" << all << "ACDB";
        QTest::newRow("delete") << 1 << "actRuleDelete" << all << "ACD";
        QTest::newRow("first-moves-down-only") << 0 << "actRuleDown" << first << "BACD";
        QTest::newRow("last-moves-up-only") << 3 << "actRuleTop" << last << "DABC";
    }
    void rulesListMenuMovesAndDeletes() {
        QFETCH(int, selected);
        QFETCH(QString, action);
        QFETCH(QStringList, enabled);
        QFETCH(QString, after);
        Fixture f;
        for (const char *name : {"A", "B", "C", "D"})
            f.w().rules().addRule(RuleKinds::SetTo, QLatin1String(name), {}, {}, {}, {}, {},
                                  QLatin1String(name));
        f.w().displayRules();
        auto *list = f.get<QAbstractItemView>("lstStandardRules");
        QMenu *menu = rightClick(list, "mnuRules", selected);
        QVERIFY(menu);
        QCOMPARE(list->currentIndex().row(), selected);
        QCOMPARE(enabledEntries(menu, EveryRuleEntry), enabled);
        entry(menu, action)->trigger();
        menu->hide();
        QCOMPARE(f.rules().join(QString()), after);
        QCOMPARE(f.w().rules().ruleCount(), after.size());
        if (action != u"actRuleDelete")
            QCOMPARE(list->currentIndex().row(), selected);
    }

    // Nothing selected (an empty list, or a click beside the rows): nothing is enabled.
    void rulesListMenuWithoutASelection() {
        Fixture f;
        auto *list = f.get<QAbstractItemView>("lstStandardRules");
        QMenu *menu = rightClick(list, "mnuRules", -1);
        QVERIFY(menu);
        QCOMPARE(enabledEntries(menu, EveryRuleEntry), QStringList());
        menu->hide();
    }

    // The clipboard gets the very line a saved rules file holds for the rule, also for a rule
    // whose fields the file writes escaped.
    void rulesListCopiesTheRulesFileLine_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("replace") << QStringList{
            RuleKinds::Replace, "a, b", " c", "1", "", "", "", "File Name: Replace a, b with  c"};
        QTest::newRow("pattern-with-bar")
            << QStringList{RuleKinds::Regex, "(x|y)%", "z", "0", "0", "", "", "File Name: x|y"};
    }
    void rulesListCopiesTheRulesFileLine() {
        QFETCH(QStringList, fields);
        QTemporaryDir dir;
        Fixture f;
        f.w().rules().addRule(RuleKinds::MiscTrim, {}, {}, {}, {}, {}, {},
                              QStringLiteral("Misc: trim"));
        f.w().rules().addRule(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5],
                              fields[6], fields[7]);
        f.w().displayRules();
        CollectingErrorReporter errors;
        QCOMPARE(
            RulesFile::write(dir.path(), QStringLiteral("saved"), f.w().rules(), errors).outcome,
            RulesFile::WriteOutcome::Written);
        QFile saved(dir.filePath(QStringLiteral("saved.rul")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = saved.readAll().split('\n');
        QVERIFY(lines.size() >= 2);
        QByteArray expected = lines[1];
        expected.chop(1); // its CR

        QApplication::clipboard()->clear();
        auto *list = f.get<QAbstractItemView>("lstStandardRules");
        QMenu *menu = rightClick(list, "mnuRules", 1);
        QVERIFY(menu);
        QVERIFY(chooseByKey(menu, QStringLiteral("actCopyRuleLine")));
        QCOMPARE(QApplication::clipboard()->text().toUtf8(), expected);
        QCOMPARE(f.w().rules().ruleCount(), 2); // copying leaves the rules as they were
    }

    // Ticking the selected rows of the preview goes through the review one row at a time: a
    // tick that would make a duplicate is refused with the message a click gets, the others
    // are taken, and the rename renames what is ticked, overwriting nothing.
    void previewTicksTheSelectedRows() {
        QTemporaryDir dir;
        makeFiles(dir.path(), {"a.txt", "b.TXT", "c.txt", "d.txt"});
        Fixture f;
        f.chooseFolder(dir.path());
        // a and b both become "x.txt" (the second unticked as a duplicate).
        f.w().rules().addRule(RuleKinds::Replace, QStringLiteral("a"), QStringLiteral("x"),
                              QStringLiteral("0"));
        f.w().rules().addRule(RuleKinds::Replace, QStringLiteral("b"), QStringLiteral("x"),
                              QStringLiteral("0"));
        f.w().rules().addRule(RuleKinds::Replace, QStringLiteral("c"), QStringLiteral("c2"),
                              QStringLiteral("0"));
        f.w().rules().addRule(RuleKinds::Replace, QStringLiteral("d"), QStringLiteral("d2"),
                              QStringLiteral("0"));
        f.w().displayRules();
        QSignalSpy finished(f.app->previewFlow(), &PreviewFlow::previewFinished);
        f.app->preview();
        QVERIFY(finished.wait(10000));
        PreviewWindow *preview = f.app->previewWindow();
        const PreviewModel &rows = *preview->model();
        QCOMPARE(ticks(rows), QStringLiteral("x.xx"));
        auto *list = preview->findChild<QTableView *>(QStringLiteral("lstpreview"));
        QVERIFY(list);

        // Untick c and d, then tick everything back: b is refused, c and d come back.
        selectRows(list, {2, 3});
        QMenu *menu = rightClick(list, "mnuPreview", 3);
        QVERIFY(menu);
        QVERIFY(!entry(menu, QStringLiteral("actPreviewTickSelected"))->isEnabled());
        QVERIFY(chooseByKey(menu, QStringLiteral("actPreviewUntickSelected")));
        QCOMPARE(ticks(rows), QStringLiteral("x..."));
        QCOMPARE(preview->findChild<QLabel *>(QStringLiteral("lblFilesSelected"))->text(),
                 QStringLiteral("1 Files Selected"));

        list->selectAll();
        menu = rightClick(list, "mnuPreview", 0);
        QVERIFY(menu);
        QVERIFY(entry(menu, QStringLiteral("actPreviewTickSelected"))->isEnabled());
        QVERIFY(chooseByKey(menu, QStringLiteral("actPreviewTickSelected")));
        QStringList states;
        for (const PreviewEntry &row : rows.review().rows())
            states << row.oldName() + (row.checked ? u'+' : u'-');
        QCOMPARE(states, (QStringList{"a.txt+", "b.TXT-", "c.txt+", "d.txt+"}));
        QTRY_VERIFY(f.app->messageWindow()->isVisible());
        QCOMPARE(f.app->messageWindow()->message(), DuplicateRefusedMessage);
        QCOMPARE(preview->findChild<QLabel *>(QStringLiteral("lblFilesSelected"))->text(),
                 QStringLiteral("3 Files Selected"));

        // Edit Name opens the clicked row's new name for typing; Escape leaves it as it was.
        menu = rightClick(list, "mnuPreview", 2);
        QVERIFY(menu);
        QVERIFY(chooseByKey(menu, QStringLiteral("actEditName")));
        QPointer<QLineEdit> editor;
        QTRY_VERIFY((editor = list->viewport()->findChild<QLineEdit *>()) && editor->isVisible());
        const QString before = rows.review().rows()[size_t(rows.sourceRow(2))].newName;
        QCOMPARE(editor->text(), before);
        QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_VERIFY(editor.isNull() || !editor->isVisible());
        QCOMPARE(rows.review().rows()[size_t(rows.sourceRow(2))].newName, before);

        QVERIFY(f.listAfter([&] {
            QTest::mouseClick(preview->findChild<QPushButton *>(QStringLiteral("cmdRename")),
                              Qt::LeftButton);
        }));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
                 (QStringList{"b.TXT", "c2.txt", "d2.txt", "x.txt"}));
    }

    // Copy gives one "old<TAB>new" line per selected row. A name with a control character or
    // bytes that are not UTF-8 is written as the command line's preview writes it; any other
    // name exactly as it is, backslash and all.
    void previewCopiesOldAndNewNames() {
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path());
        makeFiles(folder, {"tab\there.txt", "bad\xff.txt", "back\\slash.txt", "plain.txt"});
        Fixture f;
        f.chooseFolder(dir.path());
        const QString rule = QStringLiteral("STANDARDINSERT|new |Start|||||File Name: Insert");
        RuleSlot slot;
        QVERIFY(RulesFile::parseRuleLine(rule, slot));
        f.w().rules().addRule(slot);
        f.w().displayRules();
        QSignalSpy finished(f.app->previewFlow(), &PreviewFlow::previewFinished);
        f.app->preview();
        QVERIFY(finished.wait(10000));
        auto *list = f.app->previewWindow()->findChild<QTableView *>(QStringLiteral("lstpreview"));
        list->selectAll();
        QApplication::clipboard()->clear();
        QMenu *menu = rightClick(list, "mnuPreview", 0);
        QVERIFY(menu);
        QVERIFY(chooseByKey(menu, QStringLiteral("actCopyOldAndNew")));
        const QByteArray copied = QApplication::clipboard()->text().toUtf8();

        // The command line's preview of the same folder: TICK, OLD, NEW per row.
        const test::CliRun cli = test::runCli({"preview", "--rule", rule, dir.path()});
        QCOMPARE(cli.status, 0);
        QList<QByteArray> expected;
        for (const QByteArray &line : cli.lines()) {
            const QList<QByteArray> fields = line.split('\t');
            QVERIFY(fields.size() >= 3);
            expected << fields[1] + '\t' + fields[2];
        }
        // The one name with a backslash and nothing else to escape is copied as it is.
        QVERIFY(expected.removeOne("back\\\\slash.txt\tnew back\\\\slash.txt"));
        expected << "back\\slash.txt\tnew back\\slash.txt";
        QVERIFY(copied.endsWith('\n'));
        QList<QByteArray> lines = copied.chopped(1).split('\n');
        const QList<QByteArray> shown = lines;
        std::sort(lines.begin(), lines.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(lines, expected);
        QVERIFY(expected.contains("tab\\there.txt\tnew tab\\there.txt"));
        QVERIFY(expected.contains("bad\\xFF.txt\tnew bad\\xFF.txt"));

        // Only the rows selected, in the order shown.
        selectRows(list, {3, 1});
        QCOMPARE(f.app->previewWindow()->selectedNamesText().toUtf8(),
                 shown[1] + '\n' + shown[3] + '\n');
        // With no row selected there is nothing to copy.
        list->clearSelection();
        menu = rightClick(list, "mnuPreview", -1);
        QVERIFY(menu);
        for (const char *name : {"actPreviewTickSelected", "actPreviewUntickSelected",
                                 "actCopyOldAndNew", "actEditName"})
            QVERIFY2(!entry(menu, QLatin1String(name))->isEnabled(), name);
        menu->hide();
    }

    // Every entry of every menu has a name, an accelerator, and a menu of its own name.
    void everyEntryHasANameAndAKey() {
        QTemporaryDir dir;
        makeFiles(dir.path(), {"a.txt"});
        Fixture f;
        f.chooseFolder(dir.path());
        QWidget *preview = f.openWindow(QStringLiteral("frmPreviewStandard"));
        QVERIFY(preview);
        for (QWidget *w : {static_cast<QWidget *>(&f.w()), preview}) {
            const auto menus = w->findChildren<QMenu *>();
            for (QMenu *menu : menus) {
                if (menu->objectName() == u"mnuUndo")
                    continue;
                QVERIFY(!menu->objectName().isEmpty());
                QStringList keys;
                for (QAction *a : menu->actions()) {
                    if (a->isSeparator())
                        continue;
                    QVERIFY2(!a->objectName().isEmpty(), qPrintable(a->text()));
                    const QKeySequence key = QKeySequence::mnemonic(a->text());
                    QVERIFY2(!key.isEmpty(), qPrintable(a->text()));
                    QVERIFY2(!keys.contains(key.toString()), qPrintable(a->text()));
                    keys << key.toString();
                }
            }
        }
    }
};

QTEST_MAIN(TestContextMenus)
#include "tst_contextmenus.moc"
