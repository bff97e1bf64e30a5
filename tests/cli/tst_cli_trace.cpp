// preview --trace: one line per rule per file with the name that rule left, equal to the engine
// applying the rules one at a time (numbering included), the rule that left a placeholder or
// made a duplicate marked, names escaped as every field is, and the same in --json.
#include "engine/ruleengine.h"
#include "rulesfile/rulesfile.h"
#include "support/cli.h"
#include "support/files.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace tallowin;
using namespace tallowin::test;

namespace {

// (file in preview order, rule number) -> the marks of that line
using Marks = QMap<QPair<int, int>, QByteArray>;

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

QStringList ruleArgs(const QStringList &lines) {
    QStringList args;
    for (const QString &line : lines)
        args << "--rule" << line;
    return args;
}

// A tab-separated field as the command line writes one (these fixtures hold no other escapes).
QByteArray field(const QString &text) {
    return text.toUtf8().replace("\\", "\\\\").replace("\t", "\\t");
}

// The trace lines the engine gives applying the rules one at a time to `files` (in preview
// order), with one counter carried from file to file; `marks` adds a mark to (file, rule).
QList<QByteArray> engineLines(const QStringList &lines, const QStringList &files,
                              const Marks &marks = {}) {
    const RuleTable rules = tableOf(lines);
    NullErrorReporter errors;
    const RuleEngine engine(rules, errors);
    NumberingState counter;
    QList<QByteArray> out;
    for (int f = 0; f < files.size(); ++f) {
        const qsizetype dot = files[f].lastIndexOf(u'.');
        QString name = dot < 0 ? files[f] : files[f].left(dot);
        QString ext = dot < 0 ? QString() : files[f].mid(dot + 1);
        for (int slot = 1; slot <= rules.ruleCount(); ++slot) {
            const QString joined = engine.applyRule(slot, name, ext, counter);
            out << field(files[f]) + '\t' + QByteArray::number(slot) + '\t' +
                       field(rules.slot(slot)[Description]) + '\t' + field(joined) + '\t' +
                       marks.value({f, slot});
            const qsizetype d = joined.lastIndexOf(u'.');
            name = joined.left(d);
            ext = joined.mid(d + 1);
        }
    }
    return out;
}

// The old names of `preview`'s rows, in its order.
QStringList previewOrder(const QStringList &args) {
    QStringList names;
    const CliRun r = runCli(QStringList{"preview", "--json"} + args);
    for (const QJsonValue &row : QJsonDocument::fromJson(r.out)["rows"].toArray())
        names << row["old"].toString();
    return names;
}

} // namespace

