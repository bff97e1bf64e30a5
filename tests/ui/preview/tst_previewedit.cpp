#include "rename/previewstatus.h"
#include "ui/errorwindow.h"
#include "ui/messagewindow.h"
#include "ui/previewflow.h"
#include "ui/previewmodel.h"
#include "ui/previewwindow.h"
#include "ui/statuswindow.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace tallowin;
using namespace tallowin::ui;

Q_DECLARE_METATYPE(tallowin::PreviewStatus)

// New names typed by hand in the preview window, over files in a real folder.
class TestPreviewEdit : public QObject {
    Q_OBJECT

    QWidget owner; // stands in for the main window
    ErrorWindow errors;
    MessageWindow messages;
    StatusWindow status;
    PreviewWindow preview{status, errors.reporter()};
    std::unique_ptr<PreviewFlow> flow;
    QTemporaryDir dir;

    void touch(const QString &name) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(name.toUtf8());
    }
    QStringList onDisk() const {
        return QDir(dir.path())
            .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
    QTableView *list() const {
        return preview.findChild<QTableView *>(QStringLiteral("lstpreview"));
    }
    // The editor open on a new name; null when none is.
    QLineEdit *editorShown() const {
        for (QLineEdit *e : list()->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                return e;
        return nullptr;
    }
    const PreviewModel &model() const { return *preview.model(); }
    // The row shown for the file `oldName`; -1 when none.
    int rowOf(const QString &oldName) const {
        for (int r = 0; r < model().rowCount(); ++r)
            if (model().index(r, 0).data().toString() == oldName)
                return r;
        return -1;
    }
    const PreviewEntry &entry(const QString &oldName) const {
        return model().review().rows()[size_t(model().sourceRow(rowOf(oldName)))];
    }
    // Previews the ticked files of the folder with the rule inserting "new " at the start;
    // `unticked` are listed but left out of the rename.
    void runPreview(const QStringList &unticked = {}) {
        DirectoryFilter filter;
        CollectingErrorReporter listErrors;
        std::vector<FileEntry> files = listDirectory(dir.path(), filter, listErrors).rows.entries();
        for (auto &f : files)
            f.checked = !unticked.contains(f.fileName);
        RuleTable rules;
        rules.addRule(RuleKinds::Insert, QStringLiteral("new "), QStringLiteral("Start"));
        QSignalSpy finished(flow.get(), &PreviewFlow::previewFinished);
        flow->preview(dir.path(), files, rules);
        if (flow->dropEditsQuestion())
            return;
        QVERIFY(finished.wait(20000));
        QVERIFY(preview.isVisible());
    }
    // Opens the editor of `oldName`'s new name by F2 in the list, types `text` and presses Enter.
    void typeName(const QString &oldName, const QString &text) {
        const int row = rowOf(oldName);
        QVERIFY(row >= 0);
        preview.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&preview));
        list()->setFocus();
        list()->setCurrentIndex(model().index(row, 0));
        QTest::keyClick(list(), Qt::Key_F2);
        QTRY_VERIFY(editorShown());
        QPointer<QLineEdit> editor = editorShown();
        QCOMPARE(editor->text(), entry(oldName).newName);
        editor->selectAll();
        if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Backspace);
        else
            QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(editor.isNull() || !editor->isVisible());
    }
    void clickRename() {
        QSignalSpy renamed(&preview, &PreviewWindow::renameFinished);
        QTest::mouseClick(preview.findChild<QPushButton *>(QStringLiteral("cmdRename")),
                          Qt::LeftButton);
        QVERIFY(renamed.wait(20000));
    }

