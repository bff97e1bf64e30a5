#include "cli/cli.h"
#include "editing/wordrules.h"
#include "shell/filenamecodec.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

using namespace tallowin::cli;

namespace {

// The commands, each with its usage line and what its own --help adds to it.
struct Command {
    const char *name;
    const char *synopsis; // after "tallowin-cli "
    int (*run)(const QStringList &);
    bool rules, filters;
};

const char *PreviewNotes =
    "preview prints TICK<TAB>OLD<TAB>NEW<TAB>STATUS per file; STATUS is rename, unchanged,\n"
    "  duplicate, placeholder left, match limit, name taken (a file|a folder|a link), needs\n"
    "  swap or name refused (REASON). --swap-safe ticks the swaps and chains that\n"
    "  rename --swap-safe makes.\n";
const char *RenameNotes =
    "rename prints a line per row as it is done: ok<TAB>OLD<TAB>NEW,\n"
    "  failed<TAB>OLD<TAB>NEW<TAB>MESSAGE, or skipped<TAB>OLD<TAB>NEW<TAB>REASON for a row not\n"
    "  tried: unchanged (the name stays), or unticked with its preview status (duplicate,\n"
    "  placeholder left, name taken (a folder), needs swap, name refused (...)), match limit\n"
    "  reached, unticked by --untick. In\n"
    "  fields, backslash, tab, LF and CR are written \\\\ \\t \\n \\r; control characters\n"
    "  and bytes that are not UTF-8 are written \\xHH. A folder that\n"
    "  changed since it was listed is refused as a whole.\n";
const char *TraceNotes =
    "preview --trace: each file's name after each rule instead of the preview rows, one line\n"
    "  per rule per file: OLD<TAB>RULE<TAB>DESCRIPTION<TAB>NAME<TAB>MARKS, RULE being the\n"
    "  rule's number in the list and NAME the name that rule left. MARKS names what the\n"
    "  rule did to the row, comma-separated: placeholder left, duplicate (the name an\n"
    "  earlier row has), match limit reached, failed; else it is empty. With --json each\n"
    "  preview row gets a \"trace\" array of {rule, description, name, marks}.\n";
const char *ListFileNotes =
    "listfile: a part wholly in double quotes may hold the delimiter (\"\" is one quote). Each\n"
    "  line that names something but gives no row is told first, as\n"
    "  skipped<TAB>OLD<TAB>NEW<TAB>line N: REASON (\"skipped\" array in --json); a line naming\n"
    "  a file DIR does not hold also gives an unticked row with the status missing. When no\n"
    "  line names a file of DIR, that is said and the exit status is 2.\n";
const char *SwapSafeNotes =
    "--swap-safe: renames through temporary names so that swaps (a->b, b->a) and chains\n"
    "         among the run's own files succeed; a file outside the run is never replaced.\n";
const char *HistoryNotes =
    "history: the rename runs kept (the last 50; TALLOWIN_JOURNAL_KEEP=N for another number),\n"
    "         as ID, TIME, STATE (complete|interrupted|undone), RENAMED, UNDOES (the run an\n"
    "         undo took back, else 0), FOLDER.\n";
const char *UndoNotes =
    "undo:    takes back the last run not yet undone, or run RUN (undoing an undo redoes).\n"
    "         A file goes back only when its new name still names it and its old name is\n"
    "         free; any other is listed as left. Journals are kept in\n"
    "         $XDG_STATE_HOME/tallowin/journal (~/.local/state/tallowin/journal).\n";

const Command Commands[] = {
    {"list", "list     [FILTERS] [--sort name|date|number] [--descending] DIR", cmdList, false,
     true},
    {"preview", "preview  [RULES] [FILTERS] [--trace] [--swap-safe] DIR", cmdPreview, true, true},
    {"rename", "rename   [RULES] [FILTERS] [--untick NAME]... [--swap-safe] DIR", cmdRename, true,
     true},
    {"apply", "apply    [RULES] [--dir DIR] -- NAME...", cmdApply, true, false},
    {"listfile",
     "listfile --file LIST [--delimiter comma|tab|TEXT] [--header]\n"
     "                        [--rename [--swap-safe]] DIR",
     cmdListFile, false, false},
    {"tags", "tags     FILE...", cmdTags, false, false},
    {"history", "history  [--json]", cmdHistory, false, false},
    {"undo", "undo     [RUN]", cmdUndo, false, false},
};

QString notesOf(const QString &command) {
    if (command == u"preview")
        return QLatin1String(PreviewNotes) + QLatin1String(TraceNotes);
    if (command == u"rename")
        return QLatin1String(RenameNotes) + QLatin1String(SwapSafeNotes);
    if (command == u"listfile")
        return QLatin1String(ListFileNotes) + QLatin1String(SwapSafeNotes);
    if (command == u"history")
        return QLatin1String(HistoryNotes);
    if (command == u"undo")
        return QLatin1String(UndoNotes);
    return {};
}

// The RULES part of the usage, the word rules listed from their table.
QString rulesUsage() {
    QString out = QStringLiteral(
        "RULES:   --rules FILE.rul  and/or  --rule 'KIND|P1|P2|P3|P4|P5|P6|DESCRIPTION'\n"
        "         and/or the word rules below (all repeatable, applied in the order given;\n"
        "         a modifier such as --first-only or --at changes the word rule before it):\n");
    for (const tallowin::wordrules::WordRule &rule : tallowin::wordrules::wordRules()) {
        out += QStringLiteral("  ") + tallowin::wordrules::synopsis(rule) + u'\n';
        // The summary under it, wrapped to fit a terminal of 92 columns.
        QString line;
        for (const QString &word : rule.summary.split(u' ')) {
            if (!line.isEmpty() && line.size() + 1 + word.size() > 84) {
                out += QStringLiteral("        ") + line + u'\n';
                line.clear();
            }
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
        out += QStringLiteral("        ") + line + u'\n';
    }
    return out;
}

const char *FiltersUsage = "FILTERS: --name-like TEXT  --type TEXT  --hidden  --system\n";
const char *CommonUsage = "Every command: --json (machine output), --help, --version.\n";
const char *ExitUsage =
    "Exit status: 0 done, 1 some renames failed, 2 bad usage or input (a rules or list file\n"
    "  that is not a regular file or is too large, a folder changed since it was listed, a word\n"
    "  rule with a value it does not take), 3 an error report was printed on stderr.\n";

// The usage of every command, or of `command` alone when it names one.
QByteArray usage(const QString &command = {}) {
    const Command *only = nullptr;
    for (const Command &c : Commands)
        if (command == QLatin1String(c.name))
            only = &c;
    QString out = QStringLiteral("Usage:\n");
    bool rules = false, filters = false;
    for (const Command &c : Commands)
        if (!only || only == &c) {
            out += QStringLiteral("  tallowin-cli ") + QLatin1String(c.synopsis) + u'\n';
            rules = rules || c.rules;
            filters = filters || c.filters;
        }
    if (rules)
        out += rulesUsage();
    if (filters)
        out += QLatin1String(FiltersUsage);
    out += QLatin1String(CommonUsage);
    if (only)
        out += notesOf(command);
    else
        for (const char *notes : {PreviewNotes, TraceNotes, RenameNotes, ListFileNotes,
                                  SwapSafeNotes, HistoryNotes, UndoNotes})
            out += QLatin1String(notes);
    out += QLatin1String(ExitUsage);
    return out.toUtf8();
}

// True when `flag` is given as an option: not after "--", and not as the value of an option
// or a word rule (--replace --help X replaces the text "--help"). Options missing from the
// list below only make a value equal to `flag` read as the flag.
bool givenAsOption(const QStringList &args, const QString &flag) {
    static const QStringList withValue = {
        QStringLiteral("--rules"), QStringLiteral("--rule"),   QStringLiteral("--name-like"),
        QStringLiteral("--type"),  QStringLiteral("--untick"), QStringLiteral("--dir"),
        QStringLiteral("--sort"),  QStringLiteral("--file"),   QStringLiteral("--delimiter")};
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == u"--")
            return false;
        if (a == flag)
            return true;
        if (a.contains(u'='))
            continue;
        if (withValue.contains(a))
            ++i;
        else if (tallowin::wordrules::findWordRule(a) || tallowin::wordrules::isModifier(a))
            i += tallowin::wordrules::valueCount(a);
    }
    return false;
}

