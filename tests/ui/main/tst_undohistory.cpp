#include "mainwindow_helper.h"

#include "journal/journal.h"
#include "ui/messagewindow.h"
#include "ui/undoflow.h"
#include "ui/undohistorywindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace tallowin;
using namespace tallowin::ui;
using namespace testing;

namespace {

QMessageBox *confirmation() {
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String("msgUndoLastRename") && w->isVisible())
            return qobject_cast<QMessageBox *>(w);
    return nullptr;
}

QStringList column(const QTableWidget *table, int c) {
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r)
        out << table->item(r, c)->text();
    return out;
}

} // namespace

class TestUndoHistory : public QObject {
    Q_OBJECT
    QTemporaryDir m_state;

    // Opens the history the way the row says and waits for its list.
    static UndoHistoryWindow *open(Fixture &f, const QString &way) {
        QApplication::setActiveWindow(&f.w());
        f.get<QWidget>("lstFilesToRename")->setFocus();
        if (way == u"shortcut")
            QTest::keyClick(&f.w(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        else
            f.get<QToolButton>("cmdUndo")
                ->menu()
                ->findChild<QAction *>(QStringLiteral("actUndoHistory"))
                ->trigger();
        UndoHistoryWindow *w = nullptr;
        if (!QTest::qWaitFor([&] { return (w = f.app->undoHistoryWindow()) && w->isVisible(); }))
            return nullptr;
        if (!QTest::qWaitFor([&] { return !w->isLoading() && w->table()->rowCount() > 0; }))
            return nullptr;
        return w;
    }

private Q_SLOTS:
    void init() {
        QDir(m_state.path()).removeRecursively();
        QDir().mkpath(m_state.path());
        qputenv("XDG_STATE_HOME", QFile::encodeName(m_state.path()));
    }

    // Any run of the list is taken back, not only the newest: after three runs, the second
    // one goes back from the window through the same confirmation as Undo Last Rename, its
    // file alone changes on disk, and the window and the main status line tell it.
    void undoesAnOlderRun_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("ctrl-shift-z") << "shortcut";
        QTest::newRow("undo-menu") << "menu";
    }
    void undoesAnOlderRun() {
        QFETCH(QString, way);
        QTemporaryDir dir;
        makeFiles(dir.path(), {"a.txt", "c.txt", "e.txt"});
        Fixture f;
        f.chooseFolder(dir.path());
        journalledRename(dir.path(), {"a.txt>b.txt"});
        journalledRename(dir.path(), {"c.txt>d.txt"});
        journalledRename(dir.path(), {"e.txt>f.txt"});

        UndoHistoryWindow *history = open(f, way);
        QVERIFY(history);
        QTableWidget *table = history->table();
        // Newest first, each with its folder, files and state, as the command line lists them.
        QCOMPARE(column(table, 0), (QStringList{"3", "2", "1"}));
        QCOMPARE(column(table, 2), QStringList(3, QDir::toNativeSeparators(dir.path())));
        QCOMPARE(column(table, 3), (QStringList{"1", "1", "1"}));
        QCOMPARE(column(table, 4), (QStringList{"complete", "complete", "complete"}));

        table->setFocus();
        table->selectRow(1);
        QCOMPARE(history->selectedRun(), 2);
        auto *undo = history->findChild<QPushButton *>(QStringLiteral("cmdUndoRun"));
        QVERIFY(undo->isEnabled());
        QTest::mouseClick(undo, Qt::LeftButton);
        QMessageBox *box = nullptr;
        QTRY_VERIFY((box = confirmation()) != nullptr);
        QVERIFY2(box->text().contains(QStringLiteral("1 file goes back to its old name.")),
                 qPrintable(box->text()));
        QVERIFY(f.listAfter([&] {
            QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("cmdUndoConfirm")),
                              Qt::LeftButton);
        }));
        QTRY_VERIFY(f.app->messageWindow()->isVisible());
        QCOMPARE(f.app->messageWindow()->message(),
                 QStringLiteral("1 file went back to its old name."));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
                 (QStringList{"b.txt", "c.txt", "f.txt"}));
        QCOMPARE(f.names(), (QStringList{"b.txt", "c.txt", "f.txt"}));

        const QString said = QStringLiteral("Undo in %1: 1 file went back to its old name.")
                                 .arg(QDir::toNativeSeparators(dir.path()));
        QCOMPARE(f.w().status(), said);
        QCOMPARE(history->status(), said);
        // The undo is a run of its own, and the run it undid cannot be undone twice.
        QTRY_COMPARE(column(table, 0), (QStringList{"4", "3", "2", "1"}));
        QCOMPARE(column(table, 4), (QStringList{"complete", "complete", "undone", "complete"}));
        table->selectRow(2);
        QVERIFY(!undo->isEnabled());
        table->selectRow(1);
        QVERIFY(undo->isEnabled());
    }

    // F1 anywhere in the window opens the page that tells of it, and the page is there.
    void f1OpensItsPage() {
        QTemporaryDir dir;
        makeFiles(dir.path(), {"a.txt"});
        journalledRename(dir.path(), {"a.txt>b.txt"});
        Fixture f;
        UndoHistoryWindow *history = open(f, QStringLiteral("shortcut"));
        QVERIFY(history);
        QApplication::setActiveWindow(history);
        history->table()->setFocus();
        QTest::keyClick(history->table(), Qt::Key_F1);
        QTRY_COMPARE(f.urls.opened.size(), 1);
        QCOMPARE(f.urls.opened.first().fileName(), QStringLiteral("safety.html"));
        QVERIFY(QFile::exists(QStringLiteral(TALLOWIN_SOURCE_DIR "/help/safety.html")));
    }
};

QTEST_MAIN(TestUndoHistory)
#include "tst_undohistory.moc"
