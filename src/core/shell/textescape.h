#pragma once

#include <QByteArray>

namespace tallowin {

// Name or text bytes made safe for one line of plain text (a tab-separated field, a terminal):
// tab, LF and CR written \t \n \r, other control characters (C0, DEL and C1) and bytes that are
// not UTF-8 written \xHH; a backslash doubled when `backslash`, so the field reads back.
QByteArray escapeTextBytes(const QByteArray &bytes, bool backslash);

// True when `bytes` hold a control character or bytes that are not UTF-8: what escapeTextBytes
// writes differently, backslashes aside.
bool needsEscaping(const QByteArray &bytes);

} // namespace tallowin
