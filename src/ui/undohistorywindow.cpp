#include "ui/undohistorywindow.h"

#include "journal/journal.h"
#include "shell/filenamecodec.h"
#include "ui/chrome.h"
#include "ui/job.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace tallowin::ui {

const QString UndoHistoryWindow::HelpPage = QStringLiteral("safety.html");

namespace {

enum Column { RunColumn, TimeColumn, FolderColumn, FilesColumn, StateColumn, Columns };

// A run whose every file went back has nothing left to undo.
constexpr int UndoableRole = Qt::UserRole + 1;

QString stateText(RunSummary::State state) {
    switch (state) {
    case RunSummary::State::Complete:
        return UndoHistoryWindow::tr("complete");
    case RunSummary::State::Interrupted:
        return UndoHistoryWindow::tr("interrupted");
    case RunSummary::State::Undone:
        return UndoHistoryWindow::tr("undone");
    case RunSummary::State::PartlyUndone:
        return UndoHistoryWindow::tr("partly undone");
    }
    return {};
}

QTableWidgetItem *cell(const QString &text) {
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

} // namespace

UndoHistoryWindow::UndoHistoryWindow(ErrorReporter &errors, QWidget *parent)
    : QWidget(parent), m_errors(errors) {
    setObjectName(QStringLiteral("frmUndoHistory"));
    setWindowTitle(tr("Tallowin - Undo History"));
    makeBorderless(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->setSpacing(8);
    layout->addWidget(new HeaderBar(tr("Undo History"), this));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 4, 16, 4);
    body->setSpacing(8);
    auto *caption = new QLabel(tr("&Renames kept, newest first:"), this);
    caption->setObjectName(QStringLiteral("lblHistory"));
    body->addWidget(caption);

    m_table = new QTableWidget(0, Columns, this);
    m_table->setObjectName(QStringLiteral("tblHistory"));
    m_table->setHorizontalHeaderLabels(
        {tr("Run"), tr("Time"), tr("Folder"), tr("Files"), tr("State")});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->setWordWrap(false);
    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(FolderColumn, QHeaderView::Stretch);
    m_table->setToolTip(tr("The rename runs kept; choose one and press Undo"));
    setUpItemView(m_table, tr("Renames kept"));
    caption->setBuddy(m_table);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &UndoHistoryWindow::updateButtons);
    body->addWidget(m_table, 1);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblHistoryStatus"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    m_status->setAccessibleName(tr("Status"));
    body->addWidget(m_status);
    layout->addLayout(body, 1);

    m_refresh = makeButton(QStringLiteral("cmdRefresh"), tr("R&efresh"), this);
    m_refresh->setAccessibleName(tr("Refresh"));
    m_refresh->setToolTip(tr("Read the list of renames again"));
    m_undo = makeButton(QStringLiteral("cmdUndoRun"), tr("&Undo"), this, true);
    m_undo->setAccessibleName(tr("Undo"));
    m_undo->setToolTip(tr("Put the files of the chosen rename back to their old names"));
    m_close = makeButton(QStringLiteral("cmdClose"), tr("Close"), this);
    m_close->setAccessibleName(tr("Close"));
    connect(m_refresh, &QPushButton::clicked, this, &UndoHistoryWindow::refresh);
    connect(m_undo, &QPushButton::clicked, this, [this] {
        if (const qint64 id = selectedRun())
            Q_EMIT undoRequested(id);
    });
    connect(m_close, &QPushButton::clicked, this, &QWidget::hide);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 0, 16, 0);
    buttons->setSpacing(12);
    buttons->addWidget(m_refresh);
    buttons->addStretch();
    buttons->addWidget(m_undo);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);
    updateButtons();
    resize(760, 440);
}

// A reading still running belongs to this window: it is cancelled and waited for.
UndoHistoryWindow::~UndoHistoryWindow() {
    delete m_job.data();
}

void UndoHistoryWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    refresh();
}

void UndoHistoryWindow::refresh() {
    if (m_job)
        return;
    auto runs = std::make_shared<std::vector<RunSummary>>();
    auto skipped = std::make_shared<QList<QByteArray>>();
    // Counting a run cut short looks into its folder: not on this thread.
    m_job = new Job(
        [runs, skipped](Progress &, ErrorReporter &) {
            *runs = JournalStore().history(skipped.get(), true);
        },
        m_errors, this);
    m_refresh->setEnabled(false);
    connect(m_job, &Job::finished, this, [this, runs, skipped] {
        m_job = nullptr; // it deletes itself
        m_refresh->setEnabled(true);
        const qint64 chosen = selectedRun();
        m_table->setRowCount(0);
        m_table->setRowCount(int(runs->size()));
        int row = 0;
        int select = 0;
        for (auto it = runs->rbegin(); it != runs->rend(); ++it, ++row) {
            const Journal &j = it->journal;
            auto *run = cell(QString::number(j.id));
            run->setData(Qt::UserRole, j.id);
            run->setData(UndoableRole, it->state != RunSummary::State::Undone);
            run->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(row, RunColumn, run);
            m_table->setItem(row, TimeColumn,
                             cell(QLocale().toString(j.time.toLocalTime(), QLocale::ShortFormat)));
            m_table->setItem(row, FolderColumn, cell(displayName(nameFromBytes(j.folder))));
            auto *files = cell(QString::number(it->renamedFiles));
            files->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(row, FilesColumn, files);
            m_table->setItem(row, StateColumn, cell(stateText(it->state)));
            if (j.id == chosen)
                select = row;
        }
        if (m_table->rowCount() > 0)
            m_table->selectRow(select);
        const QString none = tr("No rename has been recorded yet.");
        if (runs->empty())
            showStatus(none);
        else if (status() == none)
            showStatus({});
        if (!skipped->isEmpty())
            showStatus(tr("%n file(s) of the journal folder that are no rename were passed over.",
                          nullptr, int(skipped->size())));
        updateButtons();
        Q_EMIT loaded();
    });
    m_job->start();
}

qint64 UndoHistoryWindow::selectedRun() const {
    const QList<QTableWidgetItem *> chosen = m_table->selectedItems();
    for (const QTableWidgetItem *item : chosen)
        if (item->column() == RunColumn)
            return item->data(Qt::UserRole).toLongLong();
    return 0;
}

void UndoHistoryWindow::updateButtons() {
    const QList<QTableWidgetItem *> chosen = m_table->selectedItems();
    bool undoable = false;
    for (const QTableWidgetItem *item : chosen)
        if (item->column() == RunColumn)
            undoable = item->data(UndoableRole).toBool();
    m_undo->setEnabled(undoable);
}

void UndoHistoryWindow::showStatus(const QString &text) {
    m_status->setText(text);
}

QString UndoHistoryWindow::status() const {
    return m_status->text();
}

void UndoHistoryWindow::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        Q_EMIT helpPageRequested(HelpPage);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tallowin::ui
