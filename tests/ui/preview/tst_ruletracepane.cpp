// The pane under the preview list: moving to a row shows each rule's description and the name
// it produced, equal to the engine applying the rules one at a time in list order (the counter
// included, also after a tick sorted the rows anew), with the rule that left a placeholder or
// made a duplicate marked; rows from a list file say they have no rules; the pane is reached
// by Tab and by its label's Alt key, and opens the page of the preview on F1.
#include "engine/ruleengine.h"
#include "rulesfile/rulesfile.h"
#include "ui/errorwindow.h"
#include "ui/previewflow.h"
#include "ui/previewmodel.h"
#include "ui/previewwindow.h"
#include "ui/statuswindow.h"

#include <QFile>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <algorithm>

using namespace tallowin;
using namespace tallowin::ui;

namespace {

RuleTable tableOf(const QStringList &lines) {
    RuleTable table;
    for (const QString &line : lines) {
        RuleSlot rule;
        if (!RulesFile::parseRuleLine(line, rule))
            qFatal("bad rule line in test: %s", qPrintable(line));
        table.addRule(rule);
    }
    return table;
}

// Per file, in list order: "N. DESCRIPTION|NAME" for each rule, the engine applying the rules
// one at a time with one counter carried from file to file.
QMap<QString, QStringList> oneRuleAtATime(const RuleTable &rules, const QStringList &files) {
    NullErrorReporter errors;
    const RuleEngine engine(rules, errors);
    NumberingState counter;
    QMap<QString, QStringList> out;
    for (const QString &file : files) {
        const qsizetype dot = file.lastIndexOf(u'.');
        QString name = dot < 0 ? file : file.left(dot);
        QString ext = dot < 0 ? QString() : file.mid(dot + 1);
        for (int slot = 1; slot <= rules.ruleCount(); ++slot) {
            const QString joined = engine.applyRule(slot, name, ext, counter);
            out[file]
                << QStringLiteral("%1. %2|%3").arg(slot).arg(rules.slot(slot)[Description], joined);
            const qsizetype d = joined.lastIndexOf(u'.');
            name = joined.left(d);
            ext = joined.mid(d + 1);
        }
    }
    return out;
}

} // namespace

class TestRuleTracePane : public QObject {
    Q_OBJECT

    QWidget owner;
    ErrorWindow errors;
    StatusWindow status;
    PreviewWindow window{status, errors.reporter()};
    PreviewFlow flow{window, status, errors.reporter(), &owner};
    QTableView *list = nullptr;
    QTreeWidget *pane = nullptr;

    // The pane's lines below "Before the rules": "RULE|NAME", and the marked ones' notes.
    QStringList paneSteps(QStringList *notes = nullptr) {
        QStringList out;
        for (int i = 1; i < pane->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = pane->topLevelItem(i);
            out << item->text(0) + u'|' + item->text(1);
            if (notes && !item->text(2).isEmpty())
                *notes << QString::number(i) + u' ' + item->text(2);
        }
        return out;
    }
    // Makes the row of `oldName` current by keyboard, from the top of the list.
    void moveTo(const QString &oldName) {
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home, Qt::ControlModifier);
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            if (list->currentIndex().siblingAtColumn(0).data().toString() == oldName)
                return;
            QTest::keyClick(list, Qt::Key_Down);
        }
        QFAIL(qPrintable("no row " + oldName));
    }