void print(std::FILE *to, const QByteArray &text) {
    std::fwrite(text.constData(), 1, size_t(text.size()), to);
}

} // namespace

int main(int argc, char **argv) {
    // Without TZ the C library reads /etc/localtime's status again for every local time it
    // works out: a system call for each date a date rule reads. A run this short never sees
    // the system's zone change, and the zone is the same.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tallowin-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TALLOWIN_VERSION));
    // Paths are bytes: arguments() would turn bytes that are not UTF-8 into U+FFFD, and the
    // folder or file named could never be found. Escaped as names are, they reach the file
    // system as given.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << tallowin::nameFromBytes(argv[i], qsizetype(std::strlen(argv[i])));
    if (args.isEmpty()) {
        print(stderr, usage());
        return BadUsage;
    }
    const QString command = args.takeFirst();
    if (command == u"--help" || command == u"-h" || command == u"help") {
        print(stdout, usage());
        return Done;
    }
    if (command == u"--version") {
        std::printf("tallowin-cli %s\n", TALLOWIN_VERSION);
        return Done;
    }
    const Command *found = nullptr;
    for (const Command &c : Commands)
        if (command == QLatin1String(c.name))
            found = &c;
    if (givenAsOption(args, QStringLiteral("--help"))) {
        print(stdout, usage(found ? command : QString()));
        return Done;
    }
    if (givenAsOption(args, QStringLiteral("--version"))) {
        std::printf("tallowin-cli %s\n", TALLOWIN_VERSION);
        return Done;
    }
    if (!found) {
        std::fprintf(stderr, "tallowin-cli: unknown command %s\n",
                     terminalText(command).constData());
        print(stderr, usage());
        return BadUsage;
    }
    int status = found->run(args);
    flushOut();
    // An error report on stderr means the output is not the whole story: say so.
    if ((status == Done || status == SomeFailed) && StderrReporter::printedInProcess() > 0)
        status = ErrorReported;
    return status;
}
