#pragma once

#include "base/progress.h"
#include "engine/ruleengine.h"
#include "files/directorylisting.h"
#include "shell/filenamecodec.h"
#include "shell/locations.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace tallowin {

// What will become of a preview row, worked out with the preview (see assignStatuses()).
enum class PreviewStatus : quint8 {
    Rename,          // will be renamed
    Unchanged,       // the new name is the old one: nothing to do
    Duplicate,       // repeats an earlier row's new name (ignoring case)
    PlaceholderLeft, // a rule left a placeholder it could not fill
    MatchLimit,      // a rule's pattern reached the match limit
    NameTakenFile,   // something not part of this rename has the new name: a file,
    NameTakenFolder, // a folder,
    NameTakenLink,   // or a symbolic link
    NeedsSwap,       // the new name is the old name of another row that moves away
    NameRefused,     // the new name cannot be a file name (empty, too long, holds "/")
    Missing,         // a list file names a file the folder does not hold
    Edited,          // the user typed the new name in the preview: will be renamed
};

// One row of the preview: the name as listed, the new name, and whether it will be renamed.
// The old name is not copied into the row: it stays in the rows it came from (the listing's own,
// shared, or a block the rows made together share), so a row costs little beyond its new name.
struct PreviewEntry {
    QString newName;
    // Where the old name's exact bytes are: row `nameRow` of `names`. No names: an empty name.
    SharedRows names;
    // Index of the file in the list the preview was built from.
    qsizetype sourceIndex = -1;
    quint32 nameRow = 0;
    bool checked = false;
    // A rule could not finish on this name (a pattern reached the match limit): the row
    // starts unticked, and is told.
    bool ruleGaveUp = false;
    // The new name still holds a placeholder a rule could not fill (a tag or date the file
    // lacks): the row starts unticked.
    bool placeholderLeft = false;
    PreviewStatus status = PreviewStatus::Rename;

    // The exact bytes of the old name on disk; renames use these, never the text shown.
    QByteArrayView oldBytesView() const {
        return names ? names->nameBytes(nameRow) : QByteArrayView();
    }
    QByteArray oldBytes() const { return oldBytesView().toByteArray(); }
    // The old name as text (bytes that are not UTF-8 kept as escapes); made on each call.
    QString oldName() const { return names ? names->name(nameRow) : QString(); }

    // Gives the row the old name `bytes`, added to `block`, which rows made together share.
    // A name FileRows cannot hold (over 65,535 bytes: no file has one) leaves the row nameless.
    void setOldBytes(QByteArrayView bytes, const std::shared_ptr<FileRows> &block);
    // The same in a block of its own, for a row made alone.
    void setOldBytes(QByteArrayView bytes) { setOldBytes(bytes, std::make_shared<FileRows>()); }
    void setOldName(QStringView text) { setOldBytes(nameToBytes(text)); }
};
// A preview may hold a million rows: each stays well under 80 bytes beside its new name's text.
static_assert(sizeof(PreviewEntry) <= 56);

// The key two new names clash on: equal keys differ at most in letter case.
inline QString previewNameKey(const QString &name) {
    return name.toCaseFolded();
}

enum class PreviewOutcome { Done, NoRules, Failed, Cancelled };

struct PreviewResult {
    PreviewOutcome outcome = PreviewOutcome::Done;
    std::vector<PreviewEntry> rows;
    // The numbering counter as the run left it.
    NumberingState numbering;
    // Rows a rule gave up on (PreviewEntry::ruleGaveUp).
    qsizetype gaveUp = 0;
    qsizetype tickedCount() const;
};

// The words telling that a rule gave up on the files of `rows` so marked, naming at most
// `shown` of them; empty when it gave up on none.
QString gaveUpMessage(const std::vector<PreviewEntry> &rows, int shown = 10);

inline const QString NoRulesMessage = QStringLiteral(QT_TRANSLATE_NOOP(
    "tallowin::core",
    "You have not selected any rules to apply to these files, thus I am unable to preview any "
    "changes.  Please add some rules before previewing."));

