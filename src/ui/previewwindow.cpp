#include "ui/previewwindow.h"

#include "journal/journal.h"
#include "rename/previewstatus.h"
#include "rename/swapsafe.h"
#include "shell/filenamecodec.h"
#include "shell/textescape.h"
#include "ui/chrome.h"
#include "ui/columnfitter.h"
#include "ui/job.h"
#include "ui/listmenu.h"
#include "ui/previewmodel.h"
#include "ui/renamesummary.h"
#include "ui/statuswindow.h"
#include "ui/widgets.h"

#include "engine/ruleengine.h"
#include "shell/filenamecodec.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace tallowin::ui {

// The rules of the rows shown, kept for tracing the row the user selects. A trace reads only
// that row's file (the MP3 and date kinds), and tells its failures in the pane, not the error
// window: the preview has reported them already.
struct PreviewWindow::TraceSource {
    TraceSource(const RuleTable &table, const QString &folder)
        : rules(table), engine(rules, quiet, Mp3KindContext{folder, {}, {}}), tracer(engine) {}
    const RuleTable rules;
    NullErrorReporter quiet;
    const RuleEngine engine;
    RuleTracer tracer;
};

PreviewWindow::~PreviewWindow() = default;

PreviewWindow::PreviewWindow(StatusWindow &status, ErrorReporter &errors, QWidget *parent)
    : QWidget(parent), m_status(status), m_errors(errors) {
    setObjectName(QStringLiteral("frmPreviewStandard"));
    setWindowTitle(tr("Tallowin - Preview"));
    makeBorderless(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->setSpacing(8);
    layout->addWidget(new HeaderBar(tr("Preview"), this));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 4, 16, 4);
    body->setSpacing(8);
    auto *label1 = new QLabel(
        tr("Please review name changes and uncheck any files you do not want changed"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setWordWrap(true);
    body->addWidget(label1);

    m_model = new PreviewModel(this);
    // A flat table: a tree view lays out every one of 1,000,000 rows when they arrive, a table
    // with rows of one fixed height lays out none.
    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("lstpreview"));
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setShowGrid(false);
    m_list->setAlternatingRowColors(true);
    m_list->setWordWrap(false);
    // Only the new name may be typed over, opened by editName() from any column of its row.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model->setFolderSource([this] { return m_folder ? m_folder() : QString(); });
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.column() != 0) // a double-click on the tick column ticks
            editName();
    });
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setSectionsMovable(false);
    m_list->horizontalHeader()->setHighlightSections(false);
    // Old and new names share the width half and half until the user drags the edge.
    m_columns = new ColumnFitter(m_list, 1);
    // The names share what the status leaves, until the user drags an edge.
    m_columns->setInitialWidth([this](int column, int available) {
        const int status = fontMetrics().averageCharWidth() * 20;
        return column == PreviewModel::StatusColumn ? status : (available - status) / 2;
    });
    // A click on Status sorts by it; a click on a name goes back to the rows' own order.
    m_list->setSortingEnabled(true);
    m_list->horizontalHeader()->setSortIndicatorShown(true);
    setUpItemView(m_list, tr("Old and new names"),
                  tr("Each file's name now and after the rename; untick a file to "
                     "keep its name"));
    label1->setBuddy(m_list);
    body->addWidget(m_list, 2);

    // The selected row's name after each rule: which rule did what, worked out for that row
    // alone when it is selected.
    auto *traceLabel = new QLabel(tr("Name after each rule of the &selected file:"), this);
    traceLabel->setObjectName(QStringLiteral("lblRuleTrace"));
    body->addWidget(traceLabel);
    m_trace = new QTreeWidget(this);
    m_trace->setObjectName(QStringLiteral("lstRuleTrace"));
    m_trace->setColumnCount(3);
    m_trace->setHeaderLabels({tr("Rule"), tr("Name after the rule"), tr("Note")});
    m_trace->setRootIsDecorated(false);
    m_trace->setUniformRowHeights(true);
    m_trace->setAlternatingRowColors(true);
    m_trace->setSelectionMode(QAbstractItemView::SingleSelection);
    m_trace->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_trace->header()->setStretchLastSection(true);
    setUpItemView(m_trace, tr("Name after each rule"),
                  tr("For the selected file: each rule as the rules list shows it and the name "
                     "it produced, with the rule that left a placeholder or made a duplicate "
                     "name marked"));
    traceLabel->setBuddy(m_trace);
    body->addWidget(m_trace, 1);

    auto *label2 = new QLabel(tr("Warning:  MP3 files may not contain all information "
                                 "for automatic rename, please check carefully."),
                              this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setWordWrap(true);
    body->addWidget(label2);

    auto *statusRow = new QHBoxLayout;
    m_problemsOnly = new QCheckBox(tr("Show only rows with a problem"), this);
    m_problemsOnly->setObjectName(QStringLiteral("chkProblemsOnly"));
    m_problemsOnly->setAccessibleName(tr("Show only rows with a problem"));
    m_problemsOnly->setToolTip(tr("Hide the rows that will be renamed or keep their names"));
    statusRow->addWidget(m_problemsOnly);
    statusRow->addStretch();
    m_statusCounts = new QLabel(this);
    m_statusCounts->setObjectName(QStringLiteral("lblStatusCounts"));
    statusRow->addWidget(m_statusCounts);
    body->addLayout(statusRow);
    layout->addLayout(body, 1);

    m_selected = new QLabel(tr("0 Files Selected"), this);
    m_selected->setObjectName(QStringLiteral("lblFilesSelected"));
    m_shown = new QLabel(tr("0 Files Shown"), this);
    m_shown->setObjectName(QStringLiteral("lblFilesShown"));
    m_rename = makeButton(QStringLiteral("cmdRename"), tr("&Rename"), this, true);
    m_cancel = makeButton(QStringLiteral("cmdCancel"), tr("Cancel"), this);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 0, 16, 0);
    buttons->setSpacing(12);
    buttons->addWidget(m_selected);
    buttons->addWidget(m_shown);
    buttons->addStretch();
    // Off by default: rows then rename strictly one after the other, never through a
    // temporary name.
    m_allowSwaps = new QCheckBox(tr("Allow swaps and chains"), this);
    m_allowSwaps->setObjectName(QStringLiteral("chkAllowSwaps"));
    m_allowSwaps->setToolTip(tr("Rename through temporary names so that files may swap names "
                                "or take names that other files of this rename give up"));
    m_allowSwaps->setAccessibleName(tr("Allow swaps and chains"));
    buttons->addWidget(m_allowSwaps);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_rename);
    layout->addLayout(buttons);
    // Tab goes from the list to the rules pane under it, then along the foot, left to right.
    setTabOrder(m_list, m_trace);
    setTabOrder(m_trace, m_problemsOnly);
    setTabOrder(m_problemsOnly, m_allowSwaps);
    setTabOrder(m_allowSwaps, m_cancel);
    setTabOrder(m_cancel, m_rename);

    connect(m_rename, &QPushButton::clicked, this, &PreviewWindow::rename);
    connect(m_cancel, &QPushButton::clicked, this, &PreviewWindow::cancel);
    connect(m_model, &PreviewModel::tickRefused, this, &PreviewWindow::messageRequested);
    connect(m_model, &PreviewModel::countsChanged, this, &PreviewWindow::updateCounts);
    // The current row, whether moved to by key or by mouse; a reset (a fill, a clear) leaves
    // no row current.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PreviewWindow::showTrace);
    connect(m_model, &QAbstractItemModel::modelReset, this, &PreviewWindow::showTrace);
    connect(m_problemsOnly, &QCheckBox::toggled, m_model, &PreviewModel::setProblemsOnly);
    connect(m_allowSwaps, &QCheckBox::toggled, this, &PreviewWindow::swapsToggled);

    m_summary = new RenameSummaryWindow(this);
    buildMenu();

    const int em = fontMetrics().height();
    // Wide enough for the status beside two long names, never wider than 1024 pixels.
    resize(std::min(64 * em, 1000), 37 * em);
}

