// The name after each rule: a trace takes the preview's own steps, so every step is what the
// engine gives applying the rules one at a time, the counter of a numbering rule stands where
// the preview had it for that row (also far down a list built on many threads), and the rule
// that left a placeholder or made a clashing name is the one marked.
#include "engine/ruleengine.h"
#include "preview/previewbuilder.h"
#include "preview_helper.h"

#include <QtTest>

using namespace tallowin;
using namespace tallowin::test;

namespace {

const QStringList Chain = {
    "STANDARDREPLACE|_| |0||||Replace \"_\" with \" \"",
    "STANDARDAUTOSTARTEND|End|3|2|5|||Number at the end",
    "STANDARDINSERT|Trip |Start|||||Insert \"Trip \" at the start",
};

// The names each rule gives, applying the rules one at a time through the engine with one
// counter carried from file to file in list order, as a preview of these files does.
std::vector<QStringList> oneRuleAtATime(const RuleTable &rules, const QStringList &files) {
    NullErrorReporter errors;
    const RuleEngine engine(rules, errors);
    NumberingState counter;
    std::vector<QStringList> out;
    for (const QString &file : files) {
        QStringList names;
        QString joined = file;
        const qsizetype dot = joined.lastIndexOf(u'.');
        QString name = dot < 0 ? joined : joined.left(dot);
        QString ext = dot < 0 ? QString() : joined.mid(dot + 1);
        for (int slot = 1; slot <= rules.ruleCount(); ++slot) {
            joined = engine.applyRule(slot, name, ext, counter);
            names << joined;
            const qsizetype d = joined.lastIndexOf(u'.');
            name = joined.left(d);
            ext = joined.mid(d + 1);
        }
        out.push_back(names);
    }
    return out;
}

QStringList stepNames(const RuleTrace &trace) {
    QStringList names;
    for (const RuleTraceStep &s : trace.steps)
        names << s.name;
    return names;
}

} // namespace

class TestRuleTrace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stepsAreTheEnginesRuleByRule() {
        const RuleTable rules = rulesFrom(Chain);
        const QStringList files = {"beach_day.jpg", "README", "a_b_c.tar.gz", "x.y_z"};
        const auto expected = oneRuleAtATime(rules, files);
        NullErrorReporter errors;
        const RuleEngine engine(rules, errors);
        PreviewResult preview = PreviewBuilder(engine, errors).build(files);
        QCOMPARE(preview.rows.size(), size_t(files.size()));

