#include "preview/previewbuilder.h"

#include "engine/datekind.h"
#include "engine/text.h"
#include "preview/foldednameset.h"
#include "preview/photoprefetch.h"
#include "shell/parallel.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>
#include <memory>

namespace tallowin {

void PreviewEntry::setOldBytes(QByteArrayView bytes, const std::shared_ptr<FileRows> &block) {
    if (block->appendName(bytes)) {
        names = block;
        nameRow = quint32(block->size() - 1);
    } else {
        names.reset();
        nameRow = 0;
    }
}

QString gaveUpMessage(const std::vector<PreviewEntry> &rows, int shown) {
    QStringList names;
    qsizetype count = 0;
    for (const PreviewEntry &row : rows) {
        if (!row.ruleGaveUp)
            continue;
        if (count++ < shown)
            names << row.oldName();
    }
    if (count == 0)
        return {};
    // Worked out before the call: lupdate's parser loops on template arguments inside it.
    const int plural = int(std::min<qsizetype>(count, std::numeric_limits<int>::max()));
    QString text = QCoreApplication::translate(
        "tallowin::core",
        "A regular expression reached the match limit on %n file(s): matching it "
        "would take too long, as with a pattern such as (a+)+ that tries the same "
        "text again and again. These files are left unticked:",
        nullptr, plural);
    for (const QString &name : std::as_const(names))
        text += u'\n' + name;
    if (count > names.size())
        text +=
            u'\n' +
            QCoreApplication::translate("tallowin::core", "and %1 more.").arg(count - names.size());
    return text;
}

qsizetype PreviewResult::tickedCount() const {
    qsizetype n = 0;
    for (const auto &r : rows)
        n += r.checked ? 1 : 0;
    return n;
}

namespace {

qint32 clamp32(qint64 v) {
    return qint32(std::min<qint64>(v, std::numeric_limits<qint32>::max()));
}

// One ticked file as the run needs it: its name as text, its index in the caller's list and
// its row in the names the preview rows point at.
struct TickedFile {
    QString name;
    qsizetype sourceIndex = -1;
    size_t nameRow = 0;
};

// True when a name part still holds a placeholder that leaves its row unticked. The date
// rule's placeholders count only where such a rule runs: names made by other rules may hold
// "%Date%" as any other text.
bool holdsPlaceholder(const QString &name, bool datePlaceholders) {
    return name.contains(u'%') &&
           (holdsMp3Placeholder(name) || (datePlaceholders && holdsDatePlaceholder(name)));
}

// Sees nothing of the steps: what the preview itself applies the rules with.
struct NoSteps {
    void operator()(int, bool, const QString &, const QString &, bool) const {}
};

// Applies every rule to one file name. Fills the row's new name (with "/" shown as "-") and
// ticks it unless a placeholder is left or a rule gave up; false when a rule failed.
// `onStep` is told each rule's slot, whether it succeeded, the parts it left and whether it
// gave up: a trace sees the very steps the preview takes.
template <typename OnStep = NoSteps>
bool applyRules(const RuleEngine &engine, NumberingState &state, int ruleCount,
                const QString &fileName, PreviewEntry &row, bool datePlaceholders,
                OnStep &&onStep = {}) {
    auto [name, ext] = text::splitAtLastDot(fileName);
    // The parts go from rule to rule as they are: no join and split between rules. The rules
    // after one that gave up still run, so the numbering counter moves as for any file.
    bool gaveUp = false;
    for (int slot = 1; slot <= ruleCount; ++slot) {
        const bool before = gaveUp;
        const bool ok = engine.applyRuleToParts(slot, name, ext, state, &gaveUp, &fileName);
        onStep(slot, ok, name, ext, gaveUp && !before);
        if (!ok)
            return false;
    }
    row.ruleGaveUp = gaveUp;
    // A "/" cannot stand in a file name; the row shows (and later writes) "-" instead.
    if (name.contains(u'/'))
        name.replace(u'/', u'-');
    row.newName = text::join(name, ext);
    row.placeholderLeft = holdsPlaceholder(name, datePlaceholders);
    row.checked = !gaveUp && !row.placeholderLeft;
    row.status = gaveUp                ? PreviewStatus::MatchLimit
                 : row.placeholderLeft ? PreviewStatus::PlaceholderLeft
                                       : PreviewStatus::Rename;
    return true;
}

bool isAutoNumber(const QString &keyword) {
    const RuleKind *kind = findRuleKind(keyword);
    return kind && kind->countsNumbers;
}

bool usesKind(const RuleTable &rules, int ruleCount, const QString &keyword) {
    for (int slot = 1; slot <= ruleCount; ++slot)
        if (rules.slot(slot)[Kind] == keyword)
            return true;
    return false;
}

// The MP3 kind reads the files and may hand control to other work: files one after the other.
bool readsFiles(const RuleTable &rules, int ruleCount) {
    for (int slot = 1; slot <= ruleCount; ++slot)
        if (const RuleKind *kind = findRuleKind(rules.slot(slot)[Kind]); kind && kind->readsFiles)
            return true;
    return false;
}

// Moves the auto numbering counter past files without working on them. The counter moves the
// same way whatever the names are, so running only the numbering rules on a stand-in name
// moves it as a file would; the step from each counter value is kept, since a run passes the
// same few values again and again.
class CounterSteps {
public:
    CounterSteps(const RuleTable &rules, int ruleCount) : m_engine(rules, m_ignored) {
        for (int slot = 1; slot <= ruleCount; ++slot)
            if (isAutoNumber(rules.slot(slot)[Kind]))
                m_slots.push_back(slot);
    }

