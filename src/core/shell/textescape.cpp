#include "shell/textescape.h"

namespace tallowin {

namespace {

void appendHex(QByteArray &out, unsigned char c) {
    static const char hex[] = "0123456789ABCDEF";
    out += "\\x";
    out += hex[c >> 4];
    out += hex[c & 15];
}

} // namespace

QByteArray escapeTextBytes(const QByteArray &bytes, bool backslash) {
    // Most names need no escaping: hand them back without copying.
    bool plain = true;
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c >= 0x7F || (c == '\\' && backslash)) {
            plain = false;
            break;
        }
    }
    if (plain)
        return bytes;
    QByteArray out;
    out.reserve(bytes.size());
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        switch (c) {
        case '\\':
            out += backslash ? "\\\\" : "\\";
            ++i;
            continue;
        case '\t':
            out += "\\t";
            ++i;
            continue;
        case '\n':
            out += "\\n";
            ++i;
            continue;
        case '\r':
            out += "\\r";
            ++i;
            continue;
        default:
            break;
        }
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7F)
                appendHex(out, c);
            else
                out += char(c);
            ++i;
            continue;
        }
        // Length of a well-formed UTF-8 sequence starting here, or 0.
        int len = c >= 0xC2 && c <= 0xDF   ? 2
                  : c >= 0xE0 && c <= 0xEF ? 3
                  : c >= 0xF0 && c <= 0xF4 ? 4
                                           : 0;
        if (len > 0 && i + len <= n) {
            for (int k = 1; k < len; ++k)
                if ((p[i + k] & 0xC0) != 0x80)
                    len = 0;
            if (len == 3 && ((c == 0xE0 && p[i + 1] < 0xA0) || (c == 0xED && p[i + 1] >= 0xA0)))
                len = 0;
            if (len == 4 && ((c == 0xF0 && p[i + 1] < 0x90) || (c == 0xF4 && p[i + 1] >= 0x90)))
                len = 0;
        } else {
            len = 0;
        }
        if (len == 2 && c == 0xC2 && p[i + 1] <= 0x9F) {
            // A C1 control (0x9B starts an escape sequence on some terminals).
            appendHex(out, c);
            appendHex(out, p[i + 1]);
            i += 2;
        } else if (len > 0) {
            out.append(reinterpret_cast<const char *>(p + i), len);
            i += len;
        } else {
            appendHex(out, c);
            ++i;
        }
    }
    return out;
}

bool needsEscaping(const QByteArray &bytes) {
    return escapeTextBytes(bytes, false) != bytes;
}

} // namespace tallowin