void PreviewWindow::showRows(std::vector<PreviewEntry> rows) {
    m_model->fill(std::move(rows));
    bringToFront(this);
}

void PreviewWindow::showPrepared(PreparedReview rows) {
    m_model->fillPrepared(std::move(rows));
    bringToFront(this);
}

void PreviewWindow::editName() {
    const QModelIndex current = m_list->currentIndex();
    // A rename reads the rows as they stood when it started.
    if (!current.isValid() || isRenaming())
        return;
    const QModelIndex name = m_model->index(current.row(), 1);
    m_list->setCurrentIndex(name);
    m_list->edit(name);
}

bool PreviewWindow::hasEdits() const {
    return m_model->hasEdits();
}

bool PreviewWindow::swapsAllowed() const {
    return m_allowSwaps->isChecked();
}

void PreviewWindow::clearRows() {
    m_model->clear();
}

void PreviewWindow::setTraceRules(const RuleTable &rules, const QString &folder) {
    m_traceSource = std::make_unique<TraceSource>(rules, folder);
    showTrace();
}

void PreviewWindow::clearTraceRules() {
    m_traceSource.reset();
    showTrace();
}

void PreviewWindow::showTrace() {
    m_trace->clear();
    const auto note = [this](const QString &text) {
        auto *item = new QTreeWidgetItem(m_trace, {text});
        item->setFirstColumnSpanned(true);
    };
    const QModelIndex current = m_list->currentIndex();
    const PreviewReview &review = m_model->review();
    // The row shown may stand elsewhere in the review's rows (sorted by status, or problems only).
    if (!current.isValid() || current.row() >= m_model->rowCount() ||
        m_model->sourceRow(current.row()) >= qsizetype(review.rows().size())) {
        if (!review.rows().empty())
            note(tr("Select a file to see its name after each rule."));
        return;
    }
    if (!m_traceSource) {
        note(tr("These new names come from a rename list file, not from rules."));
        return;
    }
    // A duplicate's clash is found against the earlier row with its name, traced too.
    const qsizetype row = m_model->sourceRow(current.row());
    const qsizetype earlier = review.earlierWithSameName(row);
    RuleTracer &tracer = m_traceSource->tracer;
    const auto traceRow = [&](qsizetype r) {
        return tracer.trace(review.rows()[size_t(r)].oldName(), qsizetype(review.listIndexOf(r)));
    };
    const RuleTrace trace =
        earlier < 0 ? traceRow(row)
                    : tracer.trace(review.rows()[size_t(row)].oldName(),
                                   qsizetype(review.listIndexOf(row)), traceRow(earlier));
    new QTreeWidgetItem(m_trace, {tr("Before the rules"), displayName(trace.oldName)});
    for (size_t k = 0; k < trace.steps.size(); ++k) {
        const RuleTraceStep &step = trace.steps[k];
        QStringList marks;
        // The words the command line's trace marks its lines with.
        if (step.failed)
            marks << tr("failed");
        if (step.gaveUp)
            marks << tr("match limit reached");
        if (qsizetype(k) == trace.placeholderStep)
            marks << tr("placeholder left");
        if (qsizetype(k) == trace.clashStep)
            marks << tr("duplicate");
        auto *item = new QTreeWidgetItem(
            m_trace, {tr("%1. %2").arg(step.slot).arg(step.description), displayName(step.name),
                      marks.join(QStringLiteral(", "))});
        item->setData(0, Qt::UserRole, step.slot);
        if (!marks.isEmpty()) {
            QFont bold = item->font(2);
            bold.setBold(true);
            for (int c = 0; c < 3; ++c)
                item->setFont(c, bold);
        }
    }
    m_trace->resizeColumnToContents(0);
    m_trace->resizeColumnToContents(1);
}