    void skip(NumberingState &state, qsizetype files) {
        // The steps are kept by counter value, which is all the state there is.
        static_assert(sizeof(NumberingState) == sizeof(qint16));
        if (m_slots.empty() || files <= 0)
            return;
        if (m_next.empty())
            m_next.assign(size_t(1) << 16, Unknown);
        for (; files > 0; --files) {
            qint32 &next = m_next[size_t(quint16(state.counter))];
            if (next == Unknown) {
                NumberingState after = state;
                for (int slot : m_slots) {
                    QString name = QStringLiteral("x"), ext;
                    m_engine.applyRuleToParts(slot, name, ext, after);
                }
                next = after.counter;
            }
            state.counter = qint16(next);
        }
    }

private:
    static constexpr qint32 Unknown = std::numeric_limits<qint32>::min();
    NullErrorReporter m_ignored;
    const RuleEngine m_engine;
    std::vector<int> m_slots;
    std::vector<qint32> m_next;
};

// A table whose texts share no memory with `rules`: threads that each use their own never
// write to the same reference counts.
RuleTable privateCopy(const RuleTable &rules, int ruleCount) {
    RuleTable copy;
    for (int slot = 1; slot <= ruleCount; ++slot) {
        RuleSlot rule = rules.slot(slot);
        for (QString &field : rule.fields)
            field = QString(field.constData(), field.size());
        copy.addRule(rule);
    }
    return copy;
}

// Hands the reports of a thread's engine to the list of the block it works on.
class BlockReporter : public ErrorReporter {
public:
    using ErrorReporter::report;
    void report(const ErrorReport &r) override { to->push_back(r); }
    std::vector<ErrorReport> *to = nullptr;
};

// What one thread keeps from block to block: its own rules and engine, and the counter as it
// stands before file `at`.
struct Worker {
    Worker(const RuleTable &shared, int ruleCount, const Mp3KindContext &mp3)
        : rules(privateCopy(shared, ruleCount)), engine(rules, reports, mp3),
          steps(rules, ruleCount) {}
    const RuleTable rules;
    BlockReporter reports;
    const RuleEngine engine;
    CounterSteps steps;
    NumberingState counter;
    qsizetype at = 0;
};

// What a block left: its reports in order and the counter after it (or after its failed file).
struct BlockRecord {
    std::vector<ErrorReport> reports;
    NumberingState counter;
};

// The step a failed preview names in its report: a rule was being applied to a file. The run
// has no other step that can fail.
constexpr int RuleStep = 8;

// Below this many files per thread a second thread costs more than it saves.
constexpr qsizetype FilesPerThread = 2048;

} // namespace

template <typename Next>
PreviewResult PreviewBuilder::run(qsizetype ticked, const SharedRows &names, Next &&next,
                                  Progress *progress) {
    PreviewResult result;
    const RuleTable &rules = m_engine.rules();
    if (rules.slot(1).isFree()) {
        result.outcome = PreviewOutcome::NoRules;
        return result;
    }
    const int ruleCount = rules.ruleCount();
    const qint32 total = clamp32(qint64(ticked) * ruleCount);
    if (progress) {
        progress->setStatus(PreparingPreviewCaption);
        progress->setCompleted(total, 0);
    }

    // The files are shared out in blocks among threads (one, when the rules read the files or
    // the run is small), each with its own engine and its own counter moved to where a run file
    // by file would have it. The reports, the clash test and the failure (the first in list
    // order) are then settled in order, as one thread would.
    const bool serial = readsFiles(rules, ruleCount);
    const bool datePlaceholders = usesKind(rules, ruleCount, RuleKinds::Date);
    ParallelOptions options;
    options.itemsPerThread = FilesPerThread;
    options.serial = serial;
    if (serial)
        options.maxBlock = 1; // each file may take long: cancel and caption between files
    options.progress = progress;
    options.unitsPerItem = ruleCount;
    if (progress)
        options.starting = [&](qsizetype i) {
            progress->setStatus(
                QCoreApplication::translate("tallowin::core", "Applying Rules To: ") +
                next(i).name);
        };
    ParallelRun parallel(ticked, std::move(options));
    // The date kind's pictures are read ahead on threads, a block at a time, for the rules
    // going file after file.
    PhotoPrefetch photos(
        rules, ruleCount, m_engine.mp3(), ticked, [&](qsizetype i) { return next(i).name; },
        progress);
    Q_ASSERT(!photos.active() || parallel.threads() == 1);
    result.rows.resize(size_t(ticked));
    std::vector<std::unique_ptr<Worker>> workers(parallel.threads());
    std::vector<BlockRecord> blocks(size_t(parallel.blockCount()));
    const ParallelOutcome outcome = parallel.run([&](const ParallelBlock &block) {
        std::unique_ptr<Worker> &own = workers[block.worker];
        if (!own)
            own = std::make_unique<Worker>(rules, ruleCount, photos.context());
        Worker &w = *own;
        w.steps.skip(w.counter, block.begin - w.at);
        BlockRecord &record = blocks[size_t(block.index)];
        w.reports.to = &record.reports;
        for (qsizetype i = block.begin; i < block.end; ++i) {
            photos.at(i);
            TickedFile file = next(i);
            PreviewEntry &row = result.rows[size_t(i)];
            if (!applyRules(w.engine, w.counter, ruleCount, file.name, row, datePlaceholders)) {
                record.counter = w.counter;
                return i;
            }
            row.sourceIndex = file.sourceIndex;
            row.nameRow = quint32(file.nameRow);
        }
        record.counter = w.counter;
        w.at = block.end;
        return block.end;
    });

    // Every block up to the end (with the failed file, if any) was worked on whole or up to
    // its failed file.
    const qsizetype end = outcome.end;
    const qsizetype lastBlock = outcome.failed ? parallel.blockOf(end)
                                : end > 0      ? parallel.blockOf(end - 1)
                                               : -1;
    for (qsizetype b = 0; b <= lastBlock; ++b)
        for (const ErrorReport &r : blocks[size_t(b)].reports)
            m_errors.report(r);
    if (lastBlock >= 0)
        result.numbering = blocks[size_t(lastBlock)].counter;
    result.rows.resize(size_t(end));
    // The clash test and the ticks, in list order: a row repeating an earlier new name
    // (ignoring case) starts unticked. Clashes are tested on the name as shown, since that is
    // the name the rename writes. The rows take their share of the names here, on one thread:
    // threads taking it together would fight over one reference count.
    FoldedNameSet seen(end);
    for (PreviewEntry &row : result.rows) {
        row.names = names;
        if (!seen.insert(row.newName)) {
            row.checked = false;
            if (row.status == PreviewStatus::Rename)
                row.status = PreviewStatus::Duplicate;
        }
        result.gaveUp += row.ruleGaveUp ? 1 : 0;
    }
    if (outcome.failed) {
        m_errors.report(Location, ErrorNumbers::InvalidProcedureCall,
                        errorText(ErrorNumbers::InvalidProcedureCall) +
                            QStringLiteral(" Position: ") + QString::number(RuleStep));
        result.outcome = PreviewOutcome::Failed;
        return result;
    }
    if (outcome.cancelled) {
        result.outcome = PreviewOutcome::Cancelled;
        return result;
    }
    return result;
}

PreviewResult PreviewBuilder::build(const std::vector<FileEntry> &files, Progress *progress) {
    // The ticked files' names go into one block the rows share.
    std::vector<qsizetype> tickedRows;
    auto names = std::make_shared<FileRows>();
    for (size_t i = 0; i < files.size(); ++i) {
        const FileEntry &f = files[i];
        if (!f.checked)
            continue;
        if (names->appendName(f.nameBytes()))
            tickedRows.push_back(qsizetype(i));
    }
    return run(
        qsizetype(tickedRows.size()), names,
        [&](qsizetype i) {
            const qsizetype at = tickedRows[size_t(i)];
            return TickedFile{files[size_t(at)].fileName, at, size_t(i)};
        },
        progress);
}

PreviewResult PreviewBuilder::build(const TickedRows &files, Progress *progress) {
    const SharedRows names = files.rows ? files.rows : std::make_shared<const FileRows>();
    return run(
        qsizetype(files.ticked.size()), names,
        [&](qsizetype i) {
            const size_t at = files.ticked[size_t(i)];
            return TickedFile{names->name(at), qsizetype(at), at};
        },
        progress);
}

PreviewResult PreviewBuilder::build(SharedRows files, Progress *progress) {
    if (!files)
        files = std::make_shared<const FileRows>();
    return run(
        qsizetype(files->size()), files,
        [&](qsizetype i) {
            return TickedFile{files->name(size_t(i)), i, size_t(i)};
        },
        progress);
}

PreviewResult PreviewBuilder::build(const QStringList &tickedNames, Progress *progress,
                                    const std::vector<qsizetype> &sourceIndexes) {
    // A name no file can have (over 65,535 bytes) is left out, as the listing leaves it out.
    auto names = std::make_shared<FileRows>();
    std::vector<qsizetype> kept;
    kept.reserve(size_t(tickedNames.size()));
    for (qsizetype i = 0; i < tickedNames.size(); ++i)
        if (names->appendName(nameToBytes(tickedNames[i])))
            kept.push_back(i);
    return run(
        qsizetype(kept.size()), names,
        [&](qsizetype i) {
            const qsizetype given = kept[size_t(i)];
            const qsizetype at =
                given < qsizetype(sourceIndexes.size()) ? sourceIndexes[size_t(given)] : given;
            return TickedFile{tickedNames[given], at, size_t(i)};
        },
        progress);
}

struct RuleTracer::State {
    State(const RuleEngine &e)
        : engine(e), ruleCount(e.rules().ruleCount()), steps(e.rules(), ruleCount),
          datePlaceholders(usesKind(e.rules(), ruleCount, RuleKinds::Date)) {}
    const RuleEngine &engine;
    const int ruleCount;
    CounterSteps steps;
    const bool datePlaceholders;
    // The counter as it stands before file `at`.
    NumberingState counter;
    qsizetype at = 0;
    // The counter before file k * Stride, for every such file passed: a trace of a row above
    // the last one starts from the nearest, not from the first file.
    static constexpr qsizetype Stride = 4096;
    std::vector<NumberingState> checkpoints{NumberingState{}};