class TestCliTrace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void traceIsTheEnginesRuleByRule_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("rules");
        QTest::addColumn<Marks>("marks");
        QTest::newRow("replace-number-insert")
            << QStringList{"beach_day.jpg", "a_b.tar.gz", "README", "tab\tname_1.txt", "x.txt"}
            << QStringList{"STANDARDREPLACE|_| |0||||Underscores to spaces",
                           "STANDARDAUTOSTARTEND|End|3|2|5|||Number at the end",
                           "STANDARDINSERT|Trip |Start|||||Trip at the start"}
            << Marks{};
        // An empty file has no tags: the MP3 rule leaves its placeholders, marked on it and
        // not on the rules after it.
        QTest::newRow("placeholder-left")
            << QStringList{"song.mp3"}
            << QStringList{"MP3|%Artist% - %SongName%||||||Tags",
                           "STANDARDINSERT| live|End|||||Live", "STANDARDMISCTRIM|||||||Trim"}
            << Marks{{{0, 1}, "placeholder left"}};
        // Both names become "same.txt" at the second rule: the later row is the duplicate.
        QTest::newRow("duplicate")
            << QStringList{"one.txt", "two.txt", "zzz.txt"}
            << QStringList{"STANDARDLETTERUPPERCASE|0||||||Upper",
                           "STANDARDREPLACE|ONE|same|0||||One to same",
                           "STANDARDREPLACE|TWO|SAME|0||||Two to same", "STANDARDMISCTRIM|||||||T"}
            << Marks{{{1, 3}, "duplicate"}};
        // The names meet at the second rule; the third changes both alike and is not marked.
        QTest::newRow("duplicate-before-the-last-rule")
            << QStringList{"IMG_001.jpg", "IMG_002.JPG"}
            << QStringList{"STANDARDREPLACE|IMG_|Holiday |0||||Holiday",
                           "STANDARDREMOVE|4|End|||||Remove 4",
                           "STANDARDINSERT| (Crete)|End|||||Crete"}
            << Marks{{{1, 2}, "duplicate"}};
    }
    void traceIsTheEnginesRuleByRule() {
        QFETCH(QStringList, files);
        QFETCH(QStringList, rules);
        QFETCH(Marks, marks);
        QTemporaryDir dir;
        makeFiles(dir.path(), files);
        const QStringList args = ruleArgs(rules) + QStringList{dir.path()};
        const QStringList order = previewOrder(args);
        QCOMPARE(order.size(), files.size());

        const CliRun traced = runCli(QStringList{"preview", "--trace"} + args);
        QCOMPARE(traced.status, 0);
        QCOMPARE(traced.err, QByteArray());
        QCOMPARE(traced.lines(), engineLines(rules, order, marks));

        // --json: the preview's rows, each with its trace as an array, the same steps.
        const CliRun json = runCli(QStringList{"preview", "--trace", "--json"} + args);
        QCOMPARE(json.status, 0);
        const QJsonArray rows = QJsonDocument::fromJson(json.out)["rows"].toArray();
        const CliRun plain = runCli(QStringList{"preview", "--json"} + args);
        const QJsonArray plainRows = QJsonDocument::fromJson(plain.out)["rows"].toArray();
        QCOMPARE(rows.size(), order.size());
        QList<QByteArray> fromJson;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QJsonObject row = rows[i].toObject();
            const QJsonArray steps = row.take("trace").toArray();
            QCOMPARE(row, plainRows[i].toObject());
            QCOMPARE(steps.size(), rules.size());
            for (const QJsonValue &s : steps) {
                QStringList m;
                for (const QJsonValue &v : s["marks"].toArray())
                    m << v.toString();
                fromJson << field(row["old"].toString()) + '\t' +
                                QByteArray::number(s["rule"].toInt()) + '\t' +
                                field(s["description"].toString()) + '\t' +
                                field(s["name"].toString()) + '\t' + m.join(", ").toUtf8();
            }
        }
        QCOMPARE(fromJson, traced.lines());
    }

    // Without --trace the preview is as it was; a rule that fails ends the run as it does
    // without the trace.
    void traceLeavesThePreviewAlone() {
        QTemporaryDir dir;
        makeFiles(dir.path(), QStringList{"ab.txt"});
        const QStringList failing = {"--rule", "STANDARDREMOVE|9|End|||||r", dir.path()};
        const CliRun plain = runCli(QStringList{"preview"} + failing);
        const CliRun traced = runCli(QStringList{"preview", "--trace"} + failing);
        QCOMPARE(traced.status, 3);
        QCOMPARE(traced.status, plain.status);
        QCOMPARE(traced.out, plain.out);
        QCOMPARE(traced.err, plain.err);
    }

    // The option is in the usage, the manual page and the command-line help page.
    void traceIsDocumented() {
        const CliRun help = runCli({"preview", "--help"});
        QVERIFY(help.out.startsWith(
            "Usage:\n  tallowin-cli preview  [RULES] [FILTERS] [--trace] [--swap-safe] DIR\n"));
        QVERIFY(help.out.contains("OLD<TAB>RULE<TAB>DESCRIPTION<TAB>NAME<TAB>MARKS"));
        for (const char *file : {"data/man/tallowin-cli.1.in", "help/commandline.html"}) {
            QFile f(QStringLiteral(TALLOWIN_SOURCE_DIR "/") + QLatin1String(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray text = f.readAll().replace("\\-", "-");
            QVERIFY2(text.contains("--trace"), file);
        }
    }
};

QTEST_GUILESS_MAIN(TestCliTrace)
#include "tst_cli_trace.moc"
