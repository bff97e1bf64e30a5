#pragma once

#include "engine/ruletable.h"
#include "files/directorylisting.h"
#include "preview/previewbuilder.h"
#include "shell/errorreport.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace tallowin {

// The two wizards: each lists its own kind of file and writes a fixed set of rules.
enum class WizardKind { None = 0, Mp3 = 1, Picture = 2 };

// The MP3 wizard's name templates, in the order offered.
inline const QStringList Mp3WizardTemplates = {
    QStringLiteral("%Artist% - %SongName%"), QStringLiteral("%Genre% - %Artist% - %SongName%"),
    QStringLiteral("%Artist% - %Album% - %SongName%"),
    QStringLiteral("%Artist% - %Album% - %Track% - %SongName%"),
    QStringLiteral("%Album% - %Track% - %SongName%")};
// The template chosen on every entry to the MP3 wizard's second screen.
inline constexpr int DefaultMp3Template = 2;

// The picture wizard's base name until the user types another.
inline const QString DefaultPictureName = QStringLiteral("PictureName");

// How many ticked files a wizard's preview shows.
inline constexpr int WizardPreviewRows = 10;

// True when the wizard of `kind` offers `fileName`: by its extension, in any letter case
// ("mp3"; "jpg", "jpeg", "png", "gif", "bmp", "pcx", "tif", "tiff", "heic", "heif", "webp",
// and the cameras' raw files "raw", "cr2", "cr3", "nef", "arw", "dng", "orf", "rw2").
bool wizardOffersFile(WizardKind kind, const QString &fileName);

// The files of a listing the wizard of `kind` offers, in listing order.
std::vector<FileEntry> wizardFiles(WizardKind kind, const FileRows &listed);

// The rule the MP3 wizard writes: the MP3 kind with `templ`, described as the rules list shows it.
std::vector<RuleSlot> mp3WizardRules(const QString &templ);

// The picture wizard's two rules: set the name part to `name`, then a four-digit counter from 1
// at the end (`nameFirst`) or at the start of it.
std::vector<RuleSlot> pictureWizardRules(const QString &name, bool nameFirst);

// The picture wizard numbers the files in the order they were taken: `rows` (files in `folder`)
// sorted by the date each was taken, else last modified, oldest first; files with neither keep
// their order after the others. Reads the files on several threads; `cancelled`, when given,
// is asked between files (on any of them), and a cancelled sort gives the rows back as they
// were.
std::vector<FileEntry> inOrderTaken(std::vector<FileEntry> rows, const QString &folder,
                                    const std::function<bool()> &cancelled = {});

// What the main window lists after a wizard's Finish: the files of `folder` as `filter` lists
// them, with their dates and numbers, and the wizard's own files (`wizardRows`, with their
// ticks) among them also where the filter would leave them out. The wizard's files keep its
// ticks and, among themselves, its order (the places they take are theirs in name order);
// every other file is listed unticked, so a preview renames exactly what the wizard showed.
// A file the wizard listed that is gone since is left out. When the folder cannot be listed
// (reported to `errors`), the wizard's rows are given as they came.
struct WizardListing {
    DirectoryListing listing;
    std::vector<char> ticks; // one per row of listing.rows
};
WizardListing listForWizard(const QString &folder, DirectoryFilter &filter,
                            const std::vector<FileEntry> &wizardRows, ErrorReporter &errors,
                            Progress *progress = nullptr);

// The wizard's preview: the first ten ticked rows of `rows` (files in `folder`) under `rules`,
// built as the main window's preview builds it, so the names shown are the names the rename
// gives. A rule failure goes to `errors` and leaves the rows made before it.
std::vector<PreviewEntry> wizardPreview(const std::vector<RuleSlot> &rules, const QString &folder,
                                        const std::vector<FileEntry> &rows, ErrorReporter &errors);

} // namespace tallowin
