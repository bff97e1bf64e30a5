#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

namespace tallowin {
class ErrorReporter;
}

namespace tallowin::ui {

class Job;

// frmUndoHistory: the rename runs the journal keeps, newest first, as `tallowin-cli history`
// lists them, with Undo for the chosen one. The list is read off the user-interface thread (a
// run cut short is counted in its folder); the undo itself is the undo flow's, asked for by
// undoRequested().
class UndoHistoryWindow : public QWidget {
    Q_OBJECT
public:
    explicit UndoHistoryWindow(ErrorReporter &errors, QWidget *parent = nullptr);
    ~UndoHistoryWindow() override;

    // Reads the history again; ignored while a reading runs.
    void refresh();
    bool isLoading() const { return !m_job.isNull(); }
    // The run of the selected row; 0 when none is selected.
    qint64 selectedRun() const;
    // Says what the last undo did.
    void showStatus(const QString &text);
    QString status() const;
    QTableWidget *table() const { return m_table; }

    // The help page F1 opens here.
    static const QString HelpPage;

Q_SIGNALS:
    // The Undo button: run `id` is to be taken back.
    void undoRequested(qint64 id);
    // F1: a page of the help.
    void helpPageRequested(const QString &page);
    // A reading of the history ended.
    void loaded();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void updateButtons();

    ErrorReporter &m_errors;
    QTableWidget *m_table;
    QPushButton *m_undo;
    QPushButton *m_refresh;
    QPushButton *m_close;
    QLabel *m_status;
    QPointer<Job> m_job;
};

} // namespace tallowin::ui