void PreviewWindow::updateCounts() {
    m_selected->setText(m_model->review().filesSelectedText());
    m_shown->setText(m_model->review().filesShownText());
    const StatusCounts counts = countStatuses(m_model->review().rows());
    m_statusCounts->setText(tr("%1 to rename · %2 unchanged · %3 with a problem")
                                .arg(counts.toRename)
                                .arg(counts.unchanged)
                                .arg(counts.problems));
}

void PreviewWindow::swapsToggled(bool allowed) {
    m_model->setSwapsAllowed(allowed);
}

void PreviewWindow::cancel() {
    if (isRenaming())
        return;
    clearRows();
    hide();
}

void PreviewWindow::rename() {
    if (isRenaming())
        return;
    const QString folder = m_folder ? m_folder() : QString();
    // Shared, not copied: the rows shown stay as they are while the rename reads them.
    auto rows = m_model->review().sharedRows();
    auto run = std::make_shared<RenameRun>();
    RenameFileSystem *fs = m_fs;
    const FolderIdentity listed = m_listedFolder;
    const bool swapSafe = m_allowSwaps->isChecked();

    setCursor(Qt::WaitCursor);
    m_rename->setEnabled(false);
    m_cancel->setEnabled(false);
    m_status.reset();
    m_status.setStatus(tr("Preparing To Apply File Name Changes"));
    m_status.setCompleted(qint32(rows->size()), 0);
    placeOver(&m_status, this);
    bringToFront(&m_status);

    m_job = new Job(
        [folder, rows = std::move(rows), run, fs, listed, swapSafe](Progress &progress,
                                                                    ErrorReporter &errors) mutable {
            // Journalled, so that Undo Last Rename can take the run back, even after a crash.
            JournalStore journals;
            JournalWriter journal(journals, folder);
            Renamer renamer(errors, fs);
            renamer.setExpectedFolder(listed);
            renamer.setObserver(&journal);
            *run = swapSafe ? runSwapSafe(renamer, folder, *rows, &progress)
                            : renamer.run(folder, *rows, &progress);
            // The window frees the rows off its thread once it lets go of them too; this
            // reference must not be the last one, dropped wherever the job is deleted.
            rows.reset();
        },
        m_errors, this);
    m_status.follow(m_job);
    connect(m_job, &Job::finished, this, [this, run] {
        renameDone(*run);
        freeOffThread(std::move(run->outcomes));
    });
    m_job->start();
}

