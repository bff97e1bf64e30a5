// Each preview status built on disk: what `preview` (or a list file's preview) shows with its
// tick, what `rename` then does and says, and that nothing is ever overwritten.
#include "support/cli.h"
#include "support/files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using Lines = QList<QByteArray>;
using State = QMap<QByteArray, QByteArray>;
Q_DECLARE_METATYPE(State)

using namespace tallowin::test;

class TestCliStatuses : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;
    QByteArray m_dir;

private Q_SLOTS:
    void init() {
        m_dir = QFile::encodeName(m_tmp.filePath("files"));
        QVERIFY(QDir().mkpath(QFile::decodeName(m_dir)));
    }
    void cleanup() { QVERIFY(QDir(QFile::decodeName(m_dir)).removeRecursively()); }

    void statuses_data() {
        QTest::addColumn<Lines>("files");     // each holds its own name
        QTest::addColumn<Lines>("folders");   // empty folders
        QTest::addColumn<Lines>("links");     // links to nowhere (their content reads empty)
        QTest::addColumn<QByteArray>("list"); // a rename list file; empty: rules instead
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<Lines>("preview");
        QTest::addColumn<int>("status");
        QTest::addColumn<Lines>("renamed");
        QTest::addColumn<State>("after");

        const QStringList spaces{"--rule", "STANDARDREPLACE| |_|0|0|0|0|spaces to _"};
        // A file, a folder and a link hold the new names; none of them moves in this run.
        QTest::newRow("name-taken/file-folder-link")
            << Lines{"keep.txt", "photo c.txt", "photo e.txt", "photo l.txt", "photo_e.txt"}
            << Lines{"photo_c.txt"} << Lines{"photo_l.txt"} << QByteArray() << spaces
            << Lines{"1\tkeep.txt\tkeep.txt\tunchanged",
                     "0\tphoto c.txt\tphoto_c.txt\tname taken (a folder)",
                     "0\tphoto e.txt\tphoto_e.txt\tname taken (a file)",
                     "0\tphoto l.txt\tphoto_l.txt\tname taken (a link)",
                     "0\tphoto_e.txt\tphoto_e.txt\tduplicate",
                     "0\tphoto_l.txt\tphoto_l.txt\tduplicate"}
            << 0
            << Lines{"skipped\tkeep.txt\tkeep.txt\tunchanged",
                     "skipped\tphoto c.txt\tphoto_c.txt\tname taken (a folder)",
                     "skipped\tphoto e.txt\tphoto_e.txt\tname taken (a file)",
                     "skipped\tphoto l.txt\tphoto_l.txt\tname taken (a link)",
                     "skipped\tphoto_e.txt\tphoto_e.txt\tduplicate",
                     "skipped\tphoto_l.txt\tphoto_l.txt\tduplicate"}
            << State{{"keep.txt", "keep.txt"},
                     {"photo c.txt", "photo c.txt"},
                     {"photo e.txt", "photo e.txt"},
                     {"photo l.txt", "photo l.txt"},
                     {"photo_e.txt", "photo_e.txt"},
                     {"photo_c.txt", "<dir>"},
                     {"photo_l.txt", ""}};
        // On a file system that minds letter case, a.txt -> A.txt is a plain rename, while
        // b.txt -> B.txt meets a folder of that name.
        QTest::newRow("case-only")
            << Lines{"C.txt", "a.txt", "b.txt", "c.txt"} << Lines{"B.txt"} << Lines{}
            << QByteArray() << QStringList{"--rule", "STANDARDLETTERUPPERCASE|0||||||"}
            << Lines{"1\ta.txt\tA.txt\trename", "0\tb.txt\tB.txt\tname taken (a folder)",
                     "1\tC.txt\tC.txt\tunchanged", "0\tc.txt\tC.txt\tduplicate"}
            << 0
            << Lines{"ok\ta.txt\tA.txt", "skipped\tb.txt\tB.txt\tname taken (a folder)",
                     "skipped\tC.txt\tC.txt\tunchanged", "skipped\tc.txt\tC.txt\tduplicate"}
            << State{{"A.txt", "a.txt"},
                     {"B.txt", "<dir>"},
                     {"C.txt", "C.txt"},
                     {"b.txt", "b.txt"},
                     {"c.txt", "c.txt"}};

        const Lines abc{"a", "b", "c"};
        const State same{{"a", "a"}, {"b", "b"}, {"c", "c"}};
        QTest::newRow("swap/not-allowed")
            << abc << Lines{} << Lines{} << QByteArray("a,b\nb,a\n") << QStringList{}
            << Lines{"0\ta\tb\tneeds swap", "0\tb\ta\tneeds swap"} << 0
            << Lines{"skipped\ta\tb\tneeds swap", "skipped\tb\ta\tneeds swap"} << same;
        QTest::newRow("swap/allowed")
            << abc << Lines{} << Lines{} << QByteArray("a,b\nb,a\n") << QStringList{"--swap-safe"}
            << Lines{"1\ta\tb\tneeds swap", "1\tb\ta\tneeds swap"} << 0
            << Lines{"ok\ta\tb", "ok\tb\ta"} << State{{"a", "b"}, {"b", "a"}, {"c", "c"}};
        QTest::newRow("cycle/not-allowed")
            << abc << Lines{} << Lines{} << QByteArray("a,b\nb,c\nc,a\n") << QStringList{}
            << Lines{"0\ta\tb\tneeds swap", "0\tb\tc\tneeds swap", "0\tc\ta\tneeds swap"} << 0
            << Lines{"skipped\ta\tb\tneeds swap", "skipped\tb\tc\tneeds swap",
                     "skipped\tc\ta\tneeds swap"}
            << same;
        QTest::newRow("cycle/allowed")
            << abc << Lines{} << Lines{} << QByteArray("a,b\nb,c\nc,a\n")
            << QStringList{"--swap-safe"}
            << Lines{"1\ta\tb\tneeds swap", "1\tb\tc\tneeds swap", "1\tc\ta\tneeds swap"} << 0
            << Lines{"ok\ta\tb", "ok\tb\tc", "ok\tc\ta"}
            << State{{"b", "a"}, {"c", "b"}, {"a", "c"}};
        // A chain whose rows come in the order it resolves in needs no swap; out of that order
        // it does.
        QTest::newRow("chain/in-order")
            << Lines{"a", "b"} << Lines{} << Lines{} << QByteArray("b,z\na,b\n") << QStringList{}
            << Lines{"1\tb\tz\trename", "1\ta\tb\tneeds swap"} << 0 << Lines{"ok\tb\tz", "ok\ta\tb"}
            << State{{"b", "a"}, {"z", "b"}};
        QTest::newRow("chain/out-of-order")
            << Lines{"a", "b"} << Lines{} << Lines{} << QByteArray("a,b\nb,z\n") << QStringList{}
            << Lines{"0\ta\tb\tneeds swap", "1\tb\tz\trename"} << 0
            << Lines{"skipped\ta\tb\tneeds swap", "ok\tb\tz"} << State{{"a", "a"}, {"z", "b"}};
        // A chain ending at a name held for good holds every row of it.
        QTest::newRow("chain/ends-at-taken")
            << Lines{"a", "b", "c"} << Lines{"d"} << Lines{} << QByteArray("b,c\na,b\nc,d\n")
            << QStringList{"--swap-safe"}
            << Lines{"0\tb\tc\tname taken (a file)", "0\ta\tb\tname taken (a file)",
                     "0\tc\td\tname taken (a folder)"}
            << 0
            << Lines{"skipped\tb\tc\tname taken (a file)", "skipped\ta\tb\tname taken (a file)",
                     "skipped\tc\td\tname taken (a folder)"}
            << State{{"a", "a"}, {"b", "b"}, {"c", "c"}, {"d", "<dir>"}};
        const QByteArray tooLong(256, 'x');
        QTest::newRow("name-refused-and-missing")
            << Lines{"a", "b", "c"} << Lines{} << Lines{}
            << QByteArray("a,\nb," + tooLong + "\nc,c\ngone,x\n") << QStringList{}
            << Lines{"skipped\tgone\tx\tline 4: no such file",
                     "0\ta\t\tname refused (the new name is empty)",
                     "0\tb\t" + tooLong +
                         "\tname refused (the new name is too long (256 bytes, "
                         "at most 255))",
                     "1\tc\tc\tunchanged", "0\tgone\tx\tmissing"}
            << 0
            << Lines{"skipped\tgone\tx\tline 4: no such file",
                     "skipped\ta\t\tname refused (the new name is empty)",
                     "skipped\tb\t" + tooLong +
                         "\tname refused (the new name is too long (256 "
                         "bytes, at most 255))",
                     "skipped\tc\tc\tunchanged"}
            << same;
    }
    void statuses() {
        QFETCH(Lines, files);
        QFETCH(Lines, folders);
        QFETCH(Lines, links);
        QFETCH(QByteArray, list);
        QFETCH(QStringList, args);
        QFETCH(Lines, preview);
        QFETCH(int, status);
        QFETCH(Lines, renamed);
        QFETCH(State, after);
        makeFiles(m_dir, files);
        for (const QByteArray &f : folders)
            QVERIFY(QDir().mkdir(QFile::decodeName(m_dir + '/' + f)));
        for (const QByteArray &l : links)
            QCOMPARE(::symlink("nowhere", (m_dir + '/' + l).constData()), 0);
        const State before = folderState(m_dir);
        const QString dir = QFile::decodeName(m_dir);
        QStringList previewArgs{"preview"}, renameArgs{"rename"};
        if (!list.isEmpty()) {
            QFile f(m_tmp.filePath("list.csv"));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(list);
            f.close();
            previewArgs = {"listfile", "--file", f.fileName()};
            renameArgs = previewArgs + QStringList{"--rename"};
        }
        const CliRun shown = runCli(previewArgs + args + QStringList{dir});
        QCOMPARE(shown.status, 0);
        QCOMPARE(shown.lines(), preview);
        QCOMPARE(folderState(m_dir), before);
        const CliRun done = runCli(renameArgs + args + QStringList{dir});
        QCOMPARE(done.status, status);
        QCOMPARE(done.lines(), renamed);
        QCOMPARE(folderState(m_dir), after);
    }

    // history counts the files a run renamed: never a row whose name stays, never a swap's
    // step through a temporary name; undo moves those files and no other.
    void historyCountsFilesThatChangedName() {
        QTemporaryDir state;
        RunOptions options;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_STATE_HOME"), state.path());
        options.environment = env;
        makeFiles(m_dir, {"a", "b", "c", "d", "keep"});
        QFile f(m_tmp.filePath("counts.csv"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("a,b\nb,c\nc,a\nkeep,keep\nd,e\n");
        f.close();
        const QString dir = QFile::decodeName(m_dir);
        const CliRun run =
            runCli({"listfile", "--rename", "--swap-safe", "--file", f.fileName(), dir}, options);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.lines(), (Lines{"ok\ta\tb", "ok\tb\tc", "ok\tc\ta",
                                     "skipped\tkeep\tkeep\tunchanged", "ok\td\te"}));
        const Lines history = runCli({"history"}, options).lines();
        QCOMPARE(history.size(), 1);
        QCOMPARE(history[0].split('\t').value(3), QByteArray("4"));
        const CliRun undo = runCli({"undo"}, options);
        QCOMPARE(undo.status, 0);
        QCOMPARE(undo.lines().size(), 4);
        QCOMPARE(folderState(m_dir),
                 (State{{"a", "a"}, {"b", "b"}, {"c", "c"}, {"d", "d"}, {"keep", "keep"}}));
    }
};

QTEST_GUILESS_MAIN(TestCliStatuses)
#include "tst_cli_statuses.moc"