// Builds the preview rows of the ticked files (in list order): starts the numbering counter
// afresh, applies every rule in slot order to each name, and ticks each row unless its new
// name repeats an earlier one (ignoring case), still holds an MP3 placeholder (or, when a date
// rule is among the rules, a date or camera placeholder), or a rule gave up on it.
// A rule failure ends the run, reported with location 50 and the step it was in.
// Every caller runs the same code: large runs share the files among threads (unless the rules
// read the files: then the rules go file after file, and the date kind's pictures are read
// ahead on threads), with the same rows, reports and counter as a run file by file. A Progress,
// when given, gets the caption and counts and may cancel between blocks of files; a cancelled
// run keeps the rows finished before the first file left undone.
class PreviewBuilder {
public:
    static constexpr qint32 Location = Locations::BuildPreview;

    PreviewBuilder(const RuleEngine &engine, ErrorReporter &errors)
        : m_engine(engine), m_errors(errors) {}

    // The ticked rows of a file list; each row keeps its file's index and name bytes.
    PreviewResult build(const std::vector<FileEntry> &files, Progress *progress = nullptr);
    // The rows `files.ticked` names, in that order; each row keeps its index into the rows.
    PreviewResult build(const TickedRows &files, Progress *progress = nullptr);
    // Every row of a listing.
    PreviewResult build(SharedRows files, Progress *progress = nullptr);

    // `tickedNames` are the ticked files' names in list order; `sourceIndexes`, when given,
    // names each one's row in the caller's list.
    PreviewResult build(const QStringList &tickedNames, Progress *progress = nullptr,
                        const std::vector<qsizetype> &sourceIndexes = {});

private:
    template <typename Next>
    PreviewResult run(qsizetype ticked, const SharedRows &names, Next &&next, Progress *progress);

    const RuleEngine &m_engine;
    ErrorReporter &m_errors;
};

// One rule's part in a file's new name.
struct RuleTraceStep {
    int slot = 0;
    QString description; // the rule as the rules list shows it
    QString name;        // the file name the rule left (name part, ".", extension); "" if it failed
    bool failed = false; // the rule failed on this name (the preview run then fails too)
    bool gaveUp = false; // the rule could not finish on this name (PreviewEntry::ruleGaveUp)
};

// What each rule made of one file's name, taken in the very steps the preview takes.
struct RuleTrace {
    QString oldName;
    std::vector<RuleTraceStep> steps; // in slot order; they end at a rule that failed
    QString newName;                  // as the preview shows it ("/" as "-"); "" on a failure
    bool failed = false;
    bool placeholderLeft = false; // the new name holds a placeholder, as the preview finds it
    // The step after which the name first held the placeholder it kept to the end; -1 when
    // there is none or the file's own name held it.
    qsizetype placeholderStep = -1;
    // When the caller said the new name clashes (another row's, or a name already taken):
    // the step from which the name stayed the clashing one (or, given the earlier row's
    // trace, stayed equal to that row's name); -1 when no rule made it.
    qsizetype clashStep = -1;
};

// Traces single files through the rules of `engine`, each exactly as the preview made its row:
// the numbering counter stands where the preview had it for that row, the placeholder test is
// the preview's own. Tracing rows in rising order moves the counter on from the last one, so
// tracing every row of a preview costs what the preview did; one row far down costs a look-up
// per row before it, not a rule run, and a row above one traced starts from the counter kept
// every few thousand rows on the way.
class RuleTracer {
public:
    explicit RuleTracer(const RuleEngine &engine);
    ~RuleTracer();
    RuleTracer(const RuleTracer &) = delete;
    RuleTracer &operator=(const RuleTracer &) = delete;

    // Traces `fileName`, the file at `position` among the files previewed (0 for the first;
    // the row's place in the order the preview made its rows). With `clashes`, the step that
    // made the clashing new name is looked for. A rule failure is reported to the engine's
    // reporter and ends the trace at its step.
    RuleTrace trace(const QString &fileName, qsizetype position, bool clashes = false);
    // The same for a row whose new name repeats that of the row traced as `earlier`: the step
    // marked is the rule from which the two names stay equal.
    RuleTrace trace(const QString &fileName, qsizetype position, const RuleTrace &earlier);

private:
    RuleTrace trace(const QString &fileName, qsizetype position, bool clashes,
                    const RuleTrace *earlier);

    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace tallowin