void PreviewWindow::renameDone(const RenameRun &run) {
    m_job = nullptr; // it deletes itself
    if (run.observerError)
        Q_EMIT messageRequested(tr("Nothing was renamed: the rename journal could not be written "
                                   "(%1).")
                                    .arg(systemErrorText(run.observerError)));
    // The rows belong to a folder no longer there: the main window lists the folder afresh.
    if (!run.refusal.isEmpty())
        Q_EMIT messageRequested(run.refusal);
    // The files were renamed; only the record of it is short, and undo goes by the folder.
    if (run.recordError)
        Q_EMIT messageRequested(tr("The rename journal could not record all of this rename "
                                   "(%1). Undo Last Rename still finds the renamed files.")
                                    .arg(systemErrorText(run.recordError)));
    // Every failure in one list, with its reason: a run of many failures loses none of them.
    if (run.failedCount() > 0) {
        m_summary->setRun(run);
        m_summary->hide();
        placeOnScreen(m_summary, this);
        bringToFront(m_summary);
    }
    const bool refused = run.observerError != 0 || !run.refusal.isEmpty();
    Q_EMIT statusRequested(refused ? tr("Nothing was renamed.") : renameRunText(run));
    clearRows();
    hide();
    m_status.follow(nullptr);
    m_status.hide();
    unsetCursor();
    m_rename->setEnabled(true);
    m_cancel->setEnabled(true);
    Q_EMIT renameFinished();
}

