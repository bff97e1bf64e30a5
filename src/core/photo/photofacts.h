#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace tallowin {

// What the date kind reads of one file: when the picture was taken and with which camera (from
// its EXIF, when it has any), and when the file was born and last written. A value the file
// does not give is left empty; nothing here ever writes to the file.
struct PhotoFacts {
    std::optional<QDateTime> taken;    // DateTimeOriginal, else DateTimeDigitized (local time)
    std::optional<QDateTime> created;  // birth time, where the file system keeps one
    std::optional<QDateTime> modified; // last modification
    QString camera;                    // Exif.Image.Model, trimmed
};

// Which of the file's facts to read: EXIF costs a parse, the times only a statx.
struct PhotoFactsWanted {
    bool exif = true;
    bool times = true;
};

// Reads the facts of the file at `path` (text as the listing made it, escaped bytes kept). A
// file that cannot be read, is not a picture, or whose metadata is damaged gives no EXIF facts,
// and only a regular file is opened (a FIFO would never end the read): the reader never throws
// and never reports.
PhotoFacts readPhotoFacts(const QString &path, PhotoFactsWanted wanted = {});
// The same for the file `name` of the folder open as `folderFd` (a descriptor opened with
// O_PATH | O_DIRECTORY, or AT_FDCWD), whose whole path is `path`: the system then looks up one
// name, not every folder of the path, each time the file is opened.
PhotoFacts readPhotoFactsIn(int folderFd, const QString &name, const QString &path,
                            PhotoFactsWanted wanted = {});

// An EXIF date-time ("YYYY:MM:DD HH:MM:SS"), or nullopt for a blank or impossible one.
std::optional<QDateTime> exifDateTime(const QString &text);

} // namespace tallowin