        // In order, backwards, and each row alone: the counter is the preview's every time.
        RuleTracer inOrder(engine);
        RuleTracer backwards(engine);
        for (qsizetype k = 0; k < files.size(); ++k) {
            const qsizetype back = files.size() - 1 - k;
            for (const auto &[tracer, at] : {std::pair{&inOrder, k}, std::pair{&backwards, back}}) {
                const RuleTrace t = tracer->trace(files[at], at);
                QCOMPARE(stepNames(t), expected[size_t(at)]);
                QCOMPARE(t.newName, preview.rows[size_t(at)].newName);
                QVERIFY(!t.failed);
            }
            RuleTracer alone(engine);
            QCOMPARE(alone.trace(files[k], k).newName, preview.rows[size_t(k)].newName);
        }
        const RuleTrace first = RuleTracer(engine).trace(files[0], 0);
        QCOMPARE(first.steps.size(), size_t(3));
        QCOMPARE(first.steps[1].slot, 2);
        QCOMPARE(first.steps[1].description, QStringLiteral("Number at the end"));
        QCOMPARE(first.steps[2].name, QStringLiteral("Trip beach day005.jpg"));
        QCOMPARE(first.oldName, QStringLiteral("beach_day.jpg"));
    }

    // A preview of many files is shared out among threads, each moving its counter past the
    // files of other threads; a row traced alone, however far down, has the preview's number.
    void counterFarDownALargePreview() {
        const RuleTable rules = rulesFrom(
            {Chain[0], "STANDARDAUTOBEFOREAFTER|_|After|4|7|3||Number after \"_\"", Chain[1]});
        QStringList files;
        for (int i = 0; i < 30000; ++i)
            files << QStringLiteral("f_%1.txt").arg(i % 997);
        NullErrorReporter errors;
        const RuleEngine engine(rules, errors);
        const PreviewResult preview = PreviewBuilder(engine, errors).build(files);
        QCOMPARE(preview.rows.size(), size_t(files.size()));
        // Back and forth, as a duplicate's trace goes to its earlier row and back: each jump
        // starts from a counter kept on the way or the one left by the last trace.
        RuleTracer tracer(engine);
        for (const qsizetype k :
             {29999, 0, 12345, 12346, 20000, 16383, 16384, 1, 0, 25000, 4095, 4096, 0, 8193})
            QCOMPARE(tracer.trace(files[k], k).newName, preview.rows[size_t(k)].newName);
    }

    void marksTheRuleThatMadeIt_data() {
        QTest::addColumn<QStringList>("rules");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("clashes");
        QTest::addColumn<bool>("placeholderLeft");
        QTest::addColumn<qsizetype>("placeholderStep");
        QTest::addColumn<qsizetype>("clashStep");
        const QString tags = QStringLiteral("STANDARDINSERT|%Artist% - |Start|||||tags");
        const QString trim = QStringLiteral("STANDARDMISCTRIM|||||||trim");
        const QString upper = QStringLiteral("STANDARDLETTERUPPERCASE|0||||||upper");
        QTest::newRow("placeholder-left-by-second-rule")
            << QStringList{upper, tags, trim} << "song.mp3" << false << true << qsizetype(1)
            << qsizetype(-1);
        // Taken out again and put back: the rule that put it back left it.
        QTest::newRow("placeholder-back-again")
            << QStringList{tags, "STANDARDREPLACE|%Artist%|x|0||||drop", tags} << "song.mp3"
            << false << true << qsizetype(2) << qsizetype(-1);
        QTest::newRow("placeholder-in-the-files-own-name")
            << QStringList{upper, trim} << "%year% song.mp3" << false << true << qsizetype(-1)
            << qsizetype(-1);
        QTest::newRow("no-placeholder") << QStringList{upper, trim} << "song.mp3" << false << false
                                        << qsizetype(-1) << qsizetype(-1);
        // The name became the clashing one at the set rule; the case rule after it changes
        // only letter case, which a clash ignores.
        QTest::newRow("clash-made-by-set-name")
            << QStringList{trim, "STANDARDSETTO|same||||||set", "STANDARDLETTERLOWERCASE|0||||||l"}
            << "Other.txt" << true << false << qsizetype(-1) << qsizetype(1);
        QTest::newRow("clash-of-the-files-own-name")
            << QStringList{trim, upper} << "KEEP.TXT" << true << false << qsizetype(-1)
            << qsizetype(-1);
        // A "/" is shown as "-": the rule that made "a/b" made the name "a-b".
        QTest::newRow("clash-through-a-slash")
            << QStringList{"STANDARDREPLACE|x|/|0||||slash", trim} << "axb.txt" << true << false
            << qsizetype(-1) << qsizetype(0);
    }
    void marksTheRuleThatMadeIt() {
        QFETCH(QStringList, rules);
        QFETCH(QString, file);
        QFETCH(bool, clashes);
        QFETCH(bool, placeholderLeft);
        QFETCH(qsizetype, placeholderStep);
        QFETCH(qsizetype, clashStep);
        const RuleTable table = rulesFrom(rules);
        NullErrorReporter errors;
        const RuleEngine engine(table, errors);
        const PreviewResult preview = PreviewBuilder(engine, errors).build(QStringList{file});
        const RuleTrace t = RuleTracer(engine).trace(file, 0, clashes);
        QCOMPARE(t.newName, preview.rows.at(0).newName);
        QCOMPARE(t.placeholderLeft, preview.rows.at(0).placeholderLeft);
        QCOMPARE(t.placeholderLeft, placeholderLeft);
        QCOMPARE(t.placeholderStep, placeholderStep);
        QCOMPARE(t.clashStep, clashStep);
    }

    // Given the earlier row, the rule marked is the one from which both names stay equal, not
    // the last rule that changed them both alike.
    void clashAgainstTheEarlierRow() {
        const RuleTable table = rulesFrom({"STANDARDREPLACE|IMG_|Holiday |0||||Holiday",
                                           "STANDARDREMOVE|4|End|||||Remove 4",
                                           "STANDARDINSERT| (Crete)|End|||||Crete"});
        NullErrorReporter errors;
        const RuleEngine engine(table, errors);
        RuleTracer tracer(engine);
        const RuleTrace first = tracer.trace(QStringLiteral("IMG_001.jpg"), 0);
        QCOMPARE(first.clashStep, qsizetype(-1));
        const RuleTrace second = tracer.trace(QStringLiteral("IMG_002.JPG"), 1, first);
        QCOMPARE(second.clashStep, qsizetype(1));
        QCOMPARE(tracer.trace(QStringLiteral("IMG_002.JPG"), 1, true).clashStep, qsizetype(2));
        // Names equal from the start, but for letter case: no rule made the clash.
        const RuleTrace upper = tracer.trace(QStringLiteral("img_001.JPG"), 2, first);
        QCOMPARE(upper.clashStep, qsizetype(-1));
    }

    // A rule that fails ends the trace at its step, reported as the preview reports it; the
    // next trace starts the counter afresh and still has the preview's numbers.
    void failedRuleEndsTheTrace() {
        const RuleTable table = rulesFrom(
            {"STANDARDAUTOSTARTEND|End|1|1|1|||n", "STANDARDREMOVE|4|End|||||remove 4", Chain[2]});
        CollectingErrorReporter errors;
        const RuleEngine engine(table, errors);
        RuleTracer tracer(engine);
        const RuleTrace t = tracer.trace(QStringLiteral("ab.txt"), 0);
        QVERIFY(t.failed);
        QCOMPARE(t.steps.size(), size_t(2));
        QCOMPARE(t.steps[0].name, QStringLiteral("ab1.txt"));
        QVERIFY(t.steps[1].failed);
        QVERIFY(t.steps[1].name.isEmpty());
        QVERIFY(t.newName.isEmpty());
        QCOMPARE(errors.reports.size(), size_t(1));
        QCOMPARE(errors.last().location, Locations::ApplyRule);
        QCOMPARE(tracer.trace(QStringLiteral("long name.txt"), 2).newName,
                 QStringLiteral("Trip long n.txt"));
    }
};

QTEST_GUILESS_MAIN(TestRuleTrace)
#include "tst_ruletrace.moc"