void PreviewWindow::buildMenu() {
    auto *menu = new ListMenu(m_list, QStringLiteral("mnuPreview"), tr("Preview list"));
    QAction *tick = menu->addEntry(QStringLiteral("actPreviewTickSelected"), tr("&Tick Selected"),
                                   [this] { tickSelected(true); });
    QAction *untick = menu->addEntry(QStringLiteral("actPreviewUntickSelected"),
                                     tr("&Untick Selected"), [this] { tickSelected(false); });
    QAction *edit =
        menu->addEntry(QStringLiteral("actEditName"), tr("&Edit Name"), [this] { editName(); });
    edit->setShortcut(Qt::Key_F2);
    edit->setShortcutContext(Qt::WidgetShortcut);
    // The key works in the list without the menu, whatever the menu last enabled.
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), m_list, this, &PreviewWindow::editName,
                             Qt::WidgetShortcut);
    f2->setObjectName(QStringLiteral("scEditName"));
    menu->addSeparator();
    QAction *copy = menu->addEntry(QStringLiteral("actCopyOldAndNew"),
                                   tr("&Copy Old and New Names"), [this] { copySelected(); });
    connect(menu, &QMenu::aboutToShow, this, [=, this] {
        const auto spans = selectedRowSpans(m_list->selectionModel());
        bool anyTicked = false;
        bool anyUnticked = false;
        const auto &rows = m_model->review().rows();
        for (const auto &[first, last] : spans) {
            for (int r = first; r <= last && r < m_model->rowCount(); ++r) {
                (rows[size_t(m_model->sourceRow(r))].checked ? anyTicked : anyUnticked) = true;
                if (anyTicked && anyUnticked)
                    break;
            }
        }
        // A rename reads the rows as they stood when it started: ticks then change nothing.
        tick->setEnabled(anyUnticked && !isRenaming());
        untick->setEnabled(anyTicked && !isRenaming());
        // The row edited is the current one, when it is among those selected.
        const QModelIndex current = m_list->currentIndex();
        edit->setEnabled(current.isValid() &&
                         m_list->selectionModel()->isRowSelected(current.row()) && !isRenaming());
        copy->setEnabled(!spans.empty());
    });
}

void PreviewWindow::tickSelected(bool checked) {
    if (isRenaming())
        return;
    std::vector<int> rows;
    for (const auto &[first, last] : selectedRowSpans(m_list->selectionModel()))
        for (int r = first; r <= last; ++r)
            rows.push_back(r);
    m_model->setCheckedRows(std::move(rows), checked);
}

QString PreviewWindow::selectedNamesText() const {
    // Each name as the command line prints it when it holds a control character or bytes that
    // are not UTF-8 (a tab in a name would split the line); else exactly as it is.
    auto field = [](const QByteArray &bytes) {
        return QString::fromUtf8(needsEscaping(bytes) ? escapeTextBytes(bytes, true) : bytes);
    };
    QString text;
    const auto &rows = m_model->review().rows();
    for (const auto &[first, last] : selectedRowSpans(m_list->selectionModel())) {
        for (int r = first; r <= last && r < m_model->rowCount(); ++r) {
            const PreviewEntry &row = rows[size_t(m_model->sourceRow(r))];
            text += field(row.oldBytes()) + u'\t' + field(nameToBytes(writtenName(row.newName))) +
                    u'\n';
        }
    }
    return text;
}

void PreviewWindow::copySelected() {
    const QString text = selectedNamesText();
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void PreviewWindow::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_F1) {
        Q_EMIT helpPageRequested(QStringLiteral("page13.html"));
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        cancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tallowin::ui
