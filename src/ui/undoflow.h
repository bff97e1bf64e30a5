#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace tallowin {
class ErrorReporter;
}

namespace tallowin::ui {

class Job;
class StatusWindow;

// "Undo Last Rename" and the Undo of the history window: asks, showing how many files go back,
// then takes the run back off the user-interface thread with the progress window, and tells
// what could not go back.
class UndoFlow : public QObject {
    Q_OBJECT
public:
    UndoFlow(StatusWindow &status, ErrorReporter &errors, QWidget *window,
             QObject *parent = nullptr);

    // Shows the confirmation (or says there is nothing to undo).
    void undoLast();
    // The same for run `id` of the history, the confirmation over `over` (the main window when
    // null).
    void undoRun(qint64 id, QWidget *over = nullptr);
    // The confirmation on screen, when one is; tests answer it.
    QMessageBox *confirmation() const { return m_confirm; }
    bool isRunning() const { return !m_job.isNull(); }

Q_SIGNALS:
    void messageRequested(const QString &text);
    // Files were renamed back: the file list is out of date.
    void undone();
    // One line for a status line: what the undo did, or why it did nothing.
    void statusRequested(const QString &text);

private:
    static QString folderGoneText(const QString &folder, bool last);
    void confirm(qint64 id, bool last, QWidget *over);
    void run(qint64 id, bool last);

    StatusWindow &m_status;
    ErrorReporter &m_errors;
    QWidget *m_window;
    QPointer<QMessageBox> m_confirm;
    QPointer<Job> m_job;
};

} // namespace tallowin::ui
