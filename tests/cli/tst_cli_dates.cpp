// The date rule from the command line: preview and apply rows from real pictures, a rename
// that leaves files without a date where they are, a rules file holding the rule, and a rule the
// kind refuses.
#include "support/cli.h"

#include <QtTest>

using namespace tallowin::test;

class TestCliDates : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // A fresh folder of the test pictures, each last modified on 3 February 2020.
    QString photoFolder(const QString &name) {
        const QString folder = m_dir.filePath(name);
        if (!QDir().mkpath(folder))
            return {};
        for (const char *photo : {"taken.jpg", "digitized.jpg", "plain.jpg", "plain.png"}) {
            const QString to = folder + u'/' + QLatin1String(photo);
            QFile::copy(QStringLiteral(TALLOWIN_TEST_DATA "/photos/") + QLatin1String(photo), to);
            QFile f(to);
            if (!f.open(QIODevice::ReadWrite) ||
                !f.setFileTime(QDateTime(QDate(2020, 2, 3), QTime(4, 5, 6)),
                               QFileDevice::FileModificationTime))
                return {};
        }
        return folder;
    }

private Q_SLOTS:
    void previewRows_data() {
        QTest::addColumn<QStringList>("rules");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::newRow("taken-only")
            << QStringList{"STANDARDDATE|Start|taken|yyyy-MM-dd|_|||"}
            << QList<QByteArray>{"1\tdigitized.jpg\t2019-12-31_digitized.jpg\trename",
                                 "0\tplain.jpg\t%Date%_plain.jpg\tplaceholder left",
                                 "0\tplain.png\t%Date%_plain.png\tplaceholder left",
                                 "1\ttaken.jpg\t2021-07-14_taken.jpg\trename"};
        QTest::newRow("taken-then-modified")
            << QStringList{"STANDARDDATE|End|taken,modified|yyyyMMdd| |||"}
            << QList<QByteArray>{"1\tdigitized.jpg\tdigitized 20191231.jpg\trename",
                                 "1\tplain.jpg\tplain 20200203.jpg\trename",
                                 "1\tplain.png\tplain 20200203.png\trename",
                                 "1\ttaken.jpg\ttaken 20210714.jpg\trename"};
        QTest::newRow("marker-and-camera")
            << QStringList{"STANDARDSETTO|%Date% %Camera%||||||",
                           "STANDARDDATE|Marker|taken|yyyy||||"}
            << QList<QByteArray>{"0\tdigitized.jpg\t2019 %Camera%.jpg\tplaceholder left",
                                 "0\tplain.jpg\t%Date% %Camera%.jpg\tplaceholder left",
                                 "0\tplain.png\t%Date% %Camera%.png\tplaceholder left",
                                 "1\ttaken.jpg\t2021 Tallowin Test Cam.jpg\trename"};
    }
    void previewRows() {
        QFETCH(QStringList, rules);
        QFETCH(QList<QByteArray>, lines);
        const QString folder = photoFolder(QTest::currentDataTag());
        QVERIFY(!folder.isEmpty());
        QStringList args{"preview"};
        for (const QString &rule : rules)
            args << "--rule" << rule;
        const CliRun r = runCli(args << folder);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        QCOMPARE(r.lines(), lines);

        // apply reads the files named from --dir and gives the same rows in the order named,
        // without the status a folder's preview adds.
        const auto noStatus = [](const QByteArray &line) {
            return line.left(line.lastIndexOf('\t'));
        };
        QStringList apply{"apply", "--dir", folder};
        for (const QString &rule : rules)
            apply << "--rule" << rule;
        const CliRun a = runCli(apply << "--"
                                      << "taken.jpg"
                                      << "plain.png");
        QCOMPARE(a.status, 0);
        QCOMPARE(a.lines(), (QList<QByteArray>{noStatus(lines[3]), noStatus(lines[2])}));
    }

    // From a rules file the rule works as from --rule; a rename leaves the files without a date
    // as they are and says why.
    void rulesFileAndRename() {
        const QString folder = photoFolder("rename");
        QVERIFY(!folder.isEmpty());
        const QString rules = m_dir.filePath("dates.rul");
        QFile f(rules);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("STANDARDDATE|Start|taken|yyyy-MM-dd|_|||Date\r\n");
        f.close();
        const CliRun r = runCli({"rename", "--rules", rules, folder});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.lines(),
                 (QList<QByteArray>{"ok\tdigitized.jpg\t2019-12-31_digitized.jpg",
                                    "skipped\tplain.jpg\t%Date%_plain.jpg\tplaceholder left",
                                    "skipped\tplain.png\t%Date%_plain.png\tplaceholder left",
                                    "ok\ttaken.jpg\t2021-07-14_taken.jpg"}));
        QStringList left = QDir(folder).entryList(QDir::Files, QDir::Name);
        QCOMPARE(left, (QStringList{"2019-12-31_digitized.jpg", "2021-07-14_taken.jpg", "plain.jpg",
                                    "plain.png"}));
    }

    void refusedRule_data() {
        QTest::addColumn<QString>("rule");
        QTest::newRow("where") << "STANDARDDATE|Middle|taken|yyyy||||";
        QTest::newRow("sources") << "STANDARDDATE|Start|shot|yyyy||||";
        QTest::newRow("format") << "STANDARDDATE|Start|taken|||||";
    }
    void refusedRule() {
        QFETCH(QString, rule);
        const CliRun r = runCli({"preview", "--rule", rule, m_dir.path()});
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.startsWith("tallowin-cli: The date") && r.err.contains(rule.toUtf8()),
                 r.err.constData());
        QVERIFY(r.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCliDates)
#include "tst_cli_dates.moc"
