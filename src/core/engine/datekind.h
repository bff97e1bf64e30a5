#pragma once

#include "engine/mp3kind.h"
#include "photo/photofacts.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tallowin {

// Where a date rule's dates come from, tried in the order the rule lists them.
enum class DateSource { Taken, Created, Modified };
// Where the date goes: before the name part, after it, or in place of each date marker.
enum class DatePlace { Start, End, Marker };

// The date marker and the camera placeholder, as users type them (any letter case matches).
inline const QString DateMarker = QStringLiteral("%Date%");
inline const QString CameraMarker = QStringLiteral("%Camera%");

// The words the rules file stores: "taken", "created", "modified"; "Start", "End", "Marker".
QString dateSourceWord(DateSource source);
inline const QStringList DatePlaceWords = {QStringLiteral("Start"), QStringLiteral("End"),
                                           QStringLiteral("Marker")};

// The sources of `text` ("taken,modified": words in any letter case, separated by commas,
// spaces or ">"), or nullopt when a word is none of the three, one repeats, or there is none.
std::optional<std::vector<DateSource>> parseDateSources(const QString &text);
// The place `word` names (any letter case), or nullopt.
std::optional<DatePlace> parseDatePlace(const QString &word);

// The first date of `facts` in the order of `sources`, or nullopt.
std::optional<QDateTime> pickDate(const PhotoFacts &facts, const std::vector<DateSource> &sources);

// True when `text` still holds the date marker or the camera placeholder, in any letter case.
bool holdsDatePlaceholder(const QString &text);

// The path the date kind reads for the file `fileName` in `folder`.
QString photoPath(const QString &folder, const QString &fileName);

// One date rule as its kind reads it.
struct DateRule {
    DatePlace place = DatePlace::Start;
    std::vector<DateSource> sources;
    QString format;    // in Qt's date-pattern words
    QString separator; // between date and name part at the start or end
};

// Puts the date of the file `fileName` (in the context's folder) into name part `name` as
// `rule` says, and the camera's model in place of each camera placeholder. A file without a
// date from any of the rule's sources gets the date marker instead, and one without a model
// keeps its camera placeholder: the preview then leaves the row unticked.
void applyDateKind(QString &name, const QString &fileName, const DateRule &rule,
                   const Mp3KindContext &context);

} // namespace tallowin
