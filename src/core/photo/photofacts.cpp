#include "photo/photofacts.h"

#include "shell/filenamecodec.h"

#include <exiv2/exiv2.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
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
        // HEIC, AVIF and CR3 pictures keep their EXIF in boxes exiv2 reads only when asked.
        Exiv2::enableBMFF(true);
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

// A JPEG's EXIF read straight from its file: the few tags wanted, found in the first EXIF
// segment without decoding the rest of it. Anything it is not sure of (not a JPEG, a segment
// or entry of an unexpected form, an offset outside the segment) is left to exiv2, so a clean
// JPEG gives the facts exiv2 gives, at a small part of the cost.
class JpegExif {
public:
    enum Outcome { Read, NotSure };

    static Outcome read(int folderFd, const QByteArray &name, PhotoFacts &facts) {
        const int fd =
            ::openat(folderFd, name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0)
            return NotSure;
        const Outcome outcome = JpegExif(fd).find(facts);
        ::close(fd);
        return outcome;
    }

private:
    explicit JpegExif(int fd) : m_fd(fd) {}

    // Reads `size` bytes at `offset` into `to`; false when the file holds fewer.
    bool readAt(qint64 offset, qsizetype size, QByteArray &to) const {
        to.resize(size);
        // A regular file reads short only at its end.
        ssize_t got;
        do
            got = ::pread(m_fd, to.data(), size_t(size), offset);
        while (got < 0 && errno == EINTR);
        to.resize(std::max<qsizetype>(got, 0));
        return got == size;
    }