    // Moves the counter to where it stands before file `position`.
    void moveTo(qsizetype position) {
        // From the nearest checkpoint at or before it, unless the counter stands nearer.
        const qsizetype k = std::min(position / Stride, qsizetype(checkpoints.size()) - 1);
        if (position < at || k * Stride > at) {
            counter = checkpoints[size_t(k)];
            at = k * Stride;
        }
        while (at < position) {
            const qsizetype next = std::min(position, (at / Stride + 1) * Stride);
            steps.skip(counter, next - at);
            at = next;
            keepCheckpoint();
        }
    }
    void keepCheckpoint() {
        if (at % Stride == 0 && at / Stride == qsizetype(checkpoints.size()))
            checkpoints.push_back(counter);
    }
};

RuleTracer::RuleTracer(const RuleEngine &engine) : m_state(std::make_unique<State>(engine)) {}

RuleTracer::~RuleTracer() = default;

RuleTrace RuleTracer::trace(const QString &fileName, qsizetype position, bool clashes) {
    return trace(fileName, position, clashes, nullptr);
}

RuleTrace RuleTracer::trace(const QString &fileName, qsizetype position, const RuleTrace &earlier) {
    return trace(fileName, position, true, &earlier);
}

RuleTrace RuleTracer::trace(const QString &fileName, qsizetype position, bool clashes,
                            const RuleTrace *earlier) {
    State &s = *m_state;
    s.moveTo(position);

    RuleTrace trace;
    trace.oldName = fileName;
    const RuleTable &rules = s.engine.rules();
    PreviewEntry row;
    const bool done =
        applyRules(s.engine, s.counter, s.ruleCount, fileName, row, s.datePlaceholders,
                   [&](int slot, bool ok, const QString &name, const QString &ext, bool gaveUp) {
                       RuleTraceStep step;
                       step.slot = slot;
                       step.description = rules.slot(slot)[Description];
                       step.failed = !ok;
                       step.gaveUp = gaveUp;
                       if (ok)
                           step.name = text::join(name, ext);
                       trace.steps.push_back(std::move(step));
                   });
    if (!done) {
        // The counter moved part of the way: the next trace starts from a checkpoint.
        trace.failed = true;
        s.at = std::numeric_limits<qsizetype>::max();
        return trace;
    }
    s.at = position + 1;
    s.keepCheckpoint();
    trace.newName = row.newName;
    trace.placeholderLeft = row.placeholderLeft;

    // The parts of a step's name as the preview would show them, for comparing with the end.
    const auto shown = [](const QString &joined) {
        auto [name, ext] = text::splitAtLastDot(joined);
        name.replace(u'/', u'-');
        return std::pair{name, text::join(name, ext)};
    };
    // Walking back from the last rule: the earliest step of the run of steps at the end that
    // hold the placeholder, or the clashing name, is the one that made it. Step -1 is the
    // file's own name: when that held it already, no rule made it.
    const auto madeBy = [&](auto holds) -> qsizetype {
        qsizetype made = -1;
        for (qsizetype i = qsizetype(trace.steps.size()) - 1; i >= -1; --i) {
            if (!holds(i, shown(i < 0 ? fileName : trace.steps[size_t(i)].name)))
                return made;
            made = i;
        }
        return -1;
    };
    if (trace.placeholderLeft)
        trace.placeholderStep = madeBy([&](qsizetype, const std::pair<QString, QString> &parts) {
            return holdsPlaceholder(parts.first, s.datePlaceholders);
        });
    const auto sameName = [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) == 0;
    };
    // Against the earlier row's own steps: the rule from which the two names stay equal,
    // which may come before the last rule that changed both alike.
    if (earlier && earlier->steps.size() == trace.steps.size() && !earlier->failed)
        trace.clashStep = madeBy([&](qsizetype i, const std::pair<QString, QString> &parts) {
            return sameName(
                parts.second,
                shown(i < 0 ? earlier->oldName : earlier->steps[size_t(i)].name).second);
        });
    else if (clashes)
        trace.clashStep = madeBy([&](qsizetype, const std::pair<QString, QString> &parts) {
            return sameName(parts.second, trace.newName);
        });
    return trace;
}

} // namespace tallowin
