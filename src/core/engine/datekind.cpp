#include "engine/datekind.h"

#include "engine/text.h"

#include <QRegularExpression>

#include <algorithm>

namespace tallowin {

QString dateSourceWord(DateSource source) {
    switch (source) {
    case DateSource::Taken:
        return QStringLiteral("taken");
    case DateSource::Created:
        return QStringLiteral("created");
    case DateSource::Modified:
        break;
    }
    return QStringLiteral("modified");
}

std::optional<std::vector<DateSource>> parseDateSources(const QString &text) {
    static const QRegularExpression between(QStringLiteral("[,\\s>]+"));
    std::vector<DateSource> sources;
    for (const QString &word : text.split(between, Qt::SkipEmptyParts)) {
        std::optional<DateSource> source;
        for (DateSource s : {DateSource::Taken, DateSource::Created, DateSource::Modified})
            if (word.compare(dateSourceWord(s), Qt::CaseInsensitive) == 0)
                source = s;
        if (!source || std::find(sources.begin(), sources.end(), *source) != sources.end())
            return std::nullopt;
        sources.push_back(*source);
    }
    if (sources.empty())
        return std::nullopt;
    return sources;
}

std::optional<DatePlace> parseDatePlace(const QString &word) {
    for (qsizetype i = 0; i < DatePlaceWords.size(); ++i)
        if (word.compare(DatePlaceWords[i], Qt::CaseInsensitive) == 0)
            return DatePlace(i);
    return std::nullopt;
}

std::optional<QDateTime> pickDate(const PhotoFacts &facts, const std::vector<DateSource> &sources) {
    for (DateSource s : sources) {
        const std::optional<QDateTime> &when = s == DateSource::Taken     ? facts.taken
                                               : s == DateSource::Created ? facts.created
                                                                          : facts.modified;
        if (when)
            return when;
    }
    return std::nullopt;
}

bool holdsDatePlaceholder(const QString &text) {
    return text.contains(DateMarker, Qt::CaseInsensitive) ||
           text.contains(CameraMarker, Qt::CaseInsensitive);
}

QString photoPath(const QString &folder, const QString &fileName) {
    QString path = folder;
    if (!path.isEmpty() && !path.endsWith(u'/'))
        path += u'/';
    return path + fileName;
}

void applyDateKind(QString &name, const QString &fileName, const DateRule &rule,
                   const Mp3KindContext &context) {
    const QString path = photoPath(context.folder, fileName);
    const bool wantsTaken = std::find(rule.sources.begin(), rule.sources.end(),
                                      DateSource::Taken) != rule.sources.end();
    const bool wantsCamera = name.contains(CameraMarker, Qt::CaseInsensitive) ||
                             rule.separator.contains(CameraMarker, Qt::CaseInsensitive);
    PhotoFactsWanted wanted;
    wanted.exif = wantsTaken || wantsCamera;
    wanted.times = rule.sources.size() > (wantsTaken ? 1u : 0u);
    const PhotoFacts facts =
        context.readPhoto ? context.readPhoto(path, wanted) : readPhotoFacts(path, wanted);
    if (context.yield)
        context.yield();

    const std::optional<QDateTime> when = pickDate(facts, rule.sources);
    const QString date = when ? when->toString(rule.format) : DateMarker;
    switch (rule.place) {
    case DatePlace::Start:
        name = date + rule.separator + name;
        break;
    case DatePlace::End:
        name = name + rule.separator + date;
        break;
    case DatePlace::Marker:
        // Without a date the markers stay as typed, for the preview to find.
        if (when)
            name.replace(DateMarker, date, Qt::CaseInsensitive);
        break;
    }
    if (!facts.camera.isEmpty())
        name.replace(CameraMarker, facts.camera, Qt::CaseInsensitive);
}

} // namespace tallowin
