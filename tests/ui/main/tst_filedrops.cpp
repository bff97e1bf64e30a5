#include "mainwindow_helper.h"

#include "engine/ruletable.h"
#include "rulesfile/rulesfile.h"
#include "ui/errorwindow.h"
#include "ui/listfilewindow.h"
#include "ui/messagewindow.h"
#include "ui/ruleswindows.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QRadioButton>
#include <QToolTip>

using namespace tallowin;
using namespace tallowin::ui;
using namespace testing;

namespace {

void writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Drags `urls` onto `target` and drops them there, as a file manager does. True when the
// window took the drag and the drop.
bool dragAndDrop(QWidget *target, const QList<QUrl> &urls) {
    QMimeData mime;
    mime.setUrls(urls);
    const QPoint at = target->rect().center();
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, offered, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, offered, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (!enter.isAccepted() || !move.isAccepted())
        return false;
    QDropEvent dropped(at, offered, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    // Taken as a copy: the program the files came from must not delete them.
    return dropped.isAccepted() && dropped.dropAction() == Qt::CopyAction;
}

} // namespace

// Files dropped on the main window: a folder is listed, a rules file loaded, a list file opens
// From File; anything else is refused and changes nothing.
class TestFileDrops : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dropsOnTheMainWindow_data() {
        QTest::addColumn<QString>("dropped"); // in the fixture folder; several joined by ","
        QTest::addColumn<QString>("where");   // the control dropped on
        QTest::addColumn<QString>("outcome");
        QTest::newRow("folder") << "photos"
                                << "frmMain"
                                << "listed";
        QTest::newRow("folder-on-a-text-box") << "photos"
                                              << "txtFileName"
                                              << "listed";
        QTest::newRow("rules") << "two.rul"
                               << "frmMain"
                               << "rules";
        QTest::newRow("rules-upper-case") << "TWO.RUL"
                                          << "lstStandardRules"
                                          << "rules";
        QTest::newRow("csv") << "names.csv"
                             << "frmMain"
                             << "fromfile";
        QTest::newRow("txt") << "names.txt"
                             << "lstFilesToRename"
                             << "fromfile";
        QTest::newRow("picture") << "photos/p1.jpg"
                                 << "frmMain"
                                 << "refused";
        QTest::newRow("two-folders") << "photos,other"
                                     << "frmMain"
                                     << "refused";
        QTest::newRow("not-there") << "gone.rul"
                                   << "frmMain"
                                   << "refused";
        QTest::newRow("web-address") << "https://example.org/two.rul"
                                     << "frmMain"
                                     << "refused";
    }
    void dropsOnTheMainWindow() {
        QFETCH(QString, dropped);
        QFETCH(QString, where);
        QFETCH(QString, outcome);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("photos")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("other")));
        makeFiles(dir.filePath(QStringLiteral("photos")), {"p1.jpg", "p2.jpg"});
        makeFiles(dir.filePath(QStringLiteral("other")), {"o.txt"});
        const QByteArray rules = "STANDARDMISCTRIM|||||||Misc: trim\r\n"
                                 "STANDARDSETTO|Holiday||||||File Name: Set to Holiday\r\n";
        writeFile(dir.filePath(QStringLiteral("two.rul")), rules);
        writeFile(dir.filePath(QStringLiteral("TWO.RUL")), rules);
        writeFile(dir.filePath(QStringLiteral("names.csv")), "o.txt,n.txt\r\n");
        writeFile(dir.filePath(QStringLiteral("names.txt")), "o.txt,n.txt\r\n");

        Fixture f;
        f.chooseFolder(dir.filePath(QStringLiteral("other")));
        f.w().rules().addRule(RuleKinds::MiscTrim, {}, {}, {}, {}, {}, {}, QStringLiteral("kept"));
        f.w().displayRules();
        f.w().showStatus(QStringLiteral("2 files renamed."));
        QWidget *target = where == u"frmMain" ? &f.w() : f.get<QWidget>(qPrintable(where));
        QVERIFY(target);

        QList<QUrl> urls;
        for (const QString &item : dropped.split(u',')) {
            urls << (item.startsWith(u"https:") ? QUrl(item)
                                                : QUrl::fromLocalFile(dir.filePath(item)));
        }
        bool taken = false;
        if (outcome == u"listed") {
            QVERIFY(f.listAfter([&] { taken = dragAndDrop(target, urls); }));
        } else {
            taken = dragAndDrop(target, urls);
            QVERIFY(!f.files().isListing());
        }
        QCOMPARE(taken, outcome != u"refused");
        const bool fromFileShown = f.app->listFileWindow() && f.app->listFileWindow()->isVisible();
        QCOMPARE(fromFileShown, outcome == u"fromfile");
        if (outcome == u"listed") {
            QCOMPARE(f.names(), (QStringList{"p1.jpg", "p2.jpg"}));
            QCOMPARE(QDir(f.files().folder()), QDir(dir.filePath(QStringLiteral("photos"))));
        } else {
            QCOMPARE(f.names(), QStringList{"o.txt"});
        }
        if (outcome == u"rules") {
            QCOMPARE(f.rules(), (QStringList{"Misc: trim", "File Name: Set to Holiday"}));
            QTRY_VERIFY(f.app->messageWindow()->isVisible());
            QCOMPARE(f.app->messageWindow()->message(),
                     LoadRulesWindow::tr(qUtf8Printable(LoadRulesWindow::LoadedMessage)));
        } else {
            QCOMPARE(f.rules(), QStringList{"kept"});
        }
        if (outcome == u"fromfile") {
            auto *window = f.app->listFileWindow();
            QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("txtFile"))->text(),
                     QDir::toNativeSeparators(dir.filePath(dropped)));
            QVERIFY(window->findChild<QRadioButton *>(QStringLiteral("optComma"))->isChecked());
        }
        // Dropping tells in other ways than the status line.
        QCOMPARE(f.w().status(), QStringLiteral("2 files renamed."));
    }

    // A refused drag says beside the pointer what the window would take, and leaves the
    // status line as it was.
    void refusedDragSaysWhy() {
        QTemporaryDir dir;
        makeFiles(dir.path(), {"song.mp3"});
        Fixture f;
        f.w().showStatus(QStringLiteral("3 files renamed."));
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(dir.filePath(QStringLiteral("song.mp3")))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&f.w(), &enter);
        QVERIFY(!enter.isAccepted());
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Only one folder, rules file (.rul) or list "
                                                  "file (.csv, .txt) can be dropped here."));
        QCOMPARE(f.w().status(), QStringLiteral("3 files renamed."));
    }

    // A rules file that cannot be read goes where Load Rules sends it (the error window with
    // the reading's location), and the rules stay as they were.
    void unreadableRulesFileIsReportedAndChangesNothing() {
        QTemporaryDir dir;
        const QString big = dir.filePath(QStringLiteral("big.rul"));
        writeFile(big, QByteArray(RulesFile::MaxFileSize + 1, 'x'));
        Fixture f;
        f.w().rules().addRule(RuleKinds::MiscTrim, {}, {}, {}, {}, {}, {}, QStringLiteral("kept"));
        f.w().displayRules();
        QVERIFY(dragAndDrop(&f.w(), {QUrl::fromLocalFile(big)}));
        QTRY_VERIFY(f.app->errorWindow()->isVisible());
        QCOMPARE(f.app->errorWindow()->report().location, RulesFile::ReadLocation);
        QCOMPARE(f.rules(), QStringList{"kept"});
    }
};

QTEST_MAIN(TestFileDrops)
#include "tst_filedrops.moc"