private Q_SLOTS:
    void initTestCase() {
        list = window.findChild<QTableView *>(QStringLiteral("lstpreview"));
        pane = window.findChild<QTreeWidget *>(QStringLiteral("lstRuleTrace"));
        QVERIFY(list && pane);
        QVERIFY(!pane->accessibleName().isEmpty());
    }

    void paneShowsTheEnginesSteps_data() {
        QTest::addColumn<QStringList>("files"); // in list order
        QTest::addColumn<QStringList>("rules");
        QTest::addColumn<QMap<QString, QString>>("notes"); // file -> "LINE NOTE"
        QTest::newRow("replace-number-insert")
            << QStringList{"zeta_1.txt", "beach_day.jpg", "README", "a_b.tar.gz"}
            << QStringList{"STANDARDREPLACE|_| |0||||Underscores to spaces",
                           "STANDARDAUTOSTARTEND|End|3|2|5|||Number at the end",
                           "STANDARDINSERT|Trip |Start|||||Trip at the start"}
            << QMap<QString, QString>{};
        QTest::newRow("duplicate-made-by-the-second-rule")
            << QStringList{"IMG_002.JPG", "IMG_001.jpg", "other.png"}
            << QStringList{"STANDARDREPLACE|IMG_|Holiday |0||||Holiday",
                           "STANDARDREMOVE|4|End|||||Remove 4",
                           "STANDARDINSERT| (Crete)|End|||||Crete"}
            << QMap<QString, QString>{{"IMG_001.jpg", "2 duplicate"}};
        QTest::newRow("placeholder-left")
            << QStringList{"song.mp3"}
            << QStringList{"MP3|%Artist% - %SongName%||||||Tags",
                           "STANDARDINSERT| live|End|||||Live", "STANDARDMISCTRIM|||||||Trim"}
            << QMap<QString, QString>{{"song.mp3", "1 placeholder left"}};
    }
    void paneShowsTheEnginesSteps() {
        QFETCH(QStringList, files);
        QFETCH(QStringList, rules);
        using Notes = QMap<QString, QString>;
        QFETCH(Notes, notes);
        QTemporaryDir dir;
        std::vector<FileEntry> entries;
        for (const QString &name : files) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            FileEntry e;
            e.fileName = name;
            e.nativeName = name.toUtf8();
            entries.push_back(e);
        }
        const RuleTable table = tableOf(rules);
        QSignalSpy finished(&flow, &PreviewFlow::previewFinished);
        flow.preview(dir.path(), entries, table);
        QVERIFY(finished.wait(20000));
        QVERIFY(finished.first().first().toBool());
        QVERIFY(window.isVisible());

        const auto expected = oneRuleAtATime(table, files);
        const auto check = [&] {
            for (const QString &file : files) {
                moveTo(file);
                QStringList shown;
                QCOMPARE(paneSteps(&shown), expected[file]);
                QCOMPARE(pane->topLevelItem(0)->text(1), file);
                QCOMPARE(shown.join(u';'), notes.value(file));
            }
        };
        check();
        // A tick change sorts the rows by old name: each row keeps the counter of its place
        // in the list the preview was made from.
        moveTo(files.last());
        QTest::keyClick(list, Qt::Key_Space);
        QVERIFY(window.model()->review().sortedByOldName());
        check();
        window.cancel();
    }

    void rowsFromAListFileHaveNoRules() {
        std::vector<PreviewEntry> rows(1);
        rows[0].setOldName(QStringLiteral("a.txt"));
        rows[0].newName = QStringLiteral("b.txt");
        rows[0].checked = true;
        flow.showRows(std::move(rows));
        moveTo(QStringLiteral("a.txt"));
        QCOMPARE(pane->topLevelItemCount(), 1);
        QVERIFY(pane->topLevelItem(0)->text(0).contains(QStringLiteral("list file")));
        window.cancel();
        QCOMPARE(pane->topLevelItemCount(), 0);
    }

    void reachedByTabWithItsHelpPage() {
        std::vector<PreviewEntry> rows(1);
        rows[0].setOldName(QStringLiteral("a.txt"));
        rows[0].newName = QStringLiteral("b.txt");
        flow.showRows(std::move(rows));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Tab);
        QTRY_COMPARE(window.focusWidget(), static_cast<QWidget *>(pane));
        // Its label's mnemonic reaches it from anywhere in the window.
        list->setFocus();
        QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(window.focusWidget(), static_cast<QWidget *>(pane));
        QSignalSpy help(&window, &PreviewWindow::helpPageRequested);
        QTest::keyClick(pane, Qt::Key_F1);
        QCOMPARE(help.size(), 1);
        QCOMPARE(help.first().first().toString(), QStringLiteral("page13.html"));
        window.cancel();
    }
};

QTEST_MAIN(TestRuleTracePane)
#include "tst_ruletracepane.moc"
