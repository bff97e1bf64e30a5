#include "editing/wizardrules.h"

#include "editing/ruledraft.h"
#include "engine/rulekinds.h"
#include "photo/photofacts.h"
#include "shell/parallel.h"

#include <QDir>

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>

namespace tallowin {

namespace {

// A rule of a kind every build has, described as the rules list shows it.
RuleSlot rule(const QString &keyword, const ParamValues &values) {
    const RuleKind *kind = findRuleKind(keyword);
    Q_ASSERT(kind);
    return makeRule(*kind, values);
}

} // namespace

bool wizardOffersFile(WizardKind kind, const QString &fileName) {
    static const QStringList mp3 = {QStringLiteral("mp3")};
    static const QStringList pictures = {
        QStringLiteral("gif"),  QStringLiteral("jpg"),  QStringLiteral("bmp"),
        QStringLiteral("raw"),  QStringLiteral("tif"),  QStringLiteral("jpeg"),
        QStringLiteral("pcx"),  QStringLiteral("tiff"), QStringLiteral("png"),
        QStringLiteral("heic"), QStringLiteral("heif"), QStringLiteral("webp"),
        QStringLiteral("cr2"),  QStringLiteral("cr3"),  QStringLiteral("nef"),
        QStringLiteral("arw"),  QStringLiteral("dng"),  QStringLiteral("orf"),
        QStringLiteral("rw2")};
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    const QString extension = fileName.mid(dot + 1);
    switch (kind) {
    case WizardKind::Mp3:
        return mp3.contains(extension, Qt::CaseInsensitive);
    case WizardKind::Picture:
        return pictures.contains(extension, Qt::CaseInsensitive);
    case WizardKind::None:
        break;
    }
    return false;
}

std::vector<FileEntry> wizardFiles(WizardKind kind, const FileRows &listed) {
    std::vector<FileEntry> out;
    for (size_t i = 0; i < listed.size(); ++i)
        if (wizardOffersFile(kind, listed.name(i)))
            out.push_back(listed[i]);
    return out;
}

WizardListing listForWizard(const QString &folder, DirectoryFilter &filter,
                            const std::vector<FileEntry> &wizardRows, ErrorReporter &errors,
                            Progress *progress) {
    WizardListing out;
    // Each of the wizard's files by its bytes on disk: its place in the wizard's list.
    QHash<QByteArray, size_t> wizardPlace;
    wizardPlace.reserve(qsizetype(wizardRows.size()));
    for (size_t i = 0; i < wizardRows.size(); ++i)
        wizardPlace.insert(wizardRows[i].nameBytes(), i);

    out.listing = listDirectory(folder, filter, errors, progress);
    if (out.listing.failed) {
        FileRows rows;
        for (const FileEntry &row : wizardRows)
            if (rows.append(row))
                out.ticks.push_back(row.checked ? 1 : 0);
        out.listing.rows = std::move(rows);
        return out;
    }
    FileRows &rows = out.listing.rows;
    qsizetype found = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        found += wizardPlace.contains(rows.nameBytes(i).toByteArray()) ? 1 : 0;
    if (found < qsizetype(wizardRows.size()) && !out.listing.cancelled) {
        // The filter leaves some of the wizard's files out: list the folder whole and keep what
        // the filter let through and the wizard's files.
        QSet<QByteArray> shown;
        shown.reserve(qsizetype(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            shown.insert(rows.nameBytes(i).toByteArray());
        DirectoryFilter whole;
        whole.showHidden = filter.showHidden;
        whole.showSystem = filter.showSystem;
        whole.readDates = filter.readDates;
        DirectoryListing all = listDirectory(folder, whole, errors, progress);
        if (!all.failed) {
            FileRows kept;
            for (size_t i = 0; i < all.rows.size(); ++i) {
                const QByteArray name = all.rows.nameBytes(i).toByteArray();
                if (shown.contains(name) || wizardPlace.contains(name))
                    kept.append(all.rows[i]);
            }
            rows = std::move(kept);
            out.listing.cancelled = all.cancelled;
        }
    }

    // The places the wizard's files take, in name order, filled in the wizard's order.
    std::vector<quint32> order(rows.size());
    std::vector<size_t> places;   // rows of the wizard's files
    std::vector<size_t> wizardAt; // their places in the wizard's list
    for (size_t i = 0; i < rows.size(); ++i) {
        order[i] = quint32(i);
        const auto at = wizardPlace.constFind(rows.nameBytes(i).toByteArray());
        if (at != wizardPlace.cend()) {
            places.push_back(i);
            wizardAt.push_back(*at);
        }
    }
    std::vector<size_t> byWizard(places.size());
    for (size_t k = 0; k < byWizard.size(); ++k)
        byWizard[k] = k;
    std::sort(byWizard.begin(), byWizard.end(),
              [&](size_t a, size_t b) { return wizardAt[a] < wizardAt[b]; });
    for (size_t k = 0; k < places.size(); ++k)
        order[places[k]] = quint32(places[byWizard[k]]);
    rows.reorder(order);
    out.ticks.assign(rows.size(), 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto at = wizardPlace.constFind(rows.nameBytes(i).toByteArray());
        out.ticks[i] = at != wizardPlace.cend() && wizardRows[*at].checked ? 1 : 0;
    }
    return out;
}

std::vector<RuleSlot> mp3WizardRules(const QString &templ) {
    return {rule(RuleKinds::Mp3, {{QStringLiteral("template"), templ}})};
}

std::vector<RuleSlot> pictureWizardRules(const QString &name, bool nameFirst) {
    return {rule(RuleKinds::SetTo, {{QStringLiteral("name"), name}}),
            rule(RuleKinds::AutoStartEnd,
                 {{QStringLiteral("where"),
                   nameFirst ? QStringLiteral("End") : QStringLiteral("Start")},
                  {QStringLiteral("digits"), QStringLiteral("4")},
                  {QStringLiteral("increment"), QStringLiteral("1")},
                  {QStringLiteral("start"), QStringLiteral("1")}})};
}

std::vector<FileEntry> inOrderTaken(std::vector<FileEntry> rows, const QString &folder,
                                    const std::function<bool()> &cancelled) {
    const QString base = QDir(folder).absolutePath() + u'/';
    constexpr qint64 NoDate = std::numeric_limits<qint64>::max();
    std::vector<std::pair<qint64, size_t>> keys(rows.size(), {NoDate, 0});
    // The pictures are read on the machine's threads, a few at a time each.
    ParallelOptions options;
    options.itemsPerThread = 32;
    options.maxBlock = 16;
    const ParallelOutcome read =
        ParallelRun(qsizetype(rows.size()), options).run([&](const ParallelBlock &block) {
            for (qsizetype i = block.begin; i < block.end; ++i) {
                if (cancelled && cancelled())
                    return ParallelRun::Stopped;
                const PhotoFacts facts = readPhotoFacts(base + rows[size_t(i)].fileName);
                const std::optional<QDateTime> &when = facts.taken ? facts.taken : facts.modified;
                keys[size_t(i)] = {when ? when->toMSecsSinceEpoch() : NoDate, size_t(i)};
            }
            return block.end;
        });
    if (read.cancelled)
        return rows;
    // Equal dates (a burst of shots in one second) keep the list's order.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<FileEntry> out;
    out.reserve(rows.size());
    for (const auto &key : keys)
        out.push_back(std::move(rows[key.second]));
    return out;
}

std::vector<PreviewEntry> wizardPreview(const std::vector<RuleSlot> &rules, const QString &folder,
                                        const std::vector<FileEntry> &rows, ErrorReporter &errors) {
    RuleTable table;
    for (const RuleSlot &r : rules)
        table.addRule(r);
    // The rows up to the tenth ticked one, so each preview row keeps its index in `rows`.
    std::vector<FileEntry> first;
    int ticked = 0;
    for (const FileEntry &e : rows) {
        if (ticked == WizardPreviewRows)
            break;
        first.push_back(e);
        ticked += e.checked ? 1 : 0;
    }
    const RuleEngine engine(table, errors, Mp3KindContext{QDir(folder).absolutePath(), {}, {}});
    PreviewBuilder builder(engine, errors);
    return builder.build(first).rows;
}

} // namespace tallowin
