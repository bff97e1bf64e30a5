#include "photo/photofacts.h"

#include "shell/filenamecodec.h"

#include <exiv2/exiv2.hpp>

#include <fcntl.h>
#include <sys/stat.h>

#include <mutex>

namespace tallowin {

namespace {

// exiv2 writes warnings about damaged files to stderr; a damaged file here is only one
// without a date.
void quietExiv2() {
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
    });
}

QString exifText(const Exiv2::ExifData &exif, const char *key) {
    const auto it = exif.findKey(Exiv2::ExifKey(key));
    if (it == exif.end())
        return {};
    // Camera models are often padded with spaces or NULs.
    QString text = QString::fromStdString(it->toString());
    while (text.endsWith(QChar(0)))
        text.chop(1);
    return text.trimmed();
}

void readExif(const QByteArray &path, PhotoFacts &facts) {
    quietExiv2();
    try {
        auto image = Exiv2::ImageFactory::open(path.toStdString(), false);
        if (!image.get())
            return;
        image->readMetadata();
        const Exiv2::ExifData &exif = image->exifData();
        if (exif.empty())
            return;
        facts.taken = exifDateTime(exifText(exif, "Exif.Photo.DateTimeOriginal"));
        if (!facts.taken)
            facts.taken = exifDateTime(exifText(exif, "Exif.Photo.DateTimeDigitized"));
        facts.camera = exifText(exif, "Exif.Image.Model");
    } catch (const std::exception &) {
        // Not a picture exiv2 knows, unreadable or damaged: no EXIF facts.
        facts.taken.reset();
        facts.camera.clear();
    }
}

QDateTime localTime(const struct statx_timestamp &t) {
    return QDateTime::fromMSecsSinceEpoch(qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000);
}

// Reads the times when `wanted`; false unless the path names a regular file (a FIFO would
// block the reader, a folder or device has no pictures in it).
bool readTimes(const QByteArray &path, bool wanted, PhotoFacts &facts) {
    struct statx stx {};
    if (::statx(AT_FDCWD, path.constData(), AT_NO_AUTOMOUNT, STATX_TYPE | STATX_BTIME | STATX_MTIME,
                &stx) != 0)
        return false;
    if (wanted && (stx.stx_mask & STATX_BTIME) && stx.stx_btime.tv_sec != 0)
        facts.created = localTime(stx.stx_btime);
    if (wanted && (stx.stx_mask & STATX_MTIME))
        facts.modified = localTime(stx.stx_mtime);
    return (stx.stx_mask & STATX_TYPE) && S_ISREG(stx.stx_mode);
}

} // namespace

std::optional<QDateTime> exifDateTime(const QString &text) {
    if (text.size() < 19)
        return std::nullopt;
    // Some cameras write "-" or "/" between the date's parts; the layout is the same.
    QString date = text.left(19);
    date[4] = u':';
    date[7] = u':';
    const QDateTime when = QDateTime::fromString(date, QStringLiteral("yyyy:MM:dd HH:mm:ss"));
    if (!when.isValid() || when.date().year() < 1)
        return std::nullopt;
    return when;
}

PhotoFacts readPhotoFacts(const QString &path, PhotoFactsWanted wanted) {
    PhotoFacts facts;
    const QByteArray bytes = nameToBytes(path);
    const bool regular = readTimes(bytes, wanted.times, facts);
    if (wanted.exif && regular)
        readExif(bytes, facts);
    return facts;
}

} // namespace tallowin