private Q_SLOTS:
    void initTestCase() {
        connect(&preview, &PreviewWindow::messageRequested, &messages, &MessageWindow::showMessage);
        preview.findChild<QCheckBox *>(QStringLiteral("chkAllowSwaps"))->setChecked(false);
    }
    void init() {
        QVERIFY(dir.isValid());
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files))
            QVERIFY(QFile::remove(dir.filePath(name)));
        QDir(dir.path()).rmdir(QStringLiteral("sub"));
        flow = std::make_unique<PreviewFlow>(preview, status, errors.reporter(), &owner);
        flow->setFolderSource([this] { return dir.path(); });
        messages.hide();
        preview.clearRows();
        preview.hide();
    }
    void cleanup() { flow.reset(); }

    void typedNameIsRenamedOnDisk() {
        touch(QStringLiteral("a.txt"));
        touch(QStringLiteral("b.txt"));
        runPreview();
        typeName(QStringLiteral("a.txt"), QStringLiteral("chosen.txt"));
        QVERIFY(!messages.isVisible());
        QCOMPARE(entry(QStringLiteral("a.txt")).newName, QStringLiteral("chosen.txt"));
        QCOMPARE(entry(QStringLiteral("a.txt")).status, PreviewStatus::Edited);
        QVERIFY(entry(QStringLiteral("a.txt")).checked);
        const int row = rowOf(QStringLiteral("a.txt"));
        QCOMPARE(model().index(row, PreviewModel::StatusColumn).data().toString(),
                 QStringLiteral("edited"));
        QVERIFY(preview.hasEdits());

        // Untick and tick again, sort by status, show only problems and back: the name stays.
        QVERIFY(const_cast<PreviewModel &>(model()).setData(model().index(row, 0), Qt::Unchecked,
                                                            Qt::CheckStateRole));
        QVERIFY(const_cast<PreviewModel &>(model()).setData(
            model().index(rowOf(QStringLiteral("a.txt")), 0), Qt::Checked, Qt::CheckStateRole));
        list()->horizontalHeader()->setSortIndicator(PreviewModel::StatusColumn,
                                                     Qt::DescendingOrder);
        auto *problems = preview.findChild<QCheckBox *>(QStringLiteral("chkProblemsOnly"));
        problems->setChecked(true);
        QCOMPARE(rowOf(QStringLiteral("a.txt")), -1);
        problems->setChecked(false);
        QCOMPARE(entry(QStringLiteral("a.txt")).newName, QStringLiteral("chosen.txt"));
        QCOMPARE(entry(QStringLiteral("a.txt")).status, PreviewStatus::Edited);
        QVERIFY(preview.findChild<QLabel *>(QStringLiteral("lblStatusCounts"))
                    ->text()
                    .startsWith(QStringLiteral("2 to rename")));

        clickRename();
        QCOMPARE(onDisk(), (QStringList{"chosen.txt", "new b.txt"}));
        QVERIFY(!preview.hasEdits());
    }

    void refusedNameKeepsTheRow_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("told");
        QTest::newRow("empty") << QString() << QStringLiteral("the new name is empty");
        QTest::newRow("slash") << QStringLiteral("x/y.txt") << QStringLiteral("holds \"/\"");
        QTest::newRow("too long") << QString(256, u'n')
                                  << QStringLiteral("the new name is too long (256 bytes");
        // Another ticked row's new name, in other letters' case.
        QTest::newRow("another row's name")
            << QStringLiteral("NEW B.TXT") << QStringLiteral("duplicate file name");
        // Written without its trailing dot, it would land on the other row's file.
        QTest::newRow("another row's name and a dot")
            << QStringLiteral("new b.txt.") << QStringLiteral("duplicate file name");
    }
    void refusedNameKeepsTheRow() {
        QFETCH(QString, typed);
        QFETCH(QString, told);
        touch(QStringLiteral("a.txt"));
        touch(QStringLiteral("b.txt"));
        runPreview();
        typeName(QStringLiteral("a.txt"), typed);
        QTRY_VERIFY(messages.isVisible());
        QVERIFY2(messages.message().contains(told), qPrintable(messages.message()));
        QCOMPARE(entry(QStringLiteral("a.txt")).newName, QStringLiteral("new a.txt"));
        QCOMPARE(entry(QStringLiteral("a.txt")).status, PreviewStatus::Rename);
        QVERIFY(entry(QStringLiteral("a.txt")).checked);
        QVERIFY(!preview.hasEdits());
        // Nothing was renamed over: each file goes to the name the rules gave it.
        clickRename();
        QCOMPARE(onDisk(), (QStringList{"new a.txt", "new b.txt"}));
    }

    void typedNameTakenOnDisk_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<PreviewStatus>("want");
        QTest::addColumn<bool>("ticked");
        // keep.txt is listed but unticked: it stays where it is.
        QTest::newRow("a file staying") << "b.txt"
                                        << "keep.txt" << PreviewStatus::NameTakenFile << false;
        QTest::newRow("a folder") << "b.txt"
                                  << "sub" << PreviewStatus::NameTakenFolder << false;
        // a.txt moves away before b.txt takes its name.
        QTest::newRow("chain in order") << "b.txt"
                                        << "a.txt" << PreviewStatus::NeedsSwap << true;
        QTest::newRow("chain out of order") << "a.txt"
                                            << "b.txt" << PreviewStatus::NeedsSwap << false;
        QTest::newRow("its own name") << "a.txt"
                                      << "a.txt" << PreviewStatus::Unchanged << true;
        QTest::newRow("free") << "a.txt"
                              << "free.txt" << PreviewStatus::Edited << true;
    }
    void typedNameTakenOnDisk() {
        QFETCH(QString, file);
        QFETCH(QString, typed);
        QFETCH(PreviewStatus, want);
        QFETCH(bool, ticked);
        touch(QStringLiteral("a.txt"));
        touch(QStringLiteral("b.txt"));
        touch(QStringLiteral("keep.txt"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        runPreview({QStringLiteral("keep.txt")});
        typeName(file, typed);
        QVERIFY(!messages.isVisible());
        QCOMPARE(entry(file).newName, typed);
        QCOMPARE(entry(file).status, want);
        QCOMPARE(entry(file).checked, ticked);
        // What the rename makes of it: never a name renamed over.
        clickRename();
        const QStringList after = onDisk();
        QVERIFY(after.contains(QStringLiteral("keep.txt")));
        QVERIFY(after.contains(QStringLiteral("sub")));
        QCOMPARE(after.size(), 4);
        if (ticked)
            QVERIFY(after.contains(typed));
    }

    void menuAndDoubleClickOpenTheEditor() {
        touch(QStringLiteral("a.txt"));
        runPreview();
        preview.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&preview));
        list()->setCurrentIndex(model().index(0, 0));
        auto *menu = list()->findChild<QMenu *>(QStringLiteral("mnuPreview"));
        QVERIFY(menu);
        auto *action = menu->findChild<QAction *>(QStringLiteral("actEditName"));
        QVERIFY(action);
        Q_EMIT menu->aboutToShow();
        QVERIFY(action->isEnabled());
        action->trigger();
        QTRY_VERIFY(editorShown());
        QTest::keyClick(editorShown(), Qt::Key_Escape);
        QTRY_VERIFY(!editorShown());
        QCOMPARE(entry(QStringLiteral("a.txt")).newName, QStringLiteral("new a.txt"));

        const QRect cell = list()->visualRect(model().index(0, 2));
        // A press first, as a real double-click starts with one.
        QTest::mousePress(list()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, cell.center());
        QTRY_VERIFY(editorShown());
        QCOMPARE(list()->currentIndex().column(), 1);
        QTest::keyClick(editorShown(), Qt::Key_Escape);
        QTRY_VERIFY(!editorShown());
    }

    void newPreviewAsksBeforeDroppingTypedNames() {
        touch(QStringLiteral("a.txt"));
        runPreview();
        QVERIFY(!flow->dropEditsQuestion()); // nothing typed: no question
        typeName(QStringLiteral("a.txt"), QStringLiteral("mine.txt"));

        runPreview();
        QMessageBox *box = flow->dropEditsQuestion();
        QVERIFY(box);
        QCOMPARE(box->objectName(), QStringLiteral("msgDropEdits"));
        QTRY_VERIFY(box->isVisible());
        QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("cmdDropEditsNo")),
                          Qt::LeftButton);
        QTRY_VERIFY(!flow->dropEditsQuestion());
        QCOMPARE(entry(QStringLiteral("a.txt")).newName, QStringLiteral("mine.txt"));

        runPreview();
        box = flow->dropEditsQuestion();
        QVERIFY(box);
        QSignalSpy finished(flow.get(), &PreviewFlow::previewFinished);
        QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("cmdDropEditsYes")),
                          Qt::LeftButton);
        QVERIFY(finished.wait(20000));
        QCOMPARE(entry(QStringLiteral("a.txt")).newName, QStringLiteral("new a.txt"));
        QVERIFY(!preview.hasEdits());
    }
};

QTEST_MAIN(TestPreviewEdit)
#include "tst_previewedit.moc"
