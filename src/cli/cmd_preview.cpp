#include "cli/cli.h"

#include "engine/ruleengine.h"
#include "preview/foldednameset.h"
#include "preview/previewbuilder.h"
#include "rename/previewstatus.h"
#include "rename/renamer.h"

#include <QHash>

namespace tallowin::cli {

QByteArray oldNameField(const PreviewEntry &row) {
    const QString name = row.oldName();
    return hasEscapedBytes(name) ? tsvBytes(row.oldBytes()) : tsvField(name);
}

QByteArray oldBytesJson(const PreviewEntry &row) {
    if (!hasEscapedBytes(row.oldName()))
        return {};
    return ",\"oldBytes\":" + jsonString(QString::fromUtf8(tsvBytes(row.oldBytes())));
}

QByteArray bytesJson(const char *key, const QString &name) {
    if (!hasEscapedBytes(name))
        return {};
    return ",\"" + QByteArray(key) + "\":" + jsonString(QString::fromUtf8(tsvField(name)));
}

void printGaveUp(const PreviewResult &result) {
    if (result.gaveUp == 0)
        return;
    for (const PreviewEntry &row : result.rows)
        if (row.ruleGaveUp)
            printUsageError(row.oldName() +
                            QStringLiteral(": the regular expression reached the match limit; "
                                           "the file is left unticked"));
}

int previewFolder(const Args &args, QString &folder, std::vector<PreviewEntry> &rows,
                  FolderIdentity *identity, RuleTable *rulesOut) {
    if (args.operands.size() != 1) {
        printUsageError(QStringLiteral("give one folder"));
        return BadUsage;
    }
    StderrReporter errors;
    RuleTable rules;
    if (!loadRules(args, rules, errors))
        return BadUsage;
    folder = args.operands.first();
    DirectoryListing listing;
    // A rename's journal takes each file's identity from the listing, looked up side by side.
    if (const int status = listFolder(args, folder, listing, false, identity != nullptr);
        status != Done)
        return status;
    if (identity)
        *identity = listing.folder;
    const RuleEngine engine(rules, errors, Mp3KindContext{folder, {}, {}});
    PreviewResult result = PreviewBuilder(engine, errors)
                               .build(std::make_shared<const FileRows>(std::move(listing.rows)));
    if (result.outcome == PreviewOutcome::NoRules) {
        printMessage(NoRulesMessage);
        return BadUsage;
    }
    if (result.outcome != PreviewOutcome::Done)
        return ErrorReported;
    printGaveUp(result);
    assignStatuses(result.rows, folder, args.has(QStringLiteral("--swap-safe")));
    rows = std::move(result.rows);
    if (rulesOut)
        *rulesOut = rules;
    return Done;
}

namespace {

// What a rule's step is marked with: it failed, gave up, left the placeholder that unticks the
// row, or made the new name an earlier row already has.
QStringList stepMarks(const RuleTrace &trace, qsizetype step) {
    const RuleTraceStep &s = trace.steps[size_t(step)];
    QStringList marks;
    if (s.failed)
        marks << QStringLiteral("failed");
    if (s.gaveUp)
        marks << QStringLiteral("match limit reached");
    if (step == trace.placeholderStep)
        marks << QStringLiteral("placeholder left");
    if (step == trace.clashStep)
        marks << QStringLiteral("duplicate");
    return marks;
}

// The preview with each file's name after each rule: OLD, RULE (slot number), DESCRIPTION,
// NAME, MARKS per rule per file, in preview order; in JSON each row of the preview document
// gets a "trace" array. The preview was built already (its reports printed): the trace runs
// the same steps again, quietly, with the counter where the preview had it for each row.
void printTrace(const std::vector<PreviewEntry> &rows, const RuleTable &rules,
                const QString &folder, bool json) {
    NullErrorReporter quiet;
    const RuleEngine engine(rules, quiet, Mp3KindContext{folder, {}, {}});
    RuleTracer tracer(engine);
    FoldedNameSet seen(qsizetype(rows.size()));
    QHash<QString, qsizetype> firstWith; // the first row with each new name
    QByteArray out = json ? QByteArray("{\"rows\":[") : QByteArray();
    for (size_t i = 0; i < rows.size(); ++i) {
        const PreviewEntry &row = rows[i];
        // The preview's own clash test: a new name an earlier row has. The rule that made the
        // clash is found against that row's own steps.
        const bool duplicate = !seen.insert(row.newName);
        const QString key = previewNameKey(row.newName);
        const qsizetype earlier = firstWith.value(key, -1);
        if (earlier < 0)
            firstWith.insert(key, qsizetype(i));
        const RuleTrace trace =
            duplicate && earlier >= 0
                ? tracer.trace(row.oldName(), qsizetype(i),
                               tracer.trace(rows[size_t(earlier)].oldName(), earlier))
                : tracer.trace(row.oldName(), qsizetype(i), duplicate);
        if (json) {
            const QString shown = writtenName(row.newName);
            out += (i ? ",{" : "{") + QByteArray("\"tick\":") + (row.checked ? "true" : "false") +
                   ",\"old\":" + jsonString(row.oldName()) + oldBytesJson(row) +
                   ",\"new\":" + jsonString(shown) + bytesJson("newBytes", shown) +
                   ",\"status\":" + jsonString(statusKeyword(row.status));
            if (const QString detail = statusDetail(row); !detail.isEmpty())
                out += ",\"detail\":" + jsonString(detail);
            out += ",\"trace\":[";
            for (size_t k = 0; k < trace.steps.size(); ++k) {
                const RuleTraceStep &step = trace.steps[k];
                QByteArray marks;
                for (const QString &m : stepMarks(trace, qsizetype(k)))
                    marks += (marks.isEmpty() ? "" : ",") + jsonString(m);
                out += (k ? ",{" : "{") + QByteArray("\"rule\":") + QByteArray::number(step.slot) +
                       ",\"description\":" + jsonString(step.description) +
                       ",\"name\":" + jsonString(step.name) + bytesJson("nameBytes", step.name) +
                       ",\"marks\":[" + marks + "]}";
            }
            out += "]}";
        } else {
            const QByteArray old = oldNameField(row);
            for (size_t k = 0; k < trace.steps.size(); ++k) {
                const RuleTraceStep &step = trace.steps[k];
                out += old + '\t' + QByteArray::number(step.slot) + '\t' +
                       tsvField(step.description) + '\t' + tsvField(step.name) + '\t' +
                       tsvField(stepMarks(trace, qsizetype(k)).join(QStringLiteral(", "))) + '\n';
            }
        }
        if (out.size() >= (1 << 16)) {
            writeRaw(out);
            out.resize(0);
        }
    }
    if (json)
        out += "]}\n";
    writeRaw(out);
}

} // namespace

int cmdPreview(const QStringList &argv) {
    QString error;
    const auto args = parseArgs(
        argv, RuleOptions + FilterOptions,
        FilterFlags + QStringList{QStringLiteral("--trace"), QStringLiteral("--swap-safe")}, error);
    if (!args) {
        printUsageError(error);
        return BadUsage;
    }
    QString folder;
    std::vector<PreviewEntry> rows;
    RuleTable rules;
    if (const int status = previewFolder(*args, folder, rows, nullptr, &rules); status != Done)
        return status;
    if (args->has(QStringLiteral("--trace")))
        printTrace(rows, rules, folder, args->has(QStringLiteral("--json")));
    else
        printPreviewRows(rows, args->has(QStringLiteral("--json")));
    return Done;
}

} // namespace tallowin::cli