    Outcome find(PhotoFacts &facts) {
        // The EXIF segment comes first or after a JFIF one, well inside the first block.
        constexpr qsizetype Head = 16 * 1024;
        QByteArray head;
        readAt(0, Head, head);
        const auto *b = reinterpret_cast<const uchar *>(head.constData());
        const qsizetype size = head.size();
        if (size < 4 || b[0] != 0xFF || b[1] != 0xD8)
            return NotSure;
        qsizetype at = 2;
        for (;;) {
            if (at + 4 > size || b[at] != 0xFF)
                return NotSure;
            const uchar marker = b[at + 1];
            if (marker == 0xDA || marker == 0xD9)
                return Read; // the picture's data or its end: no EXIF
            // Markers without a length, and fill bytes: seldom seen, left to exiv2.
            if (marker == 0xFF || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
                return NotSure;
            const qsizetype length = (b[at + 2] << 8) | b[at + 3];
            if (length < 2)
                return NotSure;
            if (marker == 0xE1 && length >= 8 && at + 10 <= size &&
                std::memcmp(b + at + 4, "Exif\0\0", 6) == 0) {
                const qsizetype tiff = at + 10;
                const qsizetype tiffSize = length - 8;
                if (tiff + tiffSize <= size)
                    return parseTiff(head.mid(tiff, tiffSize), facts);
                QByteArray segment;
                if (!readAt(tiff, tiffSize, segment))
                    return NotSure;
                return parseTiff(segment, facts);
            }
            at += 2 + length;
        }
    }

    // The TIFF structure of the EXIF segment: IFD0's camera model and the EXIF IFD's dates.
    Outcome parseTiff(const QByteArray &tiff, PhotoFacts &facts) {
        m_data = reinterpret_cast<const uchar *>(tiff.constData());
        m_size = tiff.size();
        if (m_size < 8)
            return NotSure;
        if (m_data[0] == 'I' && m_data[1] == 'I')
            m_bigEndian = false;
        else if (m_data[0] == 'M' && m_data[1] == 'M')
            m_bigEndian = true;
        else
            return NotSure;
        if (u16(2) != 42)
            return NotSure;

        // The first of each tag counts, as with exiv2.
        std::optional<QByteArray> model, original, digitized;
        qint64 exifIfd = -1;
        const auto inIfd0 = [&](quint16 tag, qsizetype entry) {
            if (tag == 0x0110)
                return model || ascii(entry, model);
            if (tag == 0x8769 && exifIfd < 0) {
                // A LONG or an IFD offset, one of it.
                const quint16 type = u16(entry + 2);
                if ((type != 4 && type != 13) || u32(entry + 4) != 1)
                    return false;
                exifIfd = u32(entry + 8);
            }
            return true;
        };
        if (!walkIfd(u32(4), inIfd0))
            return NotSure;
        if (exifIfd >= 0) {
            const auto inExif = [&](quint16 tag, qsizetype entry) {
                if (tag == 0x9003)
                    return original || ascii(entry, original);
                if (tag == 0x9004)
                    return digitized || ascii(entry, digitized);
                return true;
            };
            if (!walkIfd(exifIfd, inExif))
                return NotSure;
        }
        if (original)
            facts.taken = exifDateTime(QString::fromUtf8(*original));
        if (!facts.taken && digitized)
            facts.taken = exifDateTime(QString::fromUtf8(*digitized));
        if (model)
            facts.camera = QString::fromUtf8(*model).trimmed();
        return Read;
    }

    // Calls `entry(tag, offset)` for each entry of the IFD at `offset`; false when the IFD
    // does not fit or `entry` found one of an unexpected form.
    template <typename Entry> bool walkIfd(qint64 offset, const Entry &entry) const {
        if (offset < 8 || offset + 2 > m_size)
            return false;
        const qint64 count = u16(qsizetype(offset));
        if (offset + 2 + count * 12 > m_size)
            return false;
        for (qint64 i = 0; i < count; ++i) {
            const qsizetype at = qsizetype(offset + 2 + i * 12);
            if (!entry(u16(at), at))
                return false;
        }
        return true;
    }

    // The text of an ASCII entry, up to its first NUL (as exiv2 gives it).
    bool ascii(qsizetype entry, std::optional<QByteArray> &text) const {
        if (u16(entry + 2) != 2)
            return false;
        const qint64 count = u32(entry + 4);
        const qint64 at = count <= 4 ? entry + 8 : qint64(u32(entry + 8));
        if (at < 0 || at + count > m_size)
            return false;
        const char *from = reinterpret_cast<const char *>(m_data) + at;
        text = QByteArray(from, qsizetype(qstrnlen(from, uint(count))));
        return true;
    }

    quint16 u16(qsizetype at) const {
        const uchar *p = m_data + at;
        return m_bigEndian ? quint16((p[0] << 8) | p[1]) : quint16((p[1] << 8) | p[0]);
    }
    quint32 u32(qsizetype at) const {
        const uchar *p = m_data + at;
        return m_bigEndian ? (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (p[2] << 8) | p[3]
                           : (quint32(p[3]) << 24) | (quint32(p[2]) << 16) | (p[1] << 8) | p[0];
    }

    int m_fd;
    const uchar *m_data = nullptr;
    qsizetype m_size = 0;
    bool m_bigEndian = false;
};

void readExif(int folderFd, const QByteArray &name, const QString &path, PhotoFacts &facts) {
    if (JpegExif::read(folderFd, name, facts) == JpegExif::Read)
        return;
    facts.taken.reset();
    facts.camera.clear();
    quietExiv2();
    try {
        auto image = Exiv2::ImageFactory::open(nameToBytes(path).toStdString(), false);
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
bool readTimes(int folderFd, const QByteArray &name, bool wanted, PhotoFacts &facts) {
    struct statx stx {};
    if (::statx(folderFd, name.constData(), AT_NO_AUTOMOUNT, STATX_TYPE | STATX_BTIME | STATX_MTIME,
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
    // Read by hand: a date parsed by pattern costs several time-zone look-ups, and the system
    // looks at its zone file again for each.
    if (text.size() < 19)
        return std::nullopt;
    int fields[6] = {};
    for (int f = 0, at = 0; f < 6; ++f) {
        const int digits = f == 0 ? 4 : 2;
        for (int d = 0; d < digits; ++d, ++at) {
            const QChar c = text[at];
            if (c < u'0' || c > u'9')
                return std::nullopt;
            fields[f] = fields[f] * 10 + (c.unicode() - u'0');
        }
        // Some cameras write "-" or "/" between the date's parts; the layout is the same.
        static constexpr char16_t After[] = {u':', u':', u' ', u':', u':'};
        if (f < 5) {
            const QChar c = text[at++];
            if (c != After[f] && !(f < 2 && (c == u'-' || c == u'/')))
                return std::nullopt;
        }
    }
    const QDate date(fields[0], fields[1], fields[2]);
    const QTime time(fields[3], fields[4], fields[5]);
    if (!date.isValid() || !time.isValid() || date.year() < 1)
        return std::nullopt;
    const QDateTime when(date, time);
    if (!when.isValid())
        return std::nullopt;
    return when;
}

PhotoFacts readPhotoFacts(const QString &path, PhotoFactsWanted wanted) {
    return readPhotoFactsIn(AT_FDCWD, path, path, wanted);
}

PhotoFacts readPhotoFactsIn(int folderFd, const QString &name, const QString &path,
                            PhotoFactsWanted wanted) {
    PhotoFacts facts;
    const QByteArray bytes = nameToBytes(name);
    const bool regular = readTimes(folderFd, bytes, wanted.times, facts);
    if (wanted.exif && regular)
        readExif(folderFd, bytes, path, facts);
    return facts;
}

} // namespace tallowin
